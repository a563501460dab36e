/*
 * Steps coroutine tasks through engine frames and checks when they resume and how results,
 * exceptions and cancellation reach whoever waits. A task runs at once up to its first wait; after
 * that the scheduler resumes it as frames pass. Counters and flags passed by pointer record how
 * far a body got, and WaitingCount shows whether ended tasks were really dropped. Tasks end on
 * their own, by token, by handle, with their host behaviour or with the runtime.
 */
#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/tasks/scheduler.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class TaskTest : public EngineTest {};

Task<> CountFrames(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await NextFrame{};
  }
}

Task<int> AddLater(int a, int b) {
  co_await Seconds(0.1);
  co_return a + b;
}

Task<> AwaitSum(int* out) {
  *out = co_await AddLater(2, 3);
}

TEST_F(TaskTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
  int counter = 0;
  CountFrames(&counter, 3).Forget();
  EXPECT_EQ(counter, 1);
  Frames(1);
  EXPECT_EQ(counter, 2);
  Frames(5);
  // The body ticks at the call and in two frames; the next resume only leaves the loop, so the
  // five extra frames add one tick.
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(runtime->Tasks().WaitingCount(), 0u);
}

TEST_F(TaskTest, AwaitsAnotherTaskAndItsResult) {
  int out = 0;
  Task<> t = AwaitSum(&out);
  Frames(3);
  // Three frames of 1/60 s make 0.05 s, short of the 0.1 s wait.
  EXPECT_EQ(out, 0);
  Frames(4);  // 0.1 s of game time has passed
  EXPECT_EQ(out, 5);
  EXPECT_EQ(t.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, GameTimeWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
  struct Flags {
    bool game = false, real = false;
  } flags;
  struct W {
    static Task<> Game(Flags* f) {
      co_await Seconds(0.05);
      f->game = true;
    }
    static Task<> Real(Flags* f) {
      co_await RealSeconds(0.05);
      f->real = true;
    }
  };
  runtime->GetTime().timeScale = 0;
  W::Game(&flags).Forget();
  W::Real(&flags).Forget();
  Frames(10);
  EXPECT_FALSE(flags.game);
  EXPECT_TRUE(flags.real);
}

TEST_F(TaskTest, CancelledTokenThrowsAtTheWaitOnNextUpdate) {
  CancellationSource source;
  struct W {
    static Task<> Run(CancellationToken token, int* stage) {
      try {
        co_await Seconds(10, token);
        *stage = 1;
      } catch (const OperationCanceled&) {
        *stage = 2;
      }
    }
  };
  int stage = 0;
  W::Run(source.Token(), &stage).Forget();
  source.Cancel();
  // Cancel does not resume the task by itself; the exception is thrown inside it on the next
  // update, long before the 10 s are over. Stage 1 would mean that the wait ended normally.
  EXPECT_EQ(stage, 0);
  Frames(1);
  EXPECT_EQ(stage, 2);
}

TEST_F(TaskTest, EveryWaitResumesOnALaterFrameEvenWhenAlreadyDue) {
  struct Case {
    const char* name;
    std::function<Task<>(int*)> run;
  };
  // The lambdas capture nothing and take the counter as a parameter: a coroutine keeps copies of
  // its parameters in its frame, but captures stay in the closure object.
  std::vector<Case> cases = {
      {"zero seconds",
       [](int* s) -> Task<> {
         co_await Seconds(0);
         ++*s;
       }},
      {"zero real seconds",
       [](int* s) -> Task<> {
         co_await RealSeconds(0);
         ++*s;
       }},
      {"condition already true",
       [](int* s) -> Task<> {
         co_await Until([] { return true; });
         ++*s;
       }},
      {"next frame",
       [](int* s) -> Task<> {
         co_await NextFrame{};
         ++*s;
       }},
      {"end of frame",
       [](int* s) -> Task<> {
         co_await EndOfFrame{};
         ++*s;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int stage = 0;
    c.run(&stage).Forget();
    EXPECT_EQ(stage, 0);
    Frames(1);
    EXPECT_EQ(stage, 1);
  }
}

TEST_F(TaskTest, ATaskGoesOnWhileItsObjectIsInactiveAndItsTokenEndsWithTheObject) {
  SceneObject& o = Active().CreateObject("Owner");
  struct W {
    static Task<> Run(CancellationToken token, int* ticks) {
      while (true) {
        co_await NextFrame{token};
        ++*ticks;
      }
    }
  };
  int ticks = 0;
  Task<> t = W::Run(CancellationToken::ForObject(o), &ticks);
  o.SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 2);
  runtime->Destroy(o);
  Frames(2);
  EXPECT_EQ(t.Status(), TaskStatus::Canceled);
  // Destruction waits for the end of the frame, so the task may tick once more after Destroy: 2 +
  // 1 = 3 at most.
  EXPECT_LE(ticks, 3);
}

Task<> Forever(int* ticks) {
  while (true) {
    // Ticks before waiting, so StartRoutine itself already accounts for the first tick.
    ++*ticks;
    co_await NextFrame{};
  }
}

class Host : public Behaviour {};
VANTER_TYPE(engine::test::Host, "Test.Host", engine::Behaviour);

TEST_F(TaskTest, RoutinesDieWithTheirHostAndStopByHandle) {
  SceneObject& o = Active().CreateObject("Host");
  Host& host = o.AddComponent<Host>();
  int a = 0, b = 0;
  RoutineHandle ha = host.StartRoutine(Forever(&a));
  host.StartRoutine(Forever(&b));
  Frames(2);
  host.StopRoutine(ha);
  Frames(2);
  // a has 1 tick from its start and 2 from the frames before it is stopped; b gets 1 + 4 = 5 and
  // stands still once its host is disabled.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  host.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(runtime->Tasks().WaitingCount(), 0u);
}

Task<> OneFrame(int* ticks) {
  ++*ticks;
  co_await NextFrame{};
  ++*ticks;
}

TEST_F(TaskTest, RoutinesStartedAfterOthersFinishedStillStopWithTheirHost) {
  SceneObject& o = Active().CreateObject("Host");
  Host& host = o.AddComponent<Host>();
  int a = 0, b = 0, c = 0, d = 0;
  host.StartRoutine(OneFrame(&a));
  host.StartRoutine(Forever(&b));
  host.StartRoutine(OneFrame(&c));
  Frames(2);
  RoutineHandle hd = host.StartRoutine(Forever(&d));  // the finished ones leave the host's list here
  EXPECT_EQ(host.StartRoutine(Forever(&d)).IsRunning(), true);
  EXPECT_TRUE(hd.IsRunning());
  host.SetEnabled(false);
  // Both Forever(&d) routines count into d, so one survivor of either would be enough to move it
  // past this value.
  const int bStopped = b, dStopped = d;
  Frames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(b, bStopped);
  EXPECT_EQ(d, dStopped);
  EXPECT_FALSE(hd.IsRunning());
  EXPECT_EQ(runtime->Tasks().WaitingCount(), 0u);
}

Task<> Child(int* done) {
  co_await Seconds(0.1);
  *done = 1;
}
Task<> Parent(int* done, int* after) {
  co_await Child(done);
  *after = 1;
}

TEST_F(TaskTest, NestedRoutineOutlivesItsStoppedWaiter) {
  SceneObject& o = Active().CreateObject("Host");
  Host& host = o.AddComponent<Host>();
  int done = 0, after = 0;
  host.StartRoutine(Parent(&done, &after));
  Frames(1);
  // Ends Parent at its wait for Child, but Child runs on by itself: done is set after 0.1 s, while
  // after stays 0.
  runtime->Destroy(o);
  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, FailureOfAnUnobservedTaskIsLogged) {
  struct W {
    static Task<> Fail() {
      co_await NextFrame{};
      throw std::runtime_error("bad");
    }
  };
  W::Fail().Forget();
  Frames(2);
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(TaskTest, FailureBeforeTheFirstWaitBelongsToTheCallerThatCatchesIt) {
  struct W {
    static Task<> Throws() {
      throw std::runtime_error("early");
      // Not reached, but co_return is what makes this a coroutine. Without it the exception would
      // leave the call itself and no task would hold it.
      co_return;
    }
    static Task<> Catches(bool* caught) {
      try {
        co_await Throws();
      } catch (const std::runtime_error&) {
        *caught = true;
      }
    }
  };
  bool caught = false;
  W::Catches(&caught).Forget();
  Frames(2);
  EXPECT_TRUE(caught);
  EXPECT_EQ(Log::ErrorCount(), 0);
  {
    Task<> dropped = W::Throws();
  }  // nobody read it: logged once it is let go
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(TaskTest, StoppingAChildThenItsWaiterInOneFrameDestroysBoth) {
  int done = 0, after = 0;
  Task<> parent = Parent(&done, &after);
  ASSERT_NE(parent.State()->awaiting, nullptr);
  StopTask(parent.State()->awaiting);  // the child first, which queues its waiter to resume
  parent.Stop();
  Frames(3);  // the queued resume of the stopped waiter must not run (the sanitizer build sees a freed frame)
  EXPECT_EQ(parent.Status(), TaskStatus::Canceled);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(runtime->Tasks().WaitingCount(), 0u);
}

TEST_F(TaskTest, ShutdownDestroysWaitingFrames) {
  int done = 0, after = 0;
  Parent(&done, &after).Forget();
  // Parent and Child are both suspended here; the runtime has to free their frames without running
  // the rest of them, so done stays 0.
  runtime.reset();  // the sanitizer build reports any leaked frame
  EXPECT_EQ(done, 0);
}

}  // namespace engine::test
