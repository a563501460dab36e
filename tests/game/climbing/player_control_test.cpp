/*
 * Drives a kinematic player, built from inline YAML, with injected key events and UI pointers, and
 * checks the input record its control fills. Keys enter through the Input module and pointers
 * through the UiSystem, and the control turns both into a record when a frame runs, so a test
 * injects first, calls Step and then reads Record(). Several tests follow the record further, into
 * the controller's state or the character's movement. Keys and pointers stay held across frames
 * until their release is injected, and the tests use that to check edges, locks and overrides.
 */
#include "game/climbing/characters/player_control.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_booster.h"
#include "game/climbing/characters/player.h"
#include "tests/game/climbing/kc_fixture.h"

namespace game::test {

namespace {

// Both points are in screen pixels from the bottom left and repeat the layout in SetUp. The jump
// button hangs 150 in from the right edge of a 1280 wide screen, which gives 1130; change the
// screen size or the YAML and these must follow.
constexpr glm::vec2 kStickCentre{200, 200};
constexpr glm::vec2 kJumpButton{1130, 150};

/// The kinematic player with a joystick (200 pixels across, no dead zone, keys not followed) and a jump button
/// on its controls, beside the controller's own small world.
class PlayerControlTest : public KCTest {
 protected:
  void SetUp() override {
    KCTest::SetUp();
    input = &runtime->AddModule(std::make_unique<engine::Input>());
    ui = &runtime->AddModule(std::make_unique<engine::UiSystem>());
    // The jump button is anchored to the right edge, so kJumpButton holds for this width alone.
    ui->SetScreenSize({1280, 720});
    engine::Data d = engine::Data::FromYaml(R"(
name: Player
components:
  - {type: Game.Player, _character: Character, _gui: Controls, _control: .}
  - {type: Game.PlayerControl, _player: .}
children:
  - name: Character
    position: [20, 0, 0]
    components:
      - {type: Engine.KinematicCharacterMotor}
      - {type: Game.CharacterKC, _motor: Character}
      - {type: Game.Character, _motor: Character, _controller: Character, _type: Player}
      - {type: Game.CharacterBooster}
  - name: Controls
    rect: {}
    components:
      - {type: Engine.Canvas, renderMode: Overlay}
      - {type: Game.PlayerGUI, _goActionJump: Controls/Jump, _goMoveJoystick: Controls/Joystick,
         _goLookArea: Controls/LookArea}
    children:
      - name: Joystick
        rect: {anchorMin: [0, 0], anchorMax: [0, 0], anchoredPosition: [200, 200], sizeDelta: [300, 300]}
        components:
          - {type: Engine.Image}
          - {type: Engine.Joystick, mode: Fixed, deadZone: 0, followKeyboard: false, base: Controls/Joystick/Base,
             knob: Controls/Joystick/Base/Knob}
        children:
          - name: Base
            rect: {sizeDelta: [200, 200]}
            children: [{name: Knob, rect: {sizeDelta: [50, 50]}}]
      - name: Jump
        rect: {anchorMin: [1, 0], anchorMax: [1, 0], anchoredPosition: [-150, 150], sizeDelta: [150, 150]}
        components: [{type: Engine.Image}, {type: Ostrel.UIPointerClick}]
      - name: LookArea
        rect: {anchorMin: [0.5, 0.5], anchorMax: [1, 1], sizeDelta: [0, 0]}
        components: [{type: Engine.Image}, {type: Ostrel.UIPointerDrag}]
)",
                                            "test");
    root = &engine::ContentLoader::Build(d, Active(), nullptr);
    control = root->GetComponent<PlayerControl>();
    character = root->Find("Character")->GetComponent<game::Character>();
    stick = root->Find("Controls/Joystick")->GetComponent<engine::Joystick>();
    Step(2);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->Frame(1.0 / 60.0);
  }
  // Injects one edge. The key counts as held from KeyDown until a matching KeyUp, however many
  // frames lie between.
  void Key(const std::string& key, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.key = key;
    input->Inject(e);
  }
  void Pointer(engine::PointerPhase phase, glm::vec2 at, int id = 1) { ui->Pointer(id, phase, at); }
  /// Holds the stick `x` of its radius to the side.
  void HoldStick(float x) {
    // Pointer 2 keeps the stick's finger apart from the jump button's, which uses the default id
    // 1. The base is 200 across, so its radius is 100 pixels: x = -0.2 drags 20 pixels left, and
    // with no dead zone the axis reads -0.2. Nothing here lifts the finger, so the stick stays
    // held.
    Pointer(engine::PointerPhase::Down, kStickCentre, 2);
    Pointer(engine::PointerPhase::Move, kStickCentre + glm::vec2(100 * x, 0), 2);
  }
  const CharacterKCInputPlayer& Record() { return control->Inputs(); }
  /// Runs `frames` frames and counts those whose record asked for a jump.
  int JumpsIn(int frames) {
    int jumps = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      // The record is read after each frame because a jump request lasts one frame; looking once
      // at the end of the run would miss it.
      jumps += Record().jumpDown ? 1 : 0;
    }
    return jumps;
  }

  engine::Input* input = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::SceneObject* root = nullptr;
  PlayerControl* control = nullptr;
  game::Character* character = nullptr;
  engine::Joystick* stick = nullptr;
};

}  // namespace

TEST_F(PlayerControlTest, HoldingSpaceJumpsOnceAndEachNewPressJumpsAgain) {
  Key("Space", true);
  // The key is down for all 20 frames, yet one frame asks for a jump: the press counts, not the
  // hold.
  EXPECT_EQ(JumpsIn(20), 1);
  Key("Space", false);
  EXPECT_EQ(JumpsIn(5), 0);
  Key("Space", true);
  EXPECT_EQ(JumpsIn(3), 1);
  Key("Space", false);
  Step();
}

// The rows are a press still held when the frame runs (one jump), a press and release both before
// the frame (none), and a held press on an unjumpable button (none).
TEST_F(PlayerControlTest, TheJumpButtonJumpsWhenAFrameSeesItsPress) {
  struct Case {
    bool releasedBeforeTheFrame;
    bool jumpable;
    int jumps;
  };
  for (Case c : {Case{false, true, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.releasedBeforeTheFrame << c.jumpable);
    control->SetJumpable(c.jumpable);
    Pointer(engine::PointerPhase::Down, kJumpButton);
    if (c.releasedBeforeTheFrame) Pointer(engine::PointerPhase::Up, kJumpButton);
    EXPECT_EQ(JumpsIn(5), c.jumps);
    // Lifts the finger in the rows that still hold it, and the frame after it lets the next row
    // start from a released button.
    Pointer(engine::PointerPhase::Up, kJumpButton);
    Step();
  }
  // An unjumpable button leaves Space alone.
  Key("Space", true);
  // The last row left the control unjumpable, so this jump can come from the key alone.
  EXPECT_EQ(JumpsIn(3), 1);
  Key("Space", false);
}

TEST_F(PlayerControlTest, TheStickReplacesAKeyboardAxisOnlyWhereItIsNotZero) {
  Key("D", true);
  Step(2);
  EXPECT_FLOAT_EQ(Record().moveAxisRight, 1);
  HoldStick(-0.2f);
  Step();
  // D is still down and gives 1 by itself. The stick replaces that value and does not add to it,
  // or the axis would read 0.8.
  EXPECT_NEAR(Record().moveAxisRight, -0.2f, 1e-4f);
  Key("D", false);
  Key("W", true);
  Step();
  EXPECT_NEAR(Record().moveAxisRight, -0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(Record().moveAxisForward, 1);  // the stick's zero vertical leaves the key's
  Key("W", false);
}

TEST_F(PlayerControlTest, ALockedPlayerNeitherMovesNorJumps) {
  control->SetLockControl(true);
  glm::vec3 start = character->GetTransform().Position();
  Key("W", true);
  Key("Space", true);
  // Both keys are physically down during the lock, and the record still shows neither a jump nor a
  // forward axis.
  EXPECT_EQ(JumpsIn(30), 0);
  EXPECT_EQ(Record().moveAxisForward, 0);
  glm::vec3 moved = character->GetTransform().Position() - start;
  // Height is left out, so that settling on the ground does not count as movement.
  EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 0, 0.01f);
  Key("Space", false);
  control->SetLockControl(false);
  Step(10);
  // W was held right through the lock, so unlocking brings it back without a new press. Space was
  // released beforehand.
  EXPECT_FLOAT_EQ(Record().moveAxisForward, 1);
  Key("W", false);
}

TEST_F(PlayerControlTest, AnOverrideSteersInWorldAxesPastTheStickAndUnlimited) {
  HoldStick(-0.5f);
  control->SetOverrideMovement(true);
  control->OverrideMovement({2, 0, 3});
  Step(10);
  // World x lands on the right axis and world z on the forward axis. Values above 1 come through
  // uncut, and the held stick's -0.5 is ignored.
  EXPECT_FLOAT_EQ(Record().moveAxisRight, 2);
  EXPECT_FLOAT_EQ(Record().moveAxisForward, 3);
  EXPECT_TRUE(character->Controller()->UseWorldMoveInputVector());
  glm::vec3 v = character->BaseVelocity();
  // The override has a length of about 3.6, and the ground speed must pass 4.5 * 3 = 13.5, which
  // shows that the size of the vector reaches the velocity as well as the record.
  EXPECT_GT(glm::length(glm::vec2(v.x, v.z)), 4.5f * 3);
  control->SetOverrideMovement(false);
  Step();
  // The stick was held all along, so it takes over again on the next frame, and the controller
  // leaves world axes with it.
  EXPECT_NEAR(Record().moveAxisRight, -0.5f, 1e-4f);
  EXPECT_FALSE(character->Controller()->UseWorldMoveInputVector());
}

TEST_F(PlayerControlTest, InJetpackModeHoldingJumpFliesInsteadOfJumping) {
  character->GetComponentCached<CharacterBooster>()->BoosterJetpackEnabled().value(true);
  Key("Space", true);
  int jets = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    jets += Record().jetpackDown ? 1 : 0;
    // The same held key must not also ask for a jump, not even on the frame of its press.
    EXPECT_FALSE(Record().jumpDown);
  }
  EXPECT_EQ(jets, 10);
  EXPECT_EQ(character->Controller()->StateCurrent(), CharacterKC::State::Jetpack);
  Key("Space", false);
  Step();
  EXPECT_FALSE(Record().jetpackDown);
  // The jump button flies too while it is held.
  Pointer(engine::PointerPhase::Down, kJumpButton);
  Step(3);
  EXPECT_TRUE(Record().jetpackDown);
  Pointer(engine::PointerPhase::Up, kJumpButton);
  Step();
  EXPECT_FALSE(Record().jetpackDown);
  // A button hidden under the finger lets go of the jetpack: its release never arrives.
  Pointer(engine::PointerPhase::Down, kJumpButton);
  Step();
  ASSERT_TRUE(Record().jetpackDown);
  root->Find("Controls/Jump")->SetActive(false);
  Step();
  EXPECT_FALSE(Record().jetpackDown);
  root->Find("Controls/Jump")->SetActive(true);
  Step();
  // Showing the button again does not resume the flight, though the pointer that pressed it has
  // still not been lifted: a new press is needed.
  EXPECT_FALSE(Record().jetpackDown);
}

TEST_F(PlayerControlTest, DeathLetsGoOfTheStickAndClearsTheRecord) {
  HoldStick(0.8f);
  Key("W", true);
  Step(3);
  ASSERT_TRUE(stick->IsHeld());
  character->Kill();
  // No frame runs between the kill and these checks, so the clearing happens inside Kill itself. W
  // is still down, which shows that the record is wiped and not merely refilled from idle input.
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(Record().moveAxisForward, 0);
  EXPECT_EQ(Record().moveAxisRight, 0);
  Key("W", false);
}

TEST_F(PlayerControlTest, ForcedCrouchReachesTheControllerAtOnce) {
  control->ForceCrouch();
  Step();
  // One frame is enough for the forced state to show in the controller, with no crouch key
  // involved.
  EXPECT_EQ(character->Controller()->StateCurrent(), CharacterKC::State::Crouching);
  control->ForceUncrouch();
  Step();
  EXPECT_EQ(character->Controller()->StateCurrent(), CharacterKC::State::Default);
}

}  // namespace game::test
