/*
 * Steps timers by hand with fixed ticks and compares their time, state and callback counts. A
 * timer is idle until Start, which rewinds it and raises the start event. Tick moves it while it
 * runs, and the stop event follows when it is stopped or a countdown runs out. The last test needs
 * a live engine, since FpsUnlock writes to the runtime's time settings.
 */
#include "framework/core/timer.h"

#include <gtest/gtest.h>

#include "framework/core/fps_unlock.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

struct Counts {
  int starts = 0;
  int stops = 0;
};

class TimerTest : public ::testing::Test {
 protected:
  void Count(Timer& timer) {
    // The callbacks hold a pointer to the fixture. The timers are locals of the test body and are
    // gone before it.
    timer.OnTimerStart.Add([this] { ++counts.starts; });
    timer.OnTimerStop.Add([this] { ++counts.stops; });
  }
  Counts counts;
};

TEST_F(TimerTest, CountdownStopsOnceOnTheTickThatReachesZero) {
  CountdownTimer timer(1.0f);
  Count(timer);
  EXPECT_FALSE(timer.IsRunning());
  // The duration is not copied into Time until Start, so an idle countdown reads 0.
  EXPECT_EQ(timer.Time, 0.0f);
  timer.Tick(0.4f);  // idle: nothing
  EXPECT_EQ(timer.Time, 0.0f);

  timer.Start();
  EXPECT_EQ(counts.starts, 1);
  timer.Tick(0.4f);
  timer.Tick(0.4f);
  EXPECT_TRUE(timer.IsRunning());
  // Progress is the share that remains: (1 - 0.8) / 1 = 0.2.
  EXPECT_NEAR(timer.Progress(), 0.2f, 1e-6f);
  timer.Tick(0.4f);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_TRUE(timer.IsFinished());
  EXPECT_NEAR(timer.Time, -0.2f, 1e-6f);  // not clamped
  // The countdown stopped itself on the tick before, so this one neither moves the time nor raises
  // a second stop.
  timer.Tick(0.4f);
  EXPECT_NEAR(timer.Time, -0.2f, 1e-6f);
  EXPECT_EQ(counts.stops, 1);
}

TEST_F(TimerTest, CountdownEndingExactlyAtZeroStops) {
  CountdownTimer timer(1.0f);
  Count(timer);
  timer.Start();
  // Halves are exact in binary, so the time lands on 0 itself and shows that reaching zero is
  // enough, without going below it.
  timer.Tick(0.5f);
  timer.Tick(0.5f);
  EXPECT_EQ(timer.Time, 0.0f);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(counts.stops, 1);
}

TEST_F(TimerTest, StartRewindsPauseKeepsResetRewindsWithoutStarting) {
  CountdownTimer timer(3.0f);
  Count(timer);
  timer.Start();
  timer.Tick(1.0f);
  timer.Start();  // running: only rewinds
  EXPECT_EQ(timer.Time, 3.0f);
  EXPECT_EQ(counts.starts, 1);

  timer.Tick(1.0f);
  timer.Pause();
  timer.Tick(1.0f);
  EXPECT_EQ(timer.Time, 2.0f);
  timer.Resume();
  timer.Tick(0.5f);
  EXPECT_EQ(timer.Time, 1.5f);
  // Pause and Resume raise neither event.
  EXPECT_EQ(counts.starts, 1);
  EXPECT_EQ(counts.stops, 0);

  // 1.5 - 2 = -0.5 ends the countdown and raises the single stop counted below.
  timer.Tick(2.0f);  // finished and stopped
  timer.Reset();
  EXPECT_EQ(timer.Time, 3.0f);
  EXPECT_FALSE(timer.IsFinished());
  EXPECT_FALSE(timer.IsRunning());
  timer.Stop();  // not running: no callback
  EXPECT_EQ(counts.stops, 1);

  // A value given to Reset replaces the starting time, so the next Start begins at 10 and not at
  // 3.
  timer.Reset(10.0f);
  timer.Start();
  EXPECT_EQ(timer.Time, 10.0f);
}

TEST_F(TimerTest, StopwatchCountsOnlyWhileRunning) {
  StopwatchTimer watch;
  Count(watch);
  watch.Tick(1.0f);
  EXPECT_EQ(watch.GetTime(), 0.0f);
  watch.Start();
  watch.Tick(1.5f);
  watch.Pause();
  watch.Tick(1.0f);
  EXPECT_EQ(watch.GetTime(), 1.5f);
  EXPECT_EQ(watch.Progress(), 0.0f);  // no starting time to compare with
  watch.Resume();
  watch.Tick(0.5f);
  EXPECT_EQ(watch.GetTime(), 2.0f);
  watch.Stop();
  // After Stop this is a new start with its own event, whereas Resume went on from the time
  // already counted.
  watch.Start();  // restarts from 0
  EXPECT_EQ(watch.GetTime(), 0.0f);
  EXPECT_EQ(counts.starts, 2);
  EXPECT_EQ(counts.stops, 1);
  watch.Tick(0.25f);
  watch.Reset();
  EXPECT_EQ(watch.GetTime(), 0.0f);
}

class FpsUnlockTest : public engine::test::EngineTest {};

TEST_F(FpsUnlockTest, AppliesItsSettingsBeforeTheFirstFrameOfItsScene) {
  // Values unlike the component's own, so the change to 0 and 60 can be told apart from what was
  // there.
  runtime->GetTime().vSyncCount = 1;
  runtime->GetTime().targetFrameRate = 30;
  auto& unlock = Active().CreateObject("Fps").AddComponent<FpsUnlock>();
  EXPECT_EQ(runtime->GetTime().vSyncCount, 1);  // not before the scene runs
  Frames(1);
  EXPECT_EQ(runtime->GetTime().vSyncCount, 0);
  EXPECT_EQ(runtime->GetTime().targetFrameRate, 60);

  unlock.TargetFPS = 120;
  unlock.VSyncCount = 2;
  // Hands the changed fields to the engine at once, without waiting for another frame.
  unlock.UpdateSettings();
  EXPECT_EQ(runtime->GetTime().vSyncCount, 2);
  EXPECT_EQ(runtime->GetTime().targetFrameRate, 120);
}

}  // namespace
}  // namespace ostrel
