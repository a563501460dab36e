// Sequences: placement, callbacks across long frames, loops, backwards play, nesting and re-entrant callbacks.

#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {

TEST_F(TweenTest, AppendGoesAfterTheLongestContentAndJoinFollowsTheLastItem) {
  float a = 0, b = 0, c = 0;
  // The tweens from make keep the default phase, yet Step moves them: once in a sequence, a child
  // follows the sequence's clock.
  auto make = [](float& v, float d) {
    return tween::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, d).SetEase(Ease::Linear);
  };
  Sequence s = ManualSequence();
  s.Append(make(a, 1));
  s.Insert(0, make(b, 3));  // longer than everything appended so far
  s.Join(make(c, 1));       // joins the inserted tween: starts at 0
  s.Append(ToX(1, 1));      // after the longest: at 3
  // a covers 0 to 1, b 0 to 3, c 0 to 1 and the last tween 3 to 4.
  EXPECT_FLOAT_EQ(s.Duration(), 4);
  Step(0.5f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Step(3);  // 3.5
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, IntervalsLoopsAndDelaysCountInTheLength) {
  Sequence s = ManualSequence();
  s.AppendInterval(0.5f);
  s.Append(ToX(1, 0.25f).SetLoops(2, LoopType::Yoyo));  // the dip: twice its duration
  s.Append(ToX(1, 1).SetDelay(0.5f));
  // 0.5 for the interval, 2 * 0.25 for the loops and 0.5 + 1 for the delayed tween make 2.5.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
}

TEST_F(TweenTest, OneLongFrameFiresEveryCrossedCallbackInOrder) {
  Sequence s = ManualSequence();
  s.AppendCallback(Note("0"));
  s.Append(ToX(1, 1).OnStart(Note("a.start")).OnComplete(Note("a.complete")));
  s.AppendCallback(Note("1"));
  s.Insert(0.5f, ToX(2, 0.25f).OnComplete(Note("b.complete")));  // ends at 0.75, before "1"
  s.InsertCallback(0.6f, Note("0.6"));
  s.OnComplete(Note("done"));
  // One step past the whole 1 s timeline must replay events by their time, not by the order in
  // which they were added: 0, 0.6, 0.75, 1. Completion of the sequence comes after its last
  // callback.
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "a.start", "0.6", "b.complete", "a.complete", "1", "done"}));
}

TEST_F(TweenTest, LaterStepsReadTheirStartWhenTheyBegin) {
  Sequence s = ManualSequence();
  s.Append(ToX(10, 1));
  s.Append(ToX(20, 1));  // starts from 10, the first step's end
  // Half of the way from 10 to 20. Had the start been read at building time, when x was 0, the
  // result would be 10.
  Step(1.5f);
  EXPECT_FLOAT_EQ(x, 15);
}

TEST_F(TweenTest, CallbacksAtZeroFireOnEveryLoopAndRestart) {
  int zero = 0;
  Sequence s = ManualSequence().SetLoops(3).SetAutoKill(false);
  s.InsertCallback(0, [&] { ++zero; });
  s.Append(ToX(1, 1));
  Step(0);
  EXPECT_EQ(zero, 1);
  // Crosses the starts of the second and third loop, which gives 1 + 2 = 3; the loops end at 3 s,
  // so the remaining 0.5 s adds nothing.
  Step(3.5f);
  EXPECT_EQ(zero, 3);
  EXPECT_TRUE(s.IsComplete());
  s.Restart();
  Step(0.1f);
  EXPECT_EQ(zero, 4);
}

TEST_F(TweenTest, EmptyAndZeroLengthSequencesCompleteAndRewind) {
  for (bool empty : {true, false}) {
    log.clear();
    Sequence s = ManualSequence().SetAutoKill(false).OnComplete(Note("complete")).OnRewind(Note("rewind"));
    if (!empty) s.Append(ToX(3, 0));
    Step(0.1f);
    EXPECT_TRUE(s.IsComplete());
    if (!empty) EXPECT_EQ(x, 3);
    // With no length, both ends lie at the same time, so only the direction of play tells
    // completing from rewinding.
    s.PlayBackwards();
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "rewind"})) << (empty ? "empty" : "zero length");
    if (!empty) EXPECT_EQ(x, 0);
    s.Kill();
  }
}

TEST_F(TweenTest, GoingBackwardsRestoresChildrenInReverseOrder) {
  float y = 0;
  Sequence s = ManualSequence().SetAutoKill(false);
  s.Append(ToX(1, 1).OnRewind(Note("first")));
  s.Append(tween::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 1, 1)
               .SetEase(Ease::Linear)
               .OnRewind(Note("second")));
  Step(2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  s.PlayBackwards();
  // Back at 1.5 of 2 s: the second tween is half undone and the first is not touched yet.
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(x, 1);
  Step(5);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST_F(TweenTest, RewindAndRestartRestoreStartValues) {
  Sequence s = ManualSequence().SetAutoKill(false).OnRewind(Note("rewind"));
  s.Append(ToX(10, 1));
  Step(0.5f);
  // Restart puts x back to its start without the rewind callback; Rewind further down does call it
  // and leaves the sequence paused.
  s.Restart();
  EXPECT_EQ(x, 0);
  EXPECT_TRUE(log.empty());
  Step(0.5f);
  s.Rewind();
  EXPECT_EQ(x, 0);
  EXPECT_EQ(log, std::vector<std::string>{"rewind"});
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenTest, SequencesNestAndKeepTheirOwnLinearEase) {
  Sequence inner = tween::NewSequence();
  inner.AppendInterval(1).Append(ToX(10, 1));
  Sequence outer = ManualSequence();
  outer.AppendInterval(1).Append(inner);
  EXPECT_FLOAT_EQ(outer.Duration(), 3);
  Step(2.5f);
  // 2.5 s outer is 1.5 s inner, half way through the tween. If the nested sequence took the
  // default out-quad ease, x would be 8.75 here.
  EXPECT_FLOAT_EQ(x, 5);
  Step(1);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(outer.IsAlive());
}

TEST_F(TweenTest, MissingOrUnusableTweensAreIgnored) {
  Tween dead = ToX(1, 1);
  dead.Kill();
  Sequence s = ManualSequence();
  s.Append(dead).Append(Tween()).Join(Tween()).Insert(2, dead);
  Sequence nested = ManualSequence();
  nested.Append(s);
  s.Append(nested);  // s is nested now: no cycle, no change
  EXPECT_EQ(s.Duration(), 0);
  Step(0.1f);
  EXPECT_FALSE(nested.IsAlive());
}

TEST_F(TweenTest, ACallbackMayKillItsSequenceOrStartTheNext) {
  Sequence first = ManualSequence();
  Sequence next;
  first.AppendCallback([&] {
    // Killing from inside the callback must stop the rest of this step too: the tween to -100 does
    // not start and complete is not noted. The new sequence only advances from the following step.
    first.Kill();
    next = ManualSequence();
    next.Append(ToX(5, 1));
  });
  first.Append(ToX(-100, 1));
  first.OnComplete(Note("complete"));
  Step(0.5f);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(x, 0);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndSkipsInnerCallbacksUnlessAsked) {
  for (bool withCallbacks : {false, true}) {
    log.clear();
    Sequence s = ManualSequence().OnComplete(Note("complete"));
    s.Append(ToX(4, 1)).AppendCallback(Note("inner"));
    s.Complete(withCallbacks);
    EXPECT_EQ(x, 4);
    std::vector<std::string> expected =
        withCallbacks ? std::vector<std::string>{"inner", "complete"} : std::vector<std::string>{"complete"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(s.IsAlive());
  }
}

TEST_F(TweenTest, ChildWhoseTargetDiesIsSkippedSilently) {
  SceneObject& object = Active().CreateObject("child");
  Sequence s = tween::NewSequence();
  s.Append(tween::MoveX(object.GetTransform(), 5, 1).OnComplete(Note("moved")));
  s.Append(ToX(1, 1).SetUpdate(UpdatePhase::Normal));
  s.OnComplete(Note("done"));
  Frames(6);
  runtime->Destroy(object);
  // Long enough for the whole 2 s sequence; "moved" must stay out of the log although the dead
  // child's place on the timeline has passed.
  Frames(150);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FLOAT_EQ(x, 1);
}

}  // namespace engine::test

namespace engine::test {

TEST_F(TweenTest, ChildrenOnAwkwardTimesStillComplete) {
  // 0.1 + 0.2 - 0.1 is not 0.2 in floats; every child must still reach its end and complete.
  int completions = 0;
  Sequence s = ManualSequence();
  s.AppendInterval(0.1f);
  for (int i = 0; i < 7; ++i) s.Append(ToX(static_cast<float>(i), 0.2f + 0.01f * i).OnComplete([&] { ++completions; }));
  Step(0.0f);
  for (int i = 0; i < 200; ++i) Step(1.0f / 60);
  // The lengths add up to 0.1 + 7 * 0.2 + 0.21 = 1.71 s, and 200 steps cover 3.33 s.
  EXPECT_EQ(completions, 7);
  EXPECT_EQ(x, 6);
}

}  // namespace engine::test

namespace engine::test {

TEST_F(TweenTest, YoyoSequencePlaysItsTimelineBackOnOddLoops) {
  Sequence s = ManualSequence().SetLoops(2, LoopType::Yoyo).OnComplete(Note("complete"));
  s.Append(ToX(10, 1));
  s.AppendCallback(Note("end"));
  Step(1.5f);
  // 1 s forwards and 0.5 s back. The "end" callback sits at the turning point and must fire once,
  // not again on the way back.
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(log, std::vector<std::string>{"end"});
  Step(0.5f);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(TweenTest, RestartLoopsRestoreNestedChildrenEachLoop) {
  float y = 0;
  Sequence inner = tween::NewSequence();
  inner.Append(tween::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 1, 1).SetEase(Ease::Linear));
  Sequence outer = ManualSequence().SetLoops(3);
  outer.Append(ToX(2, 1)).Append(inner);
  Step(2.5f);  // second loop, half way through the first step: the inner child is back at its start
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  Step(1);
  // 3.5 s in total is 1.5 s into the second loop, so x has finished its part and y is half way.
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(10);
  EXPECT_EQ(y, 1);
  EXPECT_FALSE(outer.IsAlive());
}

}  // namespace engine::test
