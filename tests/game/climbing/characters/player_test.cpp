// The kinematic player's controls follow the egg hatching, the character's death and revive (the latest wins), a
// delayed death kills on a later frame, a win freezes the character but keeps collecting input, and disabling
// hides the character and the controls and stops collecting.

#include "game/climbing/characters/player.h"

#include "engine/physics/kinematic_character_motor.h"
#include "engine/ui/joystick.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/camera_manager.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/course/finish_zone.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/climbing/characters/player_control.h"
#include "game/foundation/character_records.h"
#include "game/foundation/events.h"
#include "tests/game/climbing/characters/kc_player_fixture.h"

namespace game::test {
namespace {

// The player, its character and the frame stepping come from the shared fixture; this class adds
// one question, whether the object that owns the on-screen controls is active.
class PlayerTest : public KinematicPlayerTest {
 protected:
  bool ControlsShown() const { return player->GUI()->Owner().ActiveSelf(); }
};

TEST_F(PlayerTest, TheControlsFollowTheLatestOfHatchingDeathAndRevive) {
  ASSERT_TRUE(ControlsShown());
  player->Character()->Kill();
  EXPECT_FALSE(ControlsShown());
  // The kill has already hidden the controls, so this step shows that the hatching's start does
  // not bring them back.
  ostrel::StaticBus<Event_Gacha_Start>::Post(nullptr);
  EXPECT_FALSE(ControlsShown());
  ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);
  EXPECT_TRUE(ControlsShown());  // the hatching's end shows them although the character is still dead
  EXPECT_TRUE(Dead());
  // The exit has left the controls shown, so they are hidden by event first; otherwise the check
  // after the revive would pass without the revive doing anything.
  ostrel::StaticBus<Event_Player_GUI_SetActive>::Post(Event_Player_GUI_SetActive(false));
  EXPECT_FALSE(ControlsShown());
  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  player->Character()->Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(ControlsShown());
}

TEST_F(PlayerTest, ADelayedDeathOfNoTimeStillWaitsForTheNextFrame) {
  // Dead(0) on the player is the delayed kill, run as a routine, while Dead() below is the
  // fixture's query. The check before Frames(1) matters: it fails if a zero delay kills inside
  // StartRoutine.
  player->StartRoutine(player->Dead(0));
  EXPECT_FALSE(Dead());
  Frames(1);
  EXPECT_TRUE(Dead());
}

TEST_F(PlayerTest, AWinFreezesTheCharacterOnceButInputIsStillCollected) {
  engine::SceneObject& finishObject = Active().CreateObject("Finish");
  FinishZone& finish = finishObject.AddComponent<FinishZone>();
  engine::SceneObject& npcObject = Active().CreateObject("Npc");
  Character& npc = npcObject.AddComponent<Character>();
  // The trigger handler is called directly, so no collider or physics step is involved. A
  // character that isn't the player's enters first and must leave the zone unfinished.
  finish.OnTriggerEnterFunc(npc);
  EXPECT_FALSE(finish.IsFinished());

  finish.OnTriggerEnterFunc(*player->Character());
  EXPECT_TRUE(finish.IsFinished());
  EXPECT_FALSE(player->Character()->Motor()->IsEnabled());
  EXPECT_FALSE(player->Character()->Controller()->IsEnabled());
  EXPECT_TRUE(player->Control()->IsEnabled());
}

TEST_F(PlayerTest, DisablingHidesCharacterAndControlsAndStopsCollectingUntilEnabled) {
  player->SetEnabled(false);
  EXPECT_FALSE(player->Character()->Owner().ActiveSelf());
  EXPECT_FALSE(ControlsShown());
  EXPECT_FALSE(player->Control()->IsEnabled());
  player->SetEnabled(true);
  EXPECT_TRUE(player->Character()->Owner().ActiveSelf());
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(player->Control()->IsEnabled());
}

TEST_F(PlayerTest, TheSavedSkinIsWornFromTheStart) {
  Game::CharacterSkin* skin = character->Renderer()->Skin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Config(), FactoryCharacter::GetSkinCurrent());
}

TEST_F(PlayerTest, AfterAWinDeFreezingGivesTheRunnerBackWithTheCameraBehindIt) {
  player->PlayerWin();
  Frames(2);
  player->DeFreezeCharacter();
  Frames(2);
  EXPECT_TRUE(character->Motor()->IsEnabled());
  EXPECT_TRUE(character->Controller()->IsEnabled());
  engine::Transform& camera = *player->CameraManager()->cameraTransform();
  // The camera's world position is turned into the character's local space, so the check holds
  // whichever way the character faces: a camera at local (0, 4, -8) passes, one at (0, 4, 8) is in
  // front and fails.
  glm::vec3 behind = character->GetTransform().InverseTransformPoint(camera.Position());
  EXPECT_LT(behind.z, -5);  // the win had it in front
  EXPECT_GT(behind.y, 3);
}

TEST_F(PlayerTest, TheJumpButtonShowsForJumpsAndShoesAndHidesForTheJetpack) {
  PlayerGUI& gui = *player->GUI();
  // From the second row on, each expected value is the opposite of the row before, so a call that
  // changes nothing fails. Reordering the rows can lose that.
  struct Case {
    void (PlayerGUI::*call)();
    bool shown;
  } cases[] = {{&PlayerGUI::SetJetpack, false},
               {&PlayerGUI::SetShoes, true},
               {&PlayerGUI::DisableJump, false},
               {&PlayerGUI::SetJump, true}};
  for (const Case& c : cases) {
    (gui.*c.call)();
    EXPECT_EQ(gui.GoActionJump()->ActiveSelf(), c.shown);
  }
}

TEST_F(PlayerTest, ResettingTheControlLetsGoOfTheStickAndAGonePlayerIsNotValid) {
  engine::Joystick* stick = player->GUI()->JoystickMove();
  ASSERT_NE(stick, nullptr);
  player->ResetControl();
  EXPECT_EQ(stick->Direction(), glm::vec2(0));
  // The Ref is taken before the Destroy because it can still be asked once the object is gone; the
  // raw pointer must not be used after that.
  engine::Ref<Player> kept(player);
  EXPECT_TRUE(PlayerExtensions::IsValid(kept.Get()));
  engine::Engine().Destroy(player->Owner());
  Frames(1);
  EXPECT_FALSE(PlayerExtensions::IsValid(kept.Get()));
}

}  // namespace
}  // namespace game::test
