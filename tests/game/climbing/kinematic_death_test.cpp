/*
 * Follows a death into its consequences: the fall event's pause of ground contact, the ragdoll
 * copy or effect left behind, and the ways back to life. The tests drive the add-ons mostly
 * through the static bus and read the result from the motor, the death component or the runner's
 * transform. Waits are checked from both sides, once shortly before they end and once after. Spawn
 * supplies runners that already carry the fall, death and revive components, so a bare Kill is
 * enough to set the respawn going.
 */
#include "engine/core/log.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/rigidbody.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/character_death.h"
#include "game/climbing/characters/character_fall_detector.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/foundation/events.h"
#include "tests/game/climbing/kinematic_fixture.h"

namespace game::test {

namespace {

// Counts the posts of one event type from construction to destruction. The handler holds `this`,
// so an instance must not be copied or moved while it is subscribed.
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

TEST_F(KinematicTest, AFallEventLiftsTheCharacterOffTheGroundForHalfASecond) {
  Character& runner = Spawn(true);
  engine::KinematicCharacterMotor* motor = runner.Motor();
  ostrel::StaticBus<Event_Character_Fall>::Post(Event_Character_Fall(&runner));
  EXPECT_FALSE(motor->GroundSolving());
  // 24 frames, or 0.4 s, fall short of the half second; the next 12 reach 0.6 s and pass it.
  Seconds(0.4);
  EXPECT_FALSE(motor->GroundSolving());
  Seconds(0.2);
  EXPECT_TRUE(motor->GroundSolving());

  // Without the detector the wait ends with it, and the motor gets its ground back at once.
  ostrel::StaticBus<Event_Character_Fall>::Post(Event_Character_Fall(&runner));
  // Removes the detector, and the wait goes with it. The ground has to come back at that moment,
  // or the motor would stay without it for good.
  runner.DisableDieByFalling();
  Frames(1);
  EXPECT_TRUE(motor->GroundSolving());
  EXPECT_EQ(runner.Owner().GetComponent<CharacterFallDetector>(), nullptr);
}

TEST_F(KinematicTest, AFallEventsWaitDoesNotOutliveTheCharacter) {
  Character& runner = Spawn(true);
  ostrel::StaticBus<Event_Character_Fall>::Post(Event_Character_Fall(&runner));
  engine::Engine().Destroy(controls->Owner());  // the scene goes away meanwhile
  // Twice the length of the wait, so a routine that had survived the destruction would have come
  // due by now; the error log is where it would show.
  Seconds(1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// ---- death ----

TEST_F(KinematicTest, DeathLeavesAnExplodedCopyOfARagdollSkinOrElseTheEffect) {
  struct Case {
    const char* skin;
    bool ragdoll;
  };
  for (Case c : {Case{"ragdoll", true}, Case{"plain", false}, Case{"", false}}) {
    Character& runner = Spawn(false, {0, 0, 0}, c.skin);
    auto* death = runner.Owner().GetComponent<CharacterDeath>();
    engine::SceneObject* root = death->RootObject();
    // An empty skin ID means that no skin was loaded, and then there is no root object to hide.
    EXPECT_EQ(root != nullptr, *c.skin != 0) << c.skin;
    runner.Kill();
    // The skin is hidden and not destroyed, because the revive below shows the same object again.
    if (root) EXPECT_FALSE(root->ActiveSelf()) << c.skin;
    EXPECT_EQ(death->Ragdoll() != nullptr, c.ragdoll) << c.skin;
    EXPECT_EQ(death->Effect() != nullptr, !c.ragdoll) << c.skin;
    if (engine::SceneObject* copy = death->Ragdoll()) {
      engine::SceneObject* bone = copy->Find("Bone");
      ASSERT_NE(bone, nullptr);
      // In the template the bone lies under Body and is kinematic. In the copy it has to be a
      // direct child and dynamic, so that physics can throw it freely.
      EXPECT_EQ(bone->Parent(), copy);  // freed directly under the copy
      EXPECT_FALSE(bone->GetComponent<engine::Rigidbody>()->IsKinematic());
    }
    if (engine::SceneObject* effect = death->Effect())
      EXPECT_NEAR(effect->GetTransform().Position().y, runner.GetTransform().Position().y + 1, 1e-4f);

    runner.Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(death->Ragdoll(), nullptr);
    if (root) EXPECT_TRUE(root->ActiveSelf()) << c.skin;
    // Takes the runner away with its parent before the next case puts another one at the same
    // place.
    engine::Engine().Destroy(controls->Owner());
    Frames(1);
  }
}

// ---- revive ----

TEST_F(KinematicTest, ADeadRunnerComesBackAtItsStartAfterTheRespawnWait) {
  Character& runner = Spawn(true, {2, 0, 3}, "plain");
  Posts<Event_Character_PreRevive> pre;
  Posts<Event_Character_PostRevive> post;
  // Moves the runner far from its start, so the final position check tells a respawn at the start
  // from one at the place of death.
  runner.SetPosition({40, 0, 0});
  Frames(2);
  runner.Kill();
  // The wait lies between the two checks: at 2 s the runner is still dead, at 2.5 s it is back.
  Seconds(2);
  EXPECT_TRUE(runner.IsState("Death"));
  Seconds(0.5);
  EXPECT_TRUE(runner.IsState("Normal"));
  EXPECT_EQ(pre.count, 1);
  EXPECT_EQ(post.count, 1);
  // Frames may have run since the revive with the motor active again, so the tolerance is wider
  // than in the tests that look right after the call.
  EXPECT_NEAR(glm::distance(runner.GetTransform().Position(), glm::vec3(2, 0, 3)), 0, 0.05f);
  // The death had hidden the skin, so its being active shows that the revive reached the visible
  // part too.
  EXPECT_TRUE(runner.Renderer()->Skin()->Owner().ActiveSelf());

  // A revive event for a living character changes nothing.
  ostrel::StaticBus<Event_Character_Revive>::Post(Event_Character_Revive(&runner, glm::vec3(0), glm::quat(0, 0, 0, 0)));
  EXPECT_EQ(pre.count, 1);
}

TEST_F(KinematicTest, AReviveEventWithARotationOrADestinationPlacesTheRunnerThere) {
  Character& runner = Spawn(true, {2, 0, 3});
  runner.Kill();
  // Handled inside Post: the state and the position are checked with no frame in between, and the
  // respawn wait is skipped.
  ostrel::StaticBus<Event_Character_Revive>::Post(
      Event_Character_Revive(&runner, {-6, 0, 1}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
  EXPECT_TRUE(runner.IsState("Normal"));
  EXPECT_NEAR(glm::distance(runner.GetTransform().Position(), glm::vec3(-6, 0, 1)), 0, 1e-4f);

  runner.Kill();
  // The last argument here is the direction to face, not a rotation; the runner's forward has to
  // match it.
  ostrel::StaticBus<Event_Character_ReviveDestination>::Post(
      Event_Character_ReviveDestination(&runner, {7, 0, -2}, {1, 0, 0}));
  EXPECT_TRUE(runner.IsState("Normal"));
  EXPECT_NEAR(glm::distance(runner.GetTransform().Position(), glm::vec3(7, 0, -2)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(runner.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0, 1e-4f);
}

}  // namespace game::test
