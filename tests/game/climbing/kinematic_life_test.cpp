#include "framework/core/static_bus.h"
#include "game/climbing/characters/character_fall_detector.h"
#include "game/climbing/characters/character_health.h"
#include "game/climbing/characters/character_revive.h"
#include "game/foundation/events.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

namespace {

/// A root whose ground contact and death are set by the test, so the add-ons can be measured to the hundredth.
class StandInCharacter : public CharacterBase {
 public:
  static void Describe(engine::Fields<StandInCharacter>& fields) {}
  // Goes to Death even when already dead, so a caller that fails to check the state first shows up
  // as a second kill.
  void Kill() override { Death(); }
  // The new position is set before the event is raised, because listeners such as the fall
  // detector take the height from it. The rotation is ignored.
  void Revive(const glm::vec3& position, const glm::quat&) override {
    dead = false;
    GetTransform().SetPosition(position);
    ++revives;
    EventRevive.Raise();
  }
  void Stop() override {}
  void Unstop() override {}
  void Victory() override {}
  glm::vec3 BaseVelocity() const override { return glm::vec3(0); }
  void AddSpeedBoostMultiplier(float, float) override {}
  bool IsState(const std::string& stateName) const override { return stateName == (dead ? "Death" : "Normal"); }
  bool IsStableOnGround() const override { return grounded; }
  bool IsClimbingLadder() const override { return false; }

  bool grounded = false;
  bool dead = false;
  int kills = 0;
  int revives = 0;

 protected:
  void Death() override {
    ++kills;
    // Set before the event, so that handlers asking IsState("Death") already get the new answer.
    dead = true;
    EventDeath.Raise();
  }
};

// Counts posts of one event type while it exists. It subscribes with `this`, so it has to stay in
// place until it is destroyed.
template <class T>
struct Posts {
  Posts() {
    token = ostrel::StaticBus<T>::Subscribe([this](const T*) { ++count; });
  }
  ~Posts() { ostrel::StaticBus<T>::Unsubscribe(token); }
  int count = 0;
  uint64_t token = 0;
};

}  // namespace

VANTER_TYPE(game::test::StandInCharacter, "Test.StandInCharacter", game::CharacterBase);

/// The fall detector and the revive scheduling on a stand-in root, far from any ground.
class KinematicLifeTest : public engine::test::EngineTest {
 protected:
  // Builds a character that carries just the fall detector; tests add the revive or health
  // component where they need it.
  StandInCharacter& StandIn() {
    engine::SceneObject& o = Active().CreateObject("StandIn");
    auto& character = o.AddComponent<StandInCharacter>();
    o.AddComponent<CharacterFallDetector>();
    return character;
  }
  // Rounds to whole frames at sixty a second: 2.2 s gives 132 frames, 0.1 s gives 6.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(KinematicLifeTest, ADropOfMoreThanTenBelowTheLastGroundKills) {
  struct Case {
    float drop;
    bool dies;
  };
  for (Case c : {Case{10, false}, Case{10.01f, true}}) {
    StandInCharacter& character = StandIn();
    character.grounded = true;
    character.GetTransform().SetPosition({0, 3, 0});
    // One frame on the ground lets the detector take height 3 as its reference; the drops then end
    // at -7, which is survived, and at -7.01, which kills.
    Frames(1);
    character.grounded = false;
    character.GetTransform().SetPosition({0, 3 - c.drop, 0});
    Frames(1);
    EXPECT_EQ(character.kills, c.dies ? 1 : 0) << c.drop;
    // For the first case this is the fatal drop, 53 below its last ground; the second is dead
    // already. Both must therefore end with one kill.
    character.GetTransform().SetPosition({0, -50, 0});
    Frames(2);  // still measured while dead; the state test stops a second death
    EXPECT_EQ(character.kills, 1) << c.drop;
    engine::Engine().Destroy(character.Owner());
  }
}

TEST_F(KinematicLifeTest, ACharacterThatStartsInTheAirIsMeasuredFromHeightZero) {
  StandInCharacter& character = StandIn();
  // Never grounded, so nothing replaces the starting reference of 0: at -9.9 the drop is still
  // under ten, at -10.1 it is over.
  character.GetTransform().SetPosition({0, -9.9f, 0});
  Frames(2);
  EXPECT_EQ(character.kills, 0);
  character.GetTransform().SetPosition({0, -10.1f, 0});
  Frames(1);
  EXPECT_EQ(character.kills, 1);
  character.Revive({0, -10.1f, 0}, glm::quat(1, 0, 0, 0));  // a revive is a new ground
  EXPECT_FLOAT_EQ(character.Owner().GetComponent<CharacterFallDetector>()->GroundY(), -10.1f);
}

TEST_F(KinematicLifeTest, TwoReviveRequestsPostOneReviveAfterTheSecondsWait) {
  StandInCharacter& character = StandIn();
  character.Owner().AddComponent<CharacterRevive>();
  Frames(1);
  // Set directly and not through Kill, so no death event is raised and the two posts below are the
  // only requests.
  character.dead = true;
  Posts<Event_Character_Revive> revives;
  ostrel::StaticBus<Event_Character_ReviveSubscribe>::Post(Event_Character_ReviveSubscribe(&character, 2.25f));
  Seconds(1);
  ostrel::StaticBus<Event_Character_ReviveSubscribe>::Post(Event_Character_ReviveSubscribe(&character, 2.25f));
  // The second request came at 1 s and is due at 3.25 s. This stops at 3.2 s, well past the 2.25 s
  // of the first request, so a count of 0 shows that the first was dropped.
  Seconds(2.2);
  EXPECT_EQ(revives.count, 0);
  Seconds(0.1);
  EXPECT_EQ(revives.count, 1);
  EXPECT_EQ(character.revives, 1);
  // Time enough for a leftover request to come due; the count has to stay at one.
  Seconds(2);
  EXPECT_EQ(revives.count, 1);
}

// ---- health ----

TEST_F(KinematicLifeTest, DamageKillsOnceAtZeroAndHealingIsNotCapped) {
  StandInCharacter& character = StandIn();
  auto& health = character.Owner().AddComponent<CharacterHealth>();
  // The maximum is 10 and the current health 3, so a hit of 5 overshoots to -2 and is held at 0.
  // The next hit finds 0, reports no kill and leaves the character's count at one.
  health.Init(10, 3);
  struct Hit {
    float damage;
    bool kills;
    float after;
  };
  for (Hit hit : {Hit{5, true, 0}, Hit{1, false, 0}}) {
    EXPECT_EQ(health.TakeDamage(hit.damage), hit.kills) << hit.damage;
    EXPECT_EQ(health.Health().value(), hit.after) << hit.damage;
  }
  EXPECT_EQ(character.kills, 1);

  // Without a second argument health starts at the maximum, 10. A damage of -4 then heals to 14,
  // above the maximum, which itself stays at 10.
  health.Init(10);
  EXPECT_FALSE(health.TakeDamage(-4));
  EXPECT_EQ(health.Health().value(), 14);
  EXPECT_EQ(health.MaxHealth().value(), 10);
}

}  // namespace game::test
