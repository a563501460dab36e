// The course's zones act on the runner that touches them: the tunnel crouches it on the way in (and again should
// it stand up inside) and stands it up on the way out, the jetpack pads switch its booster, and after a fall the
// runner comes back at the last checkpoint it reached, facing along it.

#include "game/climbing/characters/character_booster.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/course/checkpoint_zone.h"
#include "game/climbing/characters/course/crouch_zone.h"
#include "game/climbing/characters/course/jetpack_zone.h"
#include "game/climbing/characters/course/respawn_point.h"
#include "game/climbing/characters/player_control.h"
#include "game/foundation/character_records.h"
#include "tests/game/climbing/characters/kc_player_fixture.h"

namespace game::test {
namespace {

class CourseZoneTest : public KinematicPlayerTest {
 protected:
  template <class T>
  T& Zone(const char* name, glm::vec3 position = glm::vec3(0)) {
    engine::SceneObject& o = Active().CreateObject(name);
    o.GetTransform().SetPosition(position);
    return o.AddComponent<T>();
  }
  CharacterKC::State State() const { return character->Controller()->StateCurrent(); }
};

TEST_F(CourseZoneTest, TheTunnelCrouchesOnTheWayInAndStandsOnTheWayOut) {
  CrouchZone& zone = Zone<CrouchZone>("Tunnel");
  zone.OnTriggerEnterFunc(*character);
  Frames(3);
  EXPECT_EQ(State(), CharacterKC::State::Crouching);
  EXPECT_TRUE(character->Controller()->Crouching().IsCrouching());
  player->Control()->ForceUncrouch();  // what a jump under the roof does to the capsule
  Frames(3);
  EXPECT_TRUE(character->Controller()->Crouching().IsCrouching());  // asked again while still inside
  zone.OnTriggerExitFunc(*character);
  Frames(3);
  EXPECT_EQ(State(), CharacterKC::State::Default);
  EXPECT_FALSE(character->Controller()->Crouching().IsCrouching());
}

TEST_F(CourseZoneTest, JetpackPadsSwitchTheBoosterAndLeavingOneChangesNothing) {
  JetpackZone& launch = Zone<JetpackZone>("Launch");
  JetpackZone& landing = Zone<JetpackZone>("Landing");
  landing.enable = false;
  auto* booster = character->GetComponentCached<CharacterBooster>();
  ASSERT_NE(booster, nullptr);
  launch.OnTriggerEnterFunc(*character);
  launch.OnTriggerExitFunc(*character);
  EXPECT_TRUE(booster->BoosterJetpackEnabled().value());
  landing.OnTriggerEnterFunc(*character);
  EXPECT_FALSE(booster->BoosterJetpackEnabled().value());
}

TEST_F(CourseZoneTest, AFallenRunnerComesBackAtTheLastCheckpointAfterTheRespawnWait) {
  engine::SceneObject& start = Active().CreateObject("Start");
  RespawnPoint& respawn = Zone<RespawnPoint>("Respawn");
  respawn.character = engine::Ref<Character>(character);
  respawn.SetCheckpoint(start.GetTransform());
  CheckpointZone& checkpoint = Zone<CheckpointZone>("Checkpoint", {6, 0, 4});
  checkpoint.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  checkpoint.respawn = engine::Ref<RespawnPoint>(&respawn);

  Character& npc = Active().CreateObject("Npc").AddComponent<Character>();
  checkpoint.OnTriggerEnterFunc(npc);  // a computer-driven runner moves no checkpoint
  EXPECT_EQ(respawn.Checkpoint(), &start.GetTransform());
  checkpoint.OnTriggerEnterFunc(*character);
  EXPECT_EQ(respawn.Checkpoint(), &checkpoint.GetTransform());

  character->Kill();
  const int waitFrames = static_cast<int>(FactoryCharacter::RespawnAwaitDuration() * 60);
  Frames(waitFrames - 6);
  EXPECT_TRUE(Dead());
  Frames(12);
  ASSERT_FALSE(Dead());
  glm::vec3 at = character->GetTransform().Position();
  EXPECT_NEAR(at.x, 6, 0.05f);
  EXPECT_NEAR(at.z, 4, 0.05f);
  EXPECT_GT(glm::dot(character->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f);
}

}  // namespace
}  // namespace game::test
