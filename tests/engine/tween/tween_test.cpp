// Single tweens: playing by themselves, start values, loops, controls and callbacks.

#include <cmath>

#include "engine/content/field_codec.h"
#include "engine/math/curve.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {

TEST_F(TweenTest, PlaysFromTheNextUpdateSoItCanBeConfiguredFirst) {
  Tween t = ToX(10, 1);
  EXPECT_TRUE(t.IsPlaying());  // true straight after creation
  EXPECT_EQ(x, 0);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  Step(1);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FALSE(t.IsAlive());  // auto-killed
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // The returned handle is dropped: the tween plays on without it. Out-quad at 0.5 is 1 - 0.5 *
  // 0.5 = 0.75.
  tween::To<float>([this] { return x; }, [this](const float& v) { x = v; }, 1, 1).SetUpdate(UpdatePhase::Manual);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenBuilt) {
  ToX(20, 1).SetDelay(0.5f);
  x = 10;  // changed after building, before the start
  Step(0.25f);
  EXPECT_EQ(x, 10);  // still in the delay
  x = 12;
  // 0.25 + 0.75 s less the 0.5 s delay leaves 0.5 s of play: 12 + (20 - 12) / 2 = 16.
  Step(0.75f);  // half way into the tween, from 12
  EXPECT_FLOAT_EQ(x, 16);
}

TEST_F(TweenTest, ForcedStartShowsAtOnceAndHoldsThroughTheDelay) {
  x = 5;
  ToX(1, 1).From(0.0f).SetDelay(1);
  EXPECT_EQ(x, 0);
  Step(0.5f);
  EXPECT_EQ(x, 0);
  Step(1);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, ZeroLengthTweenAppliesItsEndAndCompletesOnce) {
  int completions = 0;
  ToX(7, 0).OnComplete([&] { ++completions; });
  // Even a step of zero seconds finishes a tween of zero length; auto-kill then keeps the next
  // step from completing it again.
  Step(0);
  EXPECT_EQ(x, 7);
  Step(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsOfEachKind) {
  struct Case {
    int loops;
    LoopType type;
    float time;
    float expected;
    bool alive;
  };
  // Each row takes one single step from 0 to the given time. 0 loops plays like 1, and -1 goes on
  // without end. Yoyo runs every second loop backwards: 1.25 gives 10 - 2.5 = 7.5, and two loops
  // end on 0. Incremental starts each loop where the last one ended: 2.5 gives 20 + 5 = 25.
  const Case cases[] = {
      {0, LoopType::Restart, 0.5f, 5, true},     {0, LoopType::Restart, 1.5f, 10, false},
      {1, LoopType::Restart, 1.5f, 10, false},   {3, LoopType::Restart, 2.25f, 2.5f, true},
      {3, LoopType::Restart, 5, 10, false},      {2, LoopType::Yoyo, 1.25f, 7.5f, true},
      {2, LoopType::Yoyo, 3, 0, false},          {3, LoopType::Incremental, 2.5f, 25, true},
      {3, LoopType::Incremental, 4, 30, false},  {-1, LoopType::Restart, 100.5f, 5, true},
      {-1, LoopType::Yoyo, 101.25f, 7.5f, true},
  };
  for (const Case& c : cases) {
    // The start value is read from x, so it must be 0 again before each tween. The kill at the end
    // of the pass keeps endless tweens from driving x in the next one.
    x = 0;
    Tween t = ToX(10, 1).SetLoops(c.loops, c.type);
    Step(c.time);
    EXPECT_NEAR(x, c.expected, 1e-3) << c.loops << " loops, type " << static_cast<int>(c.type) << " at " << c.time;
    EXPECT_EQ(t.IsAlive(), c.alive) << c.loops << " loops at " << c.time;
    t.Kill();
  }
}

TEST_F(TweenTest, KillNeverCompletesAndDeadHandlesAreHarmless) {
  bool completed = false;
  Tween t = ToX(10, 1).OnComplete([&] { completed = true; });
  Step(0.5f);
  // Killing leaves x where it is: after this, no call on the dead handle may move it from 5,
  // revive the tween or run the callback.
  t.Kill();
  t.Kill();
  t.Complete();
  t.Restart();
  t.Play().Pause().SetLoops(3).OnComplete([] {});
  Step(2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FLOAT_EQ(x, 5);
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.IsAlive());
}

TEST_F(TweenTest, RewindCallbackOnBackwardsArrivalButNotOnRestart) {
  int rewinds = 0;
  // With auto-kill on, the tween would be gone after its first end, and Restart and PlayBackwards
  // would have nothing to act on.
  Tween t = ToX(10, 1).SetAutoKill(false).OnRewind([&] { ++rewinds; });
  Step(1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  Step(0.5f);
  EXPECT_EQ(rewinds, 0);
  EXPECT_FLOAT_EQ(x, 5);
  // Goes on from the current 0.5 s: 0.25 s back is 2.5. The next step reaches the start with time
  // left over, which counts one rewind and stops the tween.
  t.PlayBackwards();
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  Step(1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t.IsPlaying());
  Step(1);
  EXPECT_EQ(rewinds, 1);
}

TEST_F(TweenTest, RestartWaitsTheDelayAgainAndGotoJumps) {
  Tween t = ToX(10, 1).SetAutoKill(false).SetDelay(0.5f);
  Step(1.5f);
  EXPECT_EQ(x, 10);
  t.Restart();
  EXPECT_EQ(x, 0);
  Step(0.5f);
  EXPECT_EQ(x, 0);
  // Goto counts time without the delay: 0.8 s is 8, even though only the delay has passed so far.
  // It also pauses the tween.
  t.Goto(0.8f);
  EXPECT_FLOAT_EQ(x, 8);
  EXPECT_FALSE(t.IsPlaying());
  // false skips the delay, so 0.2 s of stepping is 0.2 s of play.
  t.Restart(false);
  Step(0.2f);
  EXPECT_FLOAT_EQ(x, 2);
}

TEST_F(TweenTest, CallbacksInOrderAndStartOnlyOnce) {
  ToX(1, 1).SetLoops(2).OnStart(Note("start")).OnStepComplete(Note("step")).OnComplete(Note("complete"));
  Step(0.5f);
  Step(0.6f);
  Step(1);
  // The steps end at 0.5, 1.1 and 2.1 s: the second crosses the first loop end, the third crosses
  // the last one, where step comes before complete.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete"}));
}

TEST_F(TweenTest, CallbackMayKillItselfOrCreateTweens) {
  Tween self;
  self = ToX(10, 1).OnUpdate([&] {
    self.Kill();
    ToX(-1, 0);
  });
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FALSE(self.IsAlive());
  Step(0.1f);  // the tween made in the callback runs from the next update
  EXPECT_EQ(x, -1);
}

TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndTheTweensGoOn) {
  ToX(1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
  float y = 0;
  tween::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 1, 1).SetUpdate(UpdatePhase::Manual);
  Step(1);
  EXPECT_EQ(Log::ErrorCount(), 1);
  // y reaching 1 in that same step shows that the exception did not keep the other tween from
  // being updated.
  EXPECT_EQ(y, 1);
  Log::ResetCounts();
}

TEST_F(TweenTest, TargetDeathEndsTheTweenSilently) {
  SceneObject& object = Active().CreateObject("mover");
  bool completed = false;
  Tween t = tween::Move(object.GetTransform(), {10, 0, 0}, 1).OnComplete([&] { completed = true; });
  Frames(6);
  EXPECT_GT(object.GetTransform().Position().x, 0);
  runtime->Destroy(object);
  // Well past the 1 s length, so a tween that outlived its target would have completed by now.
  Frames(120);
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObjectAndKillByObject) {
  SceneObject& object = Active().CreateObject("scaled");
  object.SetActive(false);
  tween::Scale(object.GetTransform(), 2, 0.1f).SetEase(Ease::Linear);
  Frames(12);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2);
  Tween spin = tween::Rotate(object.GetTransform(), {0, 360, 0}, 1, RotateMode::FastBeyond360).SetLoops(-1);
  // The result counts the tweens killed: the finished scale tween is gone already, so only the
  // endless spin is left.
  EXPECT_EQ(tween::Kill(object), 1);  // bound to the transform, found through its object
  EXPECT_FALSE(spin.IsAlive());
}

TEST_F(TweenTest, UpdatePhasesAndTimeScales) {
  float normal = 0, unscaled = 0, late = 0, fixed = 0, fast = 0;
  auto make = [](float& v) {
    // 10 units in 10 s, so each value reads directly as the seconds that its clock has counted.
    return tween::To<float>([&v] { return v; }, [&v](const float& a) { v = a; }, 10, 10).SetEase(Ease::Linear);
  };
  make(normal);
  make(unscaled).SetUpdate(true);
  make(late).SetUpdate(UpdatePhase::Late);
  make(fixed).SetUpdate(UpdatePhase::Fixed);
  make(fast).SetTimeScale(2);
  runtime->GetTime().timeScale = 0.5f;
  // 60 frames are 1 s of real time and 0.5 s of game time. fast runs at double rate on game time:
  // 0.5 * 2 = 1.
  Frames(60);
  EXPECT_NEAR(normal, 0.5f, 1e-3);
  EXPECT_NEAR(unscaled, 1.0f, 1e-3);
  EXPECT_NEAR(late, 0.5f, 1e-3);
  EXPECT_NEAR(fixed, 0.5f, 2.0f / 60);  // whole physics steps
  EXPECT_NEAR(fast, 1.0f, 1e-3);
  runtime->GetTime().timeScale = 0;
  Frames(60);
  EXPECT_NEAR(normal, 0.5f, 1e-3);
  EXPECT_NEAR(unscaled, 2.0f, 1e-3);
}

TEST_F(TweenTest, DelayedCallsInGameAndRealTime) {
  runtime->GetTime().timeScale = 0;
  tween::DelayedCall(0.5f, Note("game"));
  tween::DelayedCall(0.5f, Note("real"), true);
  Frames(60);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  runtime->GetTime().timeScale = 1;
  // Half a second is 30 frames; the extra one leaves room for rounding in the added frame times.
  Frames(31);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenTest, RotationModes) {
  SceneObject& object = Active().CreateObject("spinner");
  Transform& t = object.GetTransform();
  t.SetPosition({1, 2, 3});
  // A full +360 turn is not shortened to nothing: halfway it faces backwards.
  tween::Rotate(t, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetUpdate(UpdatePhase::Manual);
  Step(0.5f);
  EXPECT_NEAR((t.Rotation() * glm::vec3(0, 0, 1)).z, -1, 1e-4);
  Step(0.5f);
  EXPECT_NEAR((t.Rotation() * glm::vec3(0, 0, 1)).z, 1, 1e-4);
  // The fast mode takes the short way: 270 is reached through -90.
  tween::Rotate(t, {0, 270, 0}, 1, RotateMode::Fast).SetEase(Ease::Linear).SetUpdate(UpdatePhase::Manual);
  Step(0.5f);
  glm::vec3 forward = t.Rotation() * glm::vec3(0, 0, 1);
  // The short way ends at -90, so half of it is -45 degrees and forward x is sin(-45) = -0.707.
  // The long way would stand at 135 degrees here, with +0.707.
  EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-4);
  EXPECT_EQ(t.Position(), glm::vec3(1, 2, 3));  // rotation touches no position
}

TEST_F(TweenTest, PathsEndOnTheirLastPoint) {
  SceneObject& object = Active().CreateObject("path");
  Transform& t = object.GetTransform();
  struct Case {
    PathType type;
    std::vector<glm::vec3> points;
    glm::vec3 half;
  };
  const Case cases[] = {
      {PathType::Linear, {{1, 0, 0}, {1, 1, 0}}, {1, 0, 0}},
      {PathType::CatmullRom, {{1, 0, 0}, {2, 0, 0}}, {1, 0, 0}},
      // End (2, 0), controls (0, 2) and (2, 2): symmetric, so the middle of the arc is at x = 1, y = 1.5.
      {PathType::CubicBezier, {{2, 0, 0}, {0, 2, 0}, {2, 2, 0}}, {1, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    // The path starts from the current position, so the object must be back at the origin for each
    // case. The linear path then has two legs of length 1, with its corner at the half.
    t.SetPosition({0, 0, 0});
    tween::Path(t, c.points, 1, c.type).SetEase(Ease::Linear).SetUpdate(UpdatePhase::Manual);
    Step(0.5f);
    EXPECT_NEAR(glm::distance(t.Position(), c.half), 0, 0.05f) << static_cast<int>(c.type);
    Step(0.5f);
    // A Bezier path lists its end point first and its controls after it; the others end on the
    // last point.
    EXPECT_NEAR(glm::distance(t.Position(), c.points[c.type == PathType::CubicBezier ? 0 : c.points.size() - 1]), 0,
                1e-5)
        << static_cast<int>(c.type);
  }
}

// A fade target that is no scene object: the tween reads and writes it only through the interface.
class AlphaProbe : public ITweenAlphaTarget {
 public:
  float TweenAlpha() const override { return alpha; }
  void SetTweenAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

TEST_F(TweenTest, FadeThroughTheAlphaInterfaceAndSnappedAnchors) {
  AlphaProbe probe;
  tween::Fade(probe, 0, 1).SetEase(Ease::Linear).SetUpdate(UpdatePhase::Manual);
  SceneObject& object = Active().CreateObject("anchor");
  glm::vec2 anchored{0, 0};
  tween::AnchorMove(
      object, [&] { return anchored; }, [&](const glm::vec2& v) { anchored = v; }, {10, 3}, 1, true)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdatePhase::Manual);
  Color colour(0, 0, 0, 1);
  tween::ToColor(
      &object, [&] { return colour; }, [&](const Color& c) { colour = c; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdatePhase::Manual);
  Step(0.25f);
  EXPECT_FLOAT_EQ(probe.alpha, 0.75f);
  EXPECT_EQ(anchored, glm::vec2(3, 1));  // 2.5, 0.75 snapped
  EXPECT_EQ(colour, Color(0.25f, 0.125f, 0, 0.75f));
}

}  // namespace engine::test

namespace engine::test {

TEST_F(TweenTest, ForcedScaleStartShowsAtOnce) {
  SceneObject& popup = Active().CreateObject("popup");
  tween::Scale(popup.GetTransform(), 1, 0.3f).From(0);
  EXPECT_EQ(popup.GetTransform().LocalScale(), glm::vec3(0));  // before any update: no flash at full size
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
  // The loop walks the enum by number, so a change to its order or size has to be matched by the
  // bounds here.
  for (int e = 1; e <= 37; ++e) {
    Ease ease = static_cast<Ease>(e);
    if (ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash) {
      EaseSpec three;  // the overshoot is the number of blinks: odd ends on the end value, even on the start
      three.ease = ease;
      three.overshoot = 3;
      EXPECT_NEAR(EaseValue(three, 1), 1, 1e-5) << e;
      EXPECT_NEAR(EaseValue(ease, 1), 0, 1e-5) << e;  // the default overshoot rounds to two blinks
    } else {
      EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5) << e;
      if (ease != Ease::Zero) EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5) << e;
    }
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.75f);  // unset is the default, out-quad
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
  EaseSpec curve;
  curve.ease = Ease::Custom;
  // Two flat keys at times 0 and 2. An ease position of 0.5 is mapped to time 1, the middle, with
  // value 0.5; read at time 0.5 without that mapping, the curve would give about 0.16.
  curve.curve = std::make_shared<Curve>(std::vector<Keyframe>{{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_FLOAT_EQ(EaseValue(curve, 0.5f), 0.5f);  // evaluated over the curve's own length
}

TEST_F(TweenTest, CurveAsEaseOvershootsUnclamped) {
  Curve dip({{0, 0, 0, 0}, {0.3f, -0.2f, 0, 0}, {1, 1, 0, 0}});
  ToX(10, 1).SetEase(dip);
  Step(0.3f);
  // The key at 0.3 holds -0.2, and 0 + 10 * -0.2 = -2: an eased value below 0 is not clamped to
  // the start.
  EXPECT_NEAR(x, -2, 1e-4);
}

TEST_F(TweenTest, TweensOutliveASceneUnloadButNotTheirTargets) {
  Scene& old = Active();
  SceneObject& inOld = old.CreateObject("old");
  SceneObject& kept = old.CreateObject("kept");
  runtime->DontDestroyOnLoad(kept);
  Tween value = tween::To<float>([this] { return x; }, [this](const float& v) { x = v; }, 1, 1);
  Tween bound = tween::MoveX(inOld.GetTransform(), 1, 1);
  tween::MoveX(kept.GetTransform(), 1, 1).SetEase(Ease::Linear);
  Frames(6);
  Scene& fresh = runtime->CreateScene("next");
  runtime->SetActiveScene(fresh);
  runtime->UnloadScene(old);
  Frames(24);
  EXPECT_TRUE(value.IsAlive());
  EXPECT_FALSE(bound.IsAlive());
  // 6 + 24 frames are 0.5 s, so the linear move covered half its way without losing time over the
  // scene change.
  EXPECT_NEAR(kept.GetTransform().Position().x, 0.5f, 1e-4);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(TweenTest, CallbacksMayDestroyDeactivateAndUnloadSafely) {
  SceneObject& burst = Active().CreateObject("burst");
  SceneObject& other = Active().CreateObject("other");
  // Taken now, because Active() would give the new scene once the callback has switched over.
  Scene* old = &Active();
  Tween grow = tween::Scale(burst.GetTransform(), 2, 0.5f).OnUpdate([&] {
    runtime->Destroy(burst);  // the target destroys itself inside its own callback
    other.SetActive(false);
  });
  Sequence s = tween::NewSequence();
  s.Append(tween::MoveY(other.GetTransform(), 3, 0.2f));
  s.AppendCallback([&] {
    runtime->SetActiveScene(runtime->CreateScene("after"));
    runtime->UnloadScene(*old);  // the sequence's own child targets vanish with the scene
  });
  // This child drives x in the fixture, not an object of the unloaded scene, so it can still play
  // after the unload.
  s.Append(ToX(4, 0.2f).SetUpdate(UpdatePhase::Normal));
  Frames(60);
  EXPECT_FALSE(grow.IsAlive());
  EXPECT_FALSE(s.IsAlive());
  EXPECT_EQ(x, 4);  // the rest of the sequence ran
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace engine::test
