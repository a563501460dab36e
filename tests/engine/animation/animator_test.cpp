/*
 * Drives the animator with small clips and a two-layer controller written as YAML into the test's
 * content folder, then reads back poses, state info and events. The clips hold constant or linear
 * values, so each expected blend can be worked out by hand. Frame counts stand for time at 60
 * frames a second: 15 frames are 0.25 s. Most tests go through PlayBase, which silences the second
 * layer so that the arm shows the base layer alone.
 */
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/tween/alpha_target.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine::test {

namespace {
// Arm pitch 10 with position y 1 (HoldA), arm pitch 50 (HoldB), a linear 0..80 swing over one second with an
// event at its middle, and a leg lift for the second layer.
constexpr const char* kHoldA =
    "length: 1\ntracks:\n  - {path: Arm, rotation: [[0, 10, 0, 0]], position: [[0, 0, 1, 0]]}\n";
constexpr const char* kHoldB = "length: 1\ntracks:\n  - {path: Arm, rotation: [[0, 50, 0, 0]]}\n";
// The pitch climbs 160 degrees a second up to the middle, so 0.25 s reads 40 and 0.5 s reads 80,
// the moment the event is due.
constexpr const char* kSwing =
    "length: 1\nloop: true\ntracks:\n"
    "  - {path: Arm, interpolation: linear, rotation: [[0, 0, 0, 0], [0.5, 80, 0, 0], [1, 0, 0, 0]]}\n"
    "events:\n  - {time: 0.5, function: Mid, text: half, number: 2}\n";
// Keys the arm, which the base layer also moves, and the leg, which no base clip touches, so both
// kinds of layer blending can be checked.
constexpr const char* kLift =
    "length: 1\ntracks:\n  - {path: Leg, rotation: [[0, 40, 0, 0]]}\n  - {path: Arm, rotation: [[0, 60, 0, 0]]}\n";
// Walk lists its motions with the higher threshold first, so the blend has to go by threshold and
// not by list order. Kicked can be entered from any state and has no condition on its way out,
// only an exit time of one full play. Idle is left by Go or by a Speed above 0.01, so a test that
// sets neither stays there.
constexpr const char* kController = R"(
parameters:
  - {name: Speed, type: float}
  - {name: Go, type: bool}
  - {name: Kick, type: trigger}
  - {name: Rate, type: float, defaultFloat: 1}
  - {name: Count, type: int, defaultInt: 3}
layers:
  - name: Base
    defaultState: Idle
    states:
      - {name: Idle, clip: animations/hold_a}
      - name: Walk
        blendParameter: Speed
        motions: [{clip: animations/hold_b, threshold: 1}, {clip: animations/hold_a, threshold: 0}]
      - {name: Swing, clip: animations/swing, speedParameter: Rate}
      - {name: Kicked, clip: animations/hold_b}
    transitions:
      - {from: Any, to: Kicked, duration: 0, conditions: [{parameter: Kick, mode: if}]}
      - {from: Idle, to: Swing, duration: 0.5, conditions: [{parameter: Go, mode: if}]}
      - {from: Idle, to: Walk, duration: 0, conditions: [{parameter: Speed, mode: greater, threshold: 0.01}]}
      - {from: Kicked, to: Idle, duration: 0, exitTime: 1}
  - name: Upper
    weight: 0.5
    states:
      - {name: Lift, clip: animations/lift}
)";
}  // namespace

/// Something fadable, like an interface image.
class FadeProbe : public Component, public ITweenAlphaTarget {
 public:
  float TweenAlpha() const override { return alpha; }
  // Stores the value unchanged, so a test reads exactly what the animator wrote.
  void SetTweenAlpha(float value) override { alpha = value; }
  float alpha = 1;
};
VANTER_TYPE(engine::test::FadeProbe, "Test.FadeProbe", engine::Component);

class AnimatorTest : public AnimationTest {
 protected:
  // The base SetUp has to run first, because it creates the animations folder these files go into.
  // The controller names the clips by path, so they are all written before a test loads it.
  void SetUp() override {
    AnimationTest::SetUp();
    Write("animations/hold_a.yaml", kHoldA);
    Write("animations/hold_b.yaml", kHoldB);
    Write("animations/swing.yaml", kSwing);
    Write("animations/lift.yaml", kLift);
    Write("animations/base.yaml", kController);
  }
  /// The base layer alone (the second layer would pull the arm toward 60).
  Animator& PlayBase() {
    Animator& a = Play("base");
    a.SetLayerWeight(1, 0);
    return a;
  }
};

// A name and its hash reach the same parameter: Speed is written by hash and read by name, Count
// is read by hash. A trigger reads back through GetBool.
TEST_F(AnimatorTest, ParametersByHashReadBackAndIgnoreUnknownNamesAndKinds) {
  Animator& a = PlayBase();
  EXPECT_FLOAT_EQ(a.GetFloat("Rate"), 1);  // authored default
  EXPECT_EQ(a.GetInteger(Animator::StringToHash("Count")), 3);
  a.SetFloat(Animator::StringToHash("Speed"), 0.25f);
  a.SetBool("Go", true);
  a.SetTrigger("Kick");
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
  EXPECT_TRUE(a.GetBool("Go"));
  EXPECT_TRUE(a.GetBool("Kick"));
  a.ResetTrigger(Animator::StringToHash("Kick"));
  EXPECT_FALSE(a.GetBool("Kick"));

  // None of these three writes may land: Missing is not declared, Speed is a float and Go is a
  // bool. The earlier 0.25 and true must survive, and the mismatches must not log an error.
  a.SetFloat("Missing", 4);
  a.SetBool("Speed", true);  // wrong kind
  a.SetFloat("Go", 2);
  EXPECT_FALSE(a.HasParameter(Animator::StringToHash("Missing")));
  EXPECT_FLOAT_EQ(a.GetFloat("Missing"), 0);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
  EXPECT_TRUE(a.GetBool("Go"));
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AnimatorTest, ConditionCrossFadesOverItsDurationAndReportsTheTransition) {
  Animator& a = PlayBase();
  Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(Pitch(*arm), 10, 1e-3);
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 1, 1e-5);

  a.SetBool("Go", true);
  Frames(15);  // a quarter second into a half-second fade; Swing is at 0.25 s, i.e. 40 degrees
  // While the fade runs, the state info already describes the state being entered, not the one
  // fading out.
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Swing"));
  EXPECT_EQ(info.nameHash, Animator::StringToHash("Swing"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Swing"));
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_NEAR(Pitch(*arm), 0.5f * 10 + 0.5f * 40, 0.5f);
  // Swing has no position track: the fading-out share keeps the key, the rest returns to the rest pose (0).
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 0.5f, 0.02f);

  // Thirty frames in all complete the half-second fade and bring Swing to its peak of 80. Idle no
  // longer has a share, so the height falls the whole way to rest.
  Frames(15);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
  EXPECT_NEAR(Pitch(*arm), 80, 0.5f);
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 0, 1e-5);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturns) {
  Animator& a = PlayBase();
  a.SetTrigger("Kick");
  Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Kicked"));
  EXPECT_FALSE(a.GetBool("Kick"));  // consumed by the transition
  EXPECT_NEAR(Pitch(*arm), 50, 1e-3);
  // Runs just past the one-second clip, so the exit time is reached. Go and Speed are still unset,
  // which keeps Idle from moving on at once.
  Frames(61);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(Pitch(*arm), 10, 1e-3);
}

TEST_F(AnimatorTest, BlendWeighsItsChildrenByTheParameter) {
  Animator& a = PlayBase();
  // The pitch runs from 10 at speed 0 to 50 at speed 1: 0.02 gives 10 + 0.02 * 40 = 10.8, and 3 is
  // held at the top threshold. The first speed is already above 0.01, so the single frame both
  // enters Walk and blends it.
  const struct {
    float speed;
    float pitch;
  } cases[] = {{0.02f, 10.8f}, {0.5f, 30}, {1, 50}, {3, 50}};
  for (const auto& c : cases) {
    a.SetFloat("Speed", c.speed);
    Frames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(Pitch(*arm), c.pitch, 0.05f) << "speed " << c.speed;
  }
}

TEST_F(AnimatorTest, RateParameterScalesPlaybackAndAnimatorSpeedZeroFreezes) {
  Animator& a = PlayBase();
  a.Play("Swing");
  a.SetFloat("Rate", 2);
  Frames(15);  // 0.25 s at twice the rate
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speed, 2);

  // A rate of zero holds the state where it is, so the normalized time must still be 0.5.
  a.SetFloat("Rate", 0);
  Frames(10);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);

  // The rate goes back to 1 first, so that only the animator's own speed can be what stops
  // playback here.
  a.SetFloat("Rate", 1);
  a.speed = 0;
  a.SetTrigger("Kick");  // not even a transition runs while frozen
  Frames(10);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  EXPECT_NEAR(Pitch(*arm), 80, 0.5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileGameTimeStands) {
  Animator& a = PlayBase();
  a.Play("Swing");
  // Frames still run, but each adds no game time, so the first check must find Swing at its start.
  // After the switch to unscaled time the same 15 frames advance it by 0.25 s.
  runtime->GetTime().timeScale = 0;
  Frames(15);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6);
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  Frames(15);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-3);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerCrossingWithTheirText) {
  Animator& a = PlayBase();
  a.Play("Swing");
  std::vector<std::string> seen;
  a.onAnimationEvent.Add([&](const AnimationEvent& e) {
    seen.push_back(std::string(e.function) + ":" + std::string(e.text) + ":" + std::to_string(int(e.number)));
  });
  // The event is due at 0.5 s: 29 frames end at about 0.483 s and 31 at about 0.517 s, one on each
  // side of it.
  Frames(29);
  EXPECT_TRUE(seen.empty());
  Frames(2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "Mid:half:2");
  Frames(58);  // just short of 1.5 s
  EXPECT_EQ(seen.size(), 1u);
  Frames(2);
  EXPECT_EQ(seen.size(), 2u);
  // A long frame crosses the event of every loop it spans (up to two), a frozen one none.
  a.SetFloat("Rate", 2);
  runtime->Frame(0.75);  // capped to 0.1 s by the runtime: 0.2 s of clip, no crossing
  EXPECT_EQ(seen.size(), 2u);
  a.Advance(1.0f);  // two plays: 1.9 -> 3.9 crosses 2.5 and 3.5
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AnimatorTest, SecondLayerOverridesOnlyWhatItsClipsMoveByItsWeight) {
  Animator& a = Play("base");
  Frames(1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
  EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
  EXPECT_NEAR(Pitch(*arm), 35, 0.05f);                          // halfway from 10 to 60
  EXPECT_NEAR(Pitch(*leg), 20, 0.05f);                          // halfway from rest to 40
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 1, 1e-5);  // the layer keys no position
  // At full weight the arm reads the layer's own 60 and not 10 + 60, so the layer replaces the
  // base pose instead of adding to it.
  a.SetLayerWeight(1, 1);
  Frames(1);
  EXPECT_NEAR(Pitch(*arm), 60, 0.05f);
}

TEST_F(AnimatorTest, RebindAfterAModelSwapKeepsParametersAndState) {
  Animator& a = PlayBase();
  a.SetFloat("Speed", 0.5f);
  Frames(2);
  ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a.SetBool("Go", true);  // Walk has no transition on it
  // The fixture's arm pointer is dead from here on, so the rest of the test uses the new object.
  // That object needs the same name under the same parent, because the clips find their target by
  // the path Arm.
  runtime->DestroyImmediate(*arm);
  SceneObject& fresh = Active().CreateObject("Arm");
  fresh.SetParent(root, false);
  a.Rebind();
  Frames(1);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(a.GetBool("Go"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Speed 0.5 puts Walk halfway between 10 and 50, which shows that the kept value drives the new
  // object.
  EXPECT_NEAR(Pitch(fresh), 30, 0.05f);

  // A new controller keeps the values of parameters it shares by name and kind.
  Write("animations/other.yaml",
        "parameters: [{name: Speed, type: float}, {name: Go, type: float, defaultFloat: 7}]\n"
        "layers: [{name: Base, states: [{name: Only, clip: animations/hold_b}]}]\n");
  // Speed is a float in both controllers and keeps 0.5. Go changes from bool to float, so its old
  // value is dropped for the authored default of 7.
  a.SetController(AnimatorController::Load("animations/other"));
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
  EXPECT_FLOAT_EQ(a.GetFloat("Go"), 7);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Only"));
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAndListsItsClips) {
  Animator& a = PlayBase();
  a.Play("Swing", 0, 0.25f);
  Frames(1);
  float pose = Pitch(*arm);
  a.SetEnabled(false);
  // Disabling takes the animator off the system's list, so the 20 frames below cannot move the
  // arm.
  EXPECT_EQ(AnimationSystem::Find()->Count(), 0u);
  Frames(20);
  EXPECT_FLOAT_EQ(Pitch(*arm), pose);
  EXPECT_FALSE(a.Play("Nowhere"));
  // The lookup takes the clip's file name, swing, not the state name Swing.
  EXPECT_FLOAT_EQ(a.GetClipLength("swing"), 1);
  // Four distinct clips over both layers: hold_a and hold_b are each used by two states but
  // counted once.
  EXPECT_EQ(a.Clips().size(), 4u);
}

TEST_F(AnimatorTest, BadControllersAreRefusedNamingTheProblem) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"layers: [{name: B, states: [{name: S, clip: animations/hold_a}], transitions: [{from: S, to: T, "
       "conditions: [{parameter: P}]}]}]\nparameters: [{name: P, type: bool}]\n",
       "no state \"T\""},
      {"layers: [{name: B, states: [{name: S, clip: animations/hold_a}], transitions: [{from: Any, to: S, "
       "conditions: [{parameter: Q}]}]}]\n",
       "no parameter \"Q\""},
      {"layers: [{name: B, states: [{name: S, clip: animations/nothing}]}]\n", "no Engine.AnimationClip"},
      {"layers: [{name: B, states: [{name: S, clip: animations/hold_a}], transitions: [{from: Any, to: S}]}]\n",
       "needs conditions or an exit time"},
  };
  // Entries pile up over the cases, but each case expects a different message, so one left from an
  // earlier case cannot satisfy a later check.
  std::vector<std::string> errors;
  int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Error) errors.emplace_back(m);
  });
  int i = 0;
  for (const auto& c : cases) {
    std::string name = "animations/bad" + std::to_string(i++);
    Write(name + ".yaml", c.text);
    EXPECT_FALSE(AnimatorController::Load(name)) << c.text;
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(c.message), std::string::npos) << errors.back();
  }
  Log::RemoveSink(sink);
}

TEST_F(AnimatorTest, AlphaTracksFadeAnInterfaceElementAndHoldTheirEnd) {
  Write("animations/fade.yaml",
        "length: 1\nloop: false\ntracks:\n  - {path: Arm, interpolation: linear, alpha: [[0, 1], [1, 0]]}\n");
  Write("animations/fader.yaml", "layers: [{name: Base, states: [{name: Out, clip: animations/fade}]}]\n");
  // The probe sits on Arm, the object the alpha track's path names.
  FadeProbe& probe = arm->AddComponent<FadeProbe>();
  Animator& a = Play("fader");
  Frames(30);
  EXPECT_NEAR(probe.alpha, 0.5f, 0.02f);
  // By now 1.5 s have passed in a one-second clip. A looping clip would be back at 0.5, so an
  // alpha of 0 shows that the end is held.
  Frames(60);
  EXPECT_FLOAT_EQ(probe.alpha, 0);
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).loop);
}

}  // namespace engine::test
