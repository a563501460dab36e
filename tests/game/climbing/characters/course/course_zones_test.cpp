// The course's zones act on the character that touches them: the crouch zone asks whatever steers the
// character to crouch and stand, the jetpack pads switch its booster, and the respawn point brings a fallen
// player back at the last checkpoint reached, once its respawn wait is over.

#include "framework/core/static_bus.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_booster.h"
#include "game/climbing/characters/course/checkpoint_zone.h"
#include "game/climbing/characters/course/crouch_zone.h"
#include "game/climbing/characters/course/jetpack_zone.h"
#include "game/climbing/characters/course/respawn_point.h"
#include "game/foundation/events.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

/// Records what the zones ask of the character's steering.
class RecordingControllable : public engine::Behaviour, public ICharacterControllable {
 public:
  int crouches = 0;
  int uncrouches = 0;
  void SetOverrideMovement(bool) override {}
  void OverrideMovement(const glm::vec3&) override {}
  void SetLockControl(bool) override {}
  void ForceCrouch() override { ++crouches; }
  void ForceUncrouch() override { ++uncrouches; }
  void SetJumpable(bool) override {}
};

}  // namespace game::test

VANTER_TYPE(game::test::RecordingControllable, "Test.RecordingControllable", engine::Behaviour);

namespace game::test {
namespace {

class CourseZoneTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& root = Active().CreateObject("Player");
    steering = &root.AddComponent<RecordingControllable>();
    engine::SceneObject& body = Active().CreateObject("Character");
    body.SetParent(&root);
    character = &body.AddComponent<Character>();
    character->IsPlayer(true);
    booster = &body.AddComponent<CharacterBooster>();
  }
  template <class T>
  T& Zone(const char* name) {
    return Active().CreateObject(name).AddComponent<T>();
  }

  RecordingControllable* steering = nullptr;
  Character* character = nullptr;
  CharacterBooster* booster = nullptr;
};

TEST_F(CourseZoneTest, TheTunnelCrouchesOnTheWayInAndStandsOnTheWayOut) {
  CrouchZone& zone = Zone<CrouchZone>("Tunnel");
  zone.OnTriggerEnterFunc(*character);
  EXPECT_EQ(steering->crouches, 1);
  EXPECT_EQ(steering->uncrouches, 0);
  zone.OnTriggerExitFunc(*character);
  EXPECT_EQ(steering->uncrouches, 1);
}

TEST_F(CourseZoneTest, JetpackPadsSwitchTheBoosterAndLeavingChangesNothing) {
  JetpackZone& launch = Zone<JetpackZone>("Launch");
  JetpackZone& landing = Zone<JetpackZone>("Landing");
  landing.enable = false;
  launch.OnTriggerEnterFunc(*character);
  launch.OnTriggerExitFunc(*character);
  EXPECT_TRUE(booster->BoosterJetpackEnabled().value());
  landing.OnTriggerEnterFunc(*character);
  EXPECT_FALSE(booster->BoosterJetpackEnabled().value());
}

class RespawnTest : public CourseZoneTest {
 protected:
  void SetUp() override {
    CourseZoneTest::SetUp();
    engine::SceneObject& start = Active().CreateObject("Start");
    start.GetTransform().SetPosition({0, 0.1f, 1});
    engine::SceneObject& respawnObject = Active().CreateObject("Respawn");
    respawn = &respawnObject.AddComponent<RespawnPoint>();
    respawn->character = engine::Ref<Character>(character);
    respawn->SetCheckpoint(start.GetTransform());
    token = ostrel::StaticBus<Event_Character_ReviveDestination>::Subscribe(
        [this](const Event_Character_ReviveDestination* e) { asked.push_back(*e); });
  }
  void TearDown() override {
    ostrel::StaticBus<Event_Character_ReviveDestination>::Unsubscribe(token);
    CourseZoneTest::TearDown();
  }
  void WaitOver(CharacterBase* who) {
    ostrel::StaticBus<Event_Character_Revive>::Post(Event_Character_Revive(who, glm::vec3(0), glm::quat(0, 0, 0, 0)));
  }

  RespawnPoint* respawn = nullptr;
  std::vector<Event_Character_ReviveDestination> asked;
  uint64_t token = 0;
};

TEST_F(RespawnTest, AFallenPlayerComesBackAtTheLastCheckpointFacingAlongIt) {
  engine::SceneObject& deck = Active().CreateObject("Deck");
  deck.GetTransform().SetPosition({2, 7.1f, 31.5f});
  deck.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  CheckpointZone& checkpoint = deck.AddComponent<CheckpointZone>();
  checkpoint.respawn = engine::Ref<RespawnPoint>(respawn);
  engine::SceneObject& other = Active().CreateObject("Npc");
  Character& npc = other.AddComponent<Character>();
  checkpoint.OnTriggerEnterFunc(*character);
  respawn->SetCheckpoint(Active().Find("Start")->GetTransform());
  checkpoint.OnTriggerEnterFunc(npc);  // a computer-driven runner moves no checkpoint
  EXPECT_EQ(respawn->Checkpoint(), &Active().Find("Start")->GetTransform());
  checkpoint.OnTriggerEnterFunc(*character);
  character->State(CharacterState::Death);
  WaitOver(nullptr);  // a revive naming no character is the player's
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Character, character);
  EXPECT_NEAR(glm::distance(asked[0].Destination, glm::vec3(2, 7.1f, 31.5f)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(asked[0].Direction, glm::vec3(1, 0, 0)), 0, 1e-4f);
}

TEST_F(RespawnTest, OtherCharactersAndALivingPlayerAreLeftAlone) {
  engine::SceneObject& other = Active().CreateObject("Npc");
  Character& npc = other.AddComponent<Character>();
  npc.State(CharacterState::Death);
  WaitOver(&npc);
  EXPECT_TRUE(asked.empty());
  WaitOver(character);  // alive: brought back already, or never gone
  EXPECT_TRUE(asked.empty());
  character->State(CharacterState::Death);
  WaitOver(character);
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace game::test
