#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

/// Writes "<own object> enter|exit <other object>" for each trigger and collision callback.
class ContactLog : public Behaviour {
 public:
  static std::vector<std::string>* log;
  float deltaTime = -1;  // the frame's delta time as the last enter callback read it

 protected:
  void Note(const char* what, Collider& other) {
    if (log) log->push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
  }
  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    deltaTime = GameTime().deltaTime;
  }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collider& other) override { Note("hit", other); }
  void OnCollisionExit(Collider& other) override { Note("part", other); }
};
std::vector<std::string>* ContactLog::log = nullptr;
VANTER_TYPE(engine::test::ContactLog, "Test.ContactLog", engine::Behaviour);

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ContactLog::log = &log;
    zone = &Box("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    zone->Owner().AddComponent<ContactLog>();
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    ContactLog::log = nullptr;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  BoxCollider* zone = nullptr;
};

TEST_F(TriggerTest, ControllerEnteringAndLeavingIsReportedOnceToBothObjects) {
  auto& player = Controller({0, 5, 0});
  player.Owner().AddComponent<ContactLog>();
  Frames(2);
  EXPECT_TRUE(Take().empty());

  player.Move({0, -4.5f, 0});
  Frames(3);  // staying inside reports nothing more
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone enter Player", "Player enter Zone"}));

  player.Move({0, 10, 0});
  Frames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone exit Player", "Player exit Zone"}));
}

TEST_F(TriggerTest, DirectPositionWritesNeedNoRigidBody) {
  auto& box = Box("Crate", {10, 1, 0}, {1, 1, 1});
  Frames(1);
  box.GetTransform().SetPosition({0.5f, 1, 0});
  Frames(1, 1.0 / 30);
  EXPECT_EQ(Take(), std::vector<std::string>{"Zone enter Crate"});
  // Inside a physics callback the frame's delta time is the fixed step, whatever the frame's length.
  EXPECT_FLOAT_EQ(zone->Owner().GetComponent<ContactLog>()->deltaTime, runtime->GetTime().fixedDeltaTime);
  box.GetTransform().SetPosition({10, 1, 0});
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Zone exit Crate"});
}

TEST_F(TriggerTest, OffPlaceOnWithinOneFrameRaisesNothing) {
  auto& player = Controller({0, 0.5f, 0});
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Zone enter Player"});
  // The ladder's top-out: switch the controller off, place it elsewhere inside the zone, switch it on.
  player.SetEnabled(false);
  player.GetTransform().SetPosition({0.3f, 0.2f, 0.3f});
  player.SetEnabled(true);
  Frames(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DisablingAColliderAtAStepIsAnExit) {
  auto& box = Box("Crate", {0, 1, 0}, {1, 1, 1});
  box.GetTransform().SetPosition({0, 1.1f, 0});  // moved: may start contacts
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Zone enter Crate"});
  box.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Zone exit Crate"});
}

TEST_F(TriggerTest, StaticCollidersInsideAZoneDoNotTriggerIt) {
  Box("Ground", {0, 0, 0}, {10, 0.5f, 10});
  Frames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, LayerMatrixKeepsPairsApart) {
  world->SetLayerCollision(0, 5, false);
  auto& box = Box("Ghost", {10, 1, 0}, {1, 1, 1}, 5);
  box.GetTransform().SetPosition({0, 1, 0});
  Frames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, FallingRigidBodyReportsCollisionBeginAndEnd) {
  Box("Floor", {20, -0.5f, 0}, {10, 1, 10}).Owner().AddComponent<ContactLog>();
  auto& ball = Sphere("Ball", {20, 2, 0}, 0.5f);
  auto& body = ball.Owner().AddComponent<Rigidbody>();
  Frames(60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Floor hit Ball"}));
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.01f);
  body.AddForce({0, 8, 0}, ForceMode::VelocityChange);
  Frames(5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Floor part Ball"}));
}

}  // namespace engine::test

namespace engine::test {

// A capsule climbing beside a tall trigger (a ladder zone the height of a tower) used to flicker in and out
// near the trigger's face, dozens of times in a few hundred units: the penetration depth lost its sign there.
TEST_F(TriggerTest, CapsuleClimbingBesideATallTriggerEntersOnceWhereItTouches) {
  Box("Ladder", {0, 1627, -9.2f}, {3, 3260, 1.8f}, 0, true).Owner().AddComponent<ContactLog>();
  struct Case {
    float z;  // the capsule's axis; the trigger's face is at -10.1 and the capsule's radius 0.5
    bool touches;
  };
  for (const Case& c :
       {Case{-10.65f, false}, Case{-10.55f, true}, Case{-10.3f, true}, Case{-10.0f, true}, Case{-9.2f, true}}) {
    Take();
    auto& climber = Controller({0, 0.05f, c.z}, "Climber");
    for (int i = 0; i < 600; ++i) {
      climber.Move({0, 0.5f, 0});
      Frames(1);
    }
    auto contacts = Take();
    std::erase_if(contacts, [](const std::string& s) { return !s.starts_with("Ladder"); });
    if (c.touches) {
      EXPECT_EQ(contacts, (std::vector<std::string>{"Ladder enter Climber"})) << c.z;
    } else {
      EXPECT_TRUE(contacts.empty()) << c.z;
    }
    runtime->Destroy(climber.Owner());
    Frames(1);
  }
}

}  // namespace engine::test
