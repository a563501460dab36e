/*
 * Drives the player by scripted input or by direct calls and compares three layers: the state
 * machine's state and its recorded changes, the parameters on the animator, and the animator state
 * that results. Each test starts on the floor with an empty record of changes. The animator's
 * state is often read one frame after the machine's, since it follows the parameters. Further
 * tests check the shipped model, the clips and the wings.
 */
#include "engine/animation/animator.h"
#include "engine/content/content_loader.h"
#include "engine/math/euler.h"
#include "engine/render/model.h"
#include "game/climbing/animation/character_animation_controller.h"
#include "game/climbing/animation/character_animation_integrator.h"
#include "game/climbing/animation/character_animation_state_machine.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

using State = CharacterAnimationStateMachine::AnimationState;

/// The climb world's player with the shipped rig, animator controller and the three animation components.
class CharacterAnimationTest : public ClimbTest {
 protected:
  void SetUp() override {
    ClimbTest::SetUp();
    // Kept inactive while it is put together, so the animation components wake with the animator's
    // root and controller already in place.
    player->SetActive(false);
    engine::SceneObject& model = engine::ContentLoader::Instantiate("templates/characters/climber_rig.yaml", player);
    animator = &player->AddComponent<engine::Animator>();
    animator->SetRoot(engine::Ref<engine::SceneObject>(&model));
    animator->SetController(engine::AnimatorController::Load("animations/controllers/climber"));
    controller = &player->AddComponent<CharacterAnimationController>();
    states = &player->AddComponent<CharacterAnimationStateMachine>();
    integrator = &player->AddComponent<CharacterAnimationIntegrator>();
    // Each pair holds the new state first and the old one second. Expected lists must use the same
    // order.
    states->OnStateChanged.Add([this](State now, State old) { changes.push_back({now, old}); });
    motor->groundCheckDistance = 6;  // as the player template has it
    player->SetActive(true);
    Frames(10);  // drop onto the floor
    // The drop may have recorded changes of its own, and the tests compare the whole list.
    changes.clear();
  }
  std::string_view AnimatorState() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(1.0 / 60.0);
  }

  engine::Animator* animator = nullptr;
  CharacterAnimationController* controller = nullptr;
  CharacterAnimationStateMachine* states = nullptr;
  CharacterAnimationIntegrator* integrator = nullptr;
  std::vector<std::pair<State, State>> changes;
};

TEST_F(CharacterAnimationTest, GroundJumpRunsThroughJumpingAndFallingBackToGround) {
  EXPECT_TRUE(states->IsGroundState());
  EXPECT_EQ(AnimatorState(), "Locomotion");
  input->move = {0, 0.6f};
  // Half a second, enough for the smoothed speed to come within 0.02 of the input.
  Frames(30);
  EXPECT_NEAR(animator->GetFloat("Speed"), 0.6f, 0.02f);
  input->jump = true;
  // RunUntil gives up after the given number of seconds and returns false, so a state that never
  // comes fails here instead of hanging.
  ASSERT_TRUE(RunUntil([&] { return states->IsInState(State::Jumping); }, 0.2));
  EXPECT_TRUE(animator->GetBool("IsJumping"));
  // The parameter is set with the state change, but the animator needs one more frame to move to
  // the matching state.
  Frames(1);
  EXPECT_EQ(AnimatorState(), "Jump");
  ASSERT_TRUE(RunUntil([&] { return states->IsInState(State::Falling); }, 1));
  ASSERT_TRUE(RunUntil([&] { return states->IsGroundState(); }, 1));
  Frames(1);
  EXPECT_FALSE(animator->GetBool("IsJumping"));
  EXPECT_EQ(AnimatorState(), "Locomotion");
  // The whole list is compared, so a state entered twice or a flicker between two states would
  // fail as well.
  std::vector<std::pair<State, State>> expected = {{State::Jumping, State::GroundMovement},
                                                   {State::Falling, State::Jumping},
                                                   {State::GroundMovement, State::Falling}};
  EXPECT_EQ(changes, expected);
  EXPECT_TRUE(states->WasInState(State::Falling));
}

TEST_F(CharacterAnimationTest, ClimbSetsClimbSpeedAndTheNearGroundFlagLastsUntilTheNextClimb) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  Frames(60);
  EXPECT_TRUE(states->IsClimbState());
  EXPECT_EQ(AnimatorState(), "Climb");
  EXPECT_TRUE(animator->GetBool("IsClimbing"));
  // The expected rate comes from the climb controller itself, so changing the climb's tuning does
  // not break the test.
  float rate = climb->GetClimbAnimationSpeed(1);
  EXPECT_NEAR(animator->GetFloat("ClimbSpeed"), rate, 1e-3);
  // The clip's playback speed has to follow the parameter, or the hands would move at a different
  // pace from the body.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).speed, rate, 1e-3);

  // No input: the rate smooths down to 0 within a few frames, and the pose stands still.
  input->climb = 0;
  Frames(12);
  EXPECT_NEAR(animator->GetFloat("ClimbSpeed"), 0, 0.01f);

  // No sideways or forward input from here on, so that the jump alone takes the player off the
  // ladder.
  input->move = {0, 0};
  input->climb = 1;
  Frames(60);  // high enough that the fall gets fast before the ground
  input->climb = 0;
  input->jump = true;
  Frames(1);
  // Unlike the stop on the ladder above, which had 12 frames to smooth down, leaving it must give
  // 0 within one frame.
  EXPECT_FLOAT_EQ(animator->GetFloat("ClimbSpeed"), 0);  // at once on leaving the ladder
  EXPECT_EQ(AnimatorState(), "LeapOff");
  // The motor keeps its grounded flag from before the climb until the fall gets fast.
  bool sawBrace = false;
  // Runs until the given state and looks for the brace on each check. PreLand passes quickly and
  // may be over by the time the machine reports the ground, so a single look afterwards could miss
  // it.
  auto watch = [&](State until) {
    return RunUntil(
        [&] {
          sawBrace = sawBrace || AnimatorState() == "PreLand";
          return states->IsInState(until);
        },
        5);
  };
  ASSERT_TRUE(watch(State::Falling));
  ASSERT_TRUE(watch(State::GroundMovement));
  EXPECT_TRUE(sawBrace);
  EXPECT_TRUE(animator->GetBool("NearGround"));
  input->move = {1, 0};
  Frames(30);
  EXPECT_TRUE(animator->GetBool("NearGround"));  // landing and walking leave it set
  EXPECT_EQ(AnimatorState(), "Locomotion");
  // Raised by hand: the flag must fall on the event itself, without a real climb or another frame.
  climb->OnClimbStart.Raise();
  EXPECT_FALSE(animator->GetBool("NearGround"));
}

TEST_F(CharacterAnimationTest, ForcedStateLastsOneFrame) {
  // Takes effect within the call, before any frame. In the next frame the machine judges the motor
  // again and returns to the ground state.
  states->ForceState(State::Climbing);
  EXPECT_TRUE(states->IsClimbState());
  EXPECT_FLOAT_EQ(states->TimeInCurrentState(), 0);
  Frames(1);
  EXPECT_TRUE(states->IsGroundState());
  // One change for the forced state and one for the way back. The assert protects the index below.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], std::make_pair(State::GroundMovement, State::Climbing));
}

TEST_F(CharacterAnimationTest, CachingSkipsUnchangedWritesAndForcingWritesAll) {
  // Written past the controller, so the animator and the controller's cache disagree and a skipped
  // write becomes visible.
  animator->SetBool("IsJumping", true);
  controller->ResetCachedValues();
  controller->SetIsJumping(false);  // equals the cache's false: skipped
  EXPECT_TRUE(animator->GetBool("IsJumping"));
  animator->SetFloat("Speed", 0.7f);
  controller->SetSpeed(0);  // 0 differs from the cache's -1: written
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);

  animator->SetFloat("Speed", 0.7f);
  // The cache holds 0 for the speed after the call above, so a plain SetSpeed(0) would be skipped
  // and leave 0.7 on the animator. Forcing has to ignore the cache.
  controller->ForceUpdateParameters(0, -3, false, true, 1.5f);
  // Forcing may bypass caching only for its own writes. Later calls must find it switched on.
  EXPECT_TRUE(controller->enableParameterCaching);
  CharacterAnimationParameters p = controller->GetCurrentParameters();
  EXPECT_FLOAT_EQ(p.speed, 0);
  EXPECT_FLOAT_EQ(p.verticalVelocity, -3);
  EXPECT_FALSE(p.isJumping);
  EXPECT_TRUE(p.isClimbing);
  EXPECT_FLOAT_EQ(p.climbSpeed, 1.5f);
  EXPECT_EQ(controller->GetRequiredParameters()[1], "VelocityZ");
}

TEST_F(CharacterAnimationTest, WithoutAControllerAssetTheSinkIsSilentAndWithoutAnAnimatorItSaysSo) {
  // With no controller asset there are no parameters to write. Setters do nothing and queries give
  // a fixed answer, without logging an error.
  animator->SetController(nullptr);
  EXPECT_FALSE(controller->IsInitialized());
  controller->SetSpeed(1);
  EXPECT_FALSE(controller->IsAnimationPlaying("Locomotion", 0));
  EXPECT_EQ(controller->GetAnimatorStateInfo(0), "Animator not initialized");
  EXPECT_EQ(engine::Log::ErrorCount(), 0);

  std::string error;
  int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) error = m;
  });
  engine::SceneObject& bare = Active().CreateObject("Bare");
  // Added to an active object, the component wakes inside this call and logs at once, so the sink
  // can be removed right after.
  bare.AddComponent<CharacterAnimationController>();
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(error, "Animator component not found on Bare");
  // Clears the error provoked above, so that the count at the end speaks only for the character
  // below.
  engine::Log::ResetCounts();

  // A character with no animation sink at all: state changes still run their parameter pass, which skips.
  engine::SceneObject& mute = Active().CreateObject("Mute");
  // Inactive until both components are present, so neither wakes before the other exists.
  mute.SetActive(false);
  auto& muteStates = mute.AddComponent<CharacterAnimationStateMachine>();
  mute.AddComponent<CharacterAnimationIntegrator>();
  mute.SetActive(true);
  EXPECT_NO_THROW(muteStates.ForceState(State::Falling));
  EXPECT_TRUE(muteStates.IsAirState());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace game::test

namespace game::test {

TEST_F(CharacterAnimationTest, TheRigStaysLeanAndEveryClipTrackFindsItsPart) {
  constexpr size_t kMaxClimberTriangles = 1500;  // fifteen climbers a world on a software rasteriser
  engine::Ref<engine::Model> whole = engine::Model::Load("models/characters/climber");
  ASSERT_TRUE(whole);
  EXPECT_LE(whole->TriangleCount(), kMaxClimberTriangles);
  int warnings = 0;
  // Counts each message above plain information: the comparison adds 1 for a warning or an error
  // and 0 otherwise.
  int sink = engine::Log::AddSink(
      [&](engine::LogLevel level, std::string_view) { warnings += level != engine::LogLevel::Info; });
  // The first binding happened in SetUp, before the sink was there. Binding again makes a track
  // without its part report while someone listens.
  animator->Rebind();
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(warnings, 0);
  for (const char* state : {"Locomotion", "Jump", "Fall", "PreLand", "Climb", "LeapOff", "Drop"})
    EXPECT_TRUE(animator->Play(state)) << state;
}

TEST_F(CharacterAnimationTest, WingsOnTheBackBeatAtTheirFlapSpeed) {
  engine::SceneObject* back = player->Find("Model/Hips/Torso/Back");
  ASSERT_NE(back, nullptr);
  engine::SceneObject& wings = Active().CreateObject("Wings");
  wings.SetParent(back, false);
  engine::SceneObject& left = Active().CreateObject("WingL");
  left.SetParent(&wings, false);
  Active().CreateObject("WingR").SetParent(&wings, false);
  engine::Animator& flap = wings.AddComponent<engine::Animator>();
  // Set after both wing parts exist, so the clips find them by name.
  flap.SetController(engine::AnimatorController::Load("animations/controllers/wings"));
  flap.SetFloat("FlapSpeed", 2);
  // 14 frames are 0.233 s, which at a flap speed of 2 is 0.467 s of the clip.
  Frames(14);  // a quarter beat at twice the rate: the down stroke's end
  float z = engine::QuatToEuler(left.GetTransform().LocalRotation()).z;
  EXPECT_NEAR(z, 22, 1.5f);
}

// A template may list the animation components before the movement coordinator, which adds auto-climb's input
// decorator only when it is created itself: the climb pose must still follow auto-climb.
TEST_F(CharacterAnimationTest, AutoClimbMovesTheClimbPoseWhenTheDecoratorCameAfterTheIntegrator) {
  // The fixture's player goes and a new one takes its place, so the pointers used below are
  // assigned again. controller and states are not: they still point into the old player and must
  // not be used in this test.
  runtime->DestroyImmediate(*player);
  player = &Active().CreateObject("Player");
  player->SetTag("Player");
  player->SetActive(false);
  player->GetTransform().SetPosition({0, 0.05f, 0});
  player->AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
  input = &player->AddComponent<ScriptedInput>();
  motor = &player->AddComponent<CharacterMotor>();
  motor->groundCheckDistance = 6;
  climb = &player->AddComponent<ClimbController>();
  player->AddComponent<VanterCharacter>()._type = Vanter_Character_Type::Player;
  engine::SceneObject& model = engine::ContentLoader::Instantiate("templates/characters/climber_rig.yaml", player);
  animator = &player->AddComponent<engine::Animator>();
  animator->SetRoot(engine::Ref<engine::SceneObject>(&model));
  animator->SetController(engine::AnimatorController::Load("animations/controllers/climber"));
  player->AddComponent<CharacterAnimationController>();
  player->AddComponent<CharacterAnimationStateMachine>();
  integrator = &player->AddComponent<CharacterAnimationIntegrator>();
  // Added last on purpose: the integrator is already there when the movement coordinator brings in
  // the input decorator.
  movement = &player->AddComponent<PlayerMovement>();
  player->SetActive(true);
  Frames(10);
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  // The scripted stick is back at zero, so it cannot be what moves the climb pose below.
  input->move = {0, 0};
  // Never added here by hand: one of the components above brings it along, so a null would mean
  // that setup has changed.
  auto* autoClimb = player->GetComponent<AutoClimbController>();
  ASSERT_NE(autoClimb, nullptr);
  autoClimb->StartAutoClimbWithFreeUse();
  Frames(30);
  EXPECT_GT(integrator->GetSmoothedValues().z, 0.1f);
}

}  // namespace game::test
