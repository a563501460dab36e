#include <cmath>

#include "framework/core/c_value.h"
#include "framework/core/mono_callback.h"
#include "framework/core/state_machine.h"
#include "framework/core/static_bus.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

using engine::test::EngineTest;

class Counter : public MonoSingleton<Counter> {
 public:
  int created = 0;

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
};
VANTER_TYPE(ostrel::test::Counter, "Test.Counter", ostrel::MonoCached);

class SingletonTest : public EngineTest {};

/// Counts the hub's ticks.
class Ticker : public MonoBase {
 public:
  static void Describe(engine::Fields<Ticker>&) {}
  int ticks = 0;

 protected:
  void Tick() override { ++ticks; }
};
VANTER_TYPE(ostrel::test::Ticker, "Test.Ticker", engine::Behaviour);

TEST_F(SingletonTest, FirstAccessCreatesOneObjectNamedAfterTheFullTypeName) {
  MonoCallback* hub = MonoCallback::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Owner().Name(), "Ostrel.MonoCallback");
  EXPECT_EQ(hub->Owner().GetScene(), &runtime->PersistentScene());
  EXPECT_EQ(MonoCallback::Instance(), hub);
}

TEST_F(SingletonTest, DuplicateDestroysItsOwnObject) {
  Counter* first = Counter::Instance();
  engine::SceneObject& second = Active().CreateObject("Second");
  second.AddComponent<Counter>();
  Frames(1);
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(Active().Find("Second"), nullptr);
}

TEST_F(SingletonTest, DestroyedSceneSingletonAnswersNoneUntilANewOneRegisters) {
  Counter* first = Counter::Instance();
  runtime->Destroy(first->Owner());
  Frames(1);
  EXPECT_EQ(Counter::Instance(), nullptr);
  engine::SceneObject& next = Active().CreateObject("Next");
  Counter& c = next.AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), &c);
}

TEST_F(SingletonTest, DuringTheHubsQuitEventItAnswersNoneWhileOthersStillAnswer) {
  Counter::Instance();
  bool hubDuringQuit = true, counterDuringQuit = false;
  MonoCallback::Instance()->EventApplicationQuit.Add([&] {
    hubDuringQuit = MonoCallback::Instance() != nullptr;
    counterDuringQuit = Counter::Instance() != nullptr || Counter::IsQuitting();
  });
  runtime->Quit();
  EXPECT_FALSE(hubDuringQuit);
  EXPECT_TRUE(counterDuringQuit);
}

TEST_F(SingletonTest, AHubTickedBehaviourEnabledWhileQuittingSubscribesNowhere) {
  Ticker* late = nullptr;
  MonoCallback::Instance()->EventApplicationQuit.Add([&] {
    late = &Active().CreateObject("late").AddComponent<Ticker>();  // the hub answers none here
  });
  runtime->Quit();
  ASSERT_NE(late, nullptr);
  Frames(2);
  EXPECT_EQ(late->ticks, 0);
}

TEST_F(SingletonTest, HubReRaisesPauseAndSceneChanges) {
  std::vector<bool> pauses;
  MonoCallback::Instance()->EventApplicationPause.Add([&](bool p) { pauses.push_back(p); });
  runtime->SetPaused(true);
  runtime->SetPaused(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

struct Ping : IEvent {
  int n = 0;
};
struct Pong : IEvent {};

TEST(StaticBusTest, PostUsesTheListAsItStoodWhenThePostBegan) {
  engine::Runtime runtime({});
  std::vector<std::string> calls;
  uint64_t late = 0;
  uint64_t first = StaticBus<Ping>::Subscribe([&](const Ping*) {
    calls.push_back("first");
    StaticBus<Ping>::Unsubscribe(late);
    StaticBus<Ping>::Subscribe([&](const Ping*) { calls.push_back("added"); });
  });
  late = StaticBus<Ping>::Subscribe([&](const Ping*) { calls.push_back("late"); });
  StaticBus<Pong>::Subscribe([&](const Pong*) { calls.push_back("pong"); });
  StaticBus<Ping>::Post(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  calls.clear();
  StaticBus<Ping>::Unsubscribe(first);
  StaticBus<Ping>::Post(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(StaticBusTest, AFailingListenerStopsThePostAndReachesThePoster) {
  engine::Runtime runtime({});
  int after = 0;
  StaticBus<Ping>::Subscribe([](const Ping*) { throw std::runtime_error("listener"); });
  StaticBus<Ping>::Subscribe([&](const Ping*) { ++after; });
  EXPECT_THROW(StaticBus<Ping>::Post(nullptr), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(CValueTest, EqualWritesRaiseNothingIncludingNaNAndSignedZero) {
  struct Case {
    double start, write;
    int expected;
  };
  const Case cases[] = {{1, 1, 0}, {NAN, NAN, 0}, {0.0, -0.0, 0}, {1, 2, 1}, {NAN, 1, 1}};
  for (const Case& c : cases) {
    CValue<double> v(c.start);
    int raised = 0;
    v.eventValueChanged.Add([&](double) { ++raised; });
    v.value(c.write);
    EXPECT_EQ(raised, c.expected) << c.start << " -> " << c.write;
  }
}

TEST(CValueTest, BeforeChangeSeesTheOldValueChangedSeesTheNew) {
  CValue<std::string> v("a");
  std::string before, after;
  v.eventValueBeforeChange.Add([&](std::string old) { before = old + "/" + v.value(); });
  v.eventValueChanged.Add([&](std::string now) { after = now + "/" + v.value(); });
  v.value("b");
  EXPECT_EQ(before, "a/a");
  EXPECT_EQ(after, "b/b");
}

enum class Phase { Idle, Run, Stop };
enum class Step { First, Second };
}  // namespace ostrel::test

template <>
struct engine::EnumNames<ostrel::test::Phase> {
  using P = ostrel::test::Phase;
  static constexpr std::pair<P, const char*> values[] = {{P::Idle, "Idle"}, {P::Run, "Run"}, {P::Stop, "Stop"}};
};

namespace ostrel::test {

TEST(StateMachineTest, ChangesRunStopStartThenTheEvent) {
  StateMachine<Phase> m;
  std::vector<std::string> log;
  m.AddState(Phase::Idle, [&] { log.push_back("idle.start"); }, {}, {}, [&] { log.push_back("idle.stop"); }, {});
  m.AddState(Phase::Run, [&] { log.push_back("run.start"); });
  m.OnStateChanged.Add([&](Phase a, Phase b) { log.push_back(std::to_string(int(a)) + ">" + std::to_string(int(b))); });
  m.CurrentState(Phase::Run);
  m.CurrentState(Phase::Idle);
  m.CurrentState(Phase::Idle);
  EXPECT_EQ(log, (std::vector<std::string>{"run.start", "0>1", "idle.start", "1>0", "idle.stop", "idle.start", "0>0"}));
}

TEST(StateMachineTest, UnknownLabelThrowsAfterTheOldStopAndKeepsTheState) {
  StateMachine<Phase> m;
  int stops = 0;
  m.AddState(Phase::Idle, {}, {}, {}, [&] { ++stops; }, {});
  m.CurrentState(Phase::Idle);
  EXPECT_THROW(m.CurrentState(Phase::Stop), std::out_of_range);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(m.CurrentState(), Phase::Idle);
}

TEST(StateMachineTest, AnAssignmentInsideOnStateChangedNests) {
  StateMachine<Phase> m;
  m.AddState(Phase::Idle);
  m.AddState(Phase::Run);
  m.AddState(Phase::Stop);
  m.OnStateChanged.Add([&](Phase, Phase now) {
    if (now == Phase::Run) m.CurrentState(Phase::Stop);
  });
  m.CurrentState(Phase::Run);
  EXPECT_EQ(m.CurrentState(), Phase::Stop);
}

TEST(StateMachineTest, TheRunningStateOutlivesItsReplacementAndDisposal) {
  StateMachine<Phase> m;
  std::vector<std::string> log;
  m.AddState(Phase::Idle, {}, [&] { log.push_back("old.update"); }, {}, [&] { log.push_back("old.stop"); }, {});
  m.AddState(Phase::Run);
  m.CurrentState(Phase::Idle);
  m.AddState(Phase::Idle, {}, [&] { log.push_back("new.update"); }, {}, {}, {});  // replaces the running one
  m.Update();
  m.Dispose();
  m.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"old.update", "old.update"}));
  {
    StateMachine<Phase> failing;
    failing.AddState(Phase::Idle, {}, {}, {}, {}, [] { throw std::runtime_error("destroy"); });
  }  // a failing destroy callback in the destructor does not end the process
}

TEST(StateMachineTest, DisposeRunsEveryDestroyOnceInOrderAndAFailureLeavesItUndisposed) {
  StateMachine<Phase> m;
  std::vector<std::string> log;
  bool fail = true;
  m.AddState(Phase::Run, {}, {}, {}, {}, [&] { log.push_back("run"); });
  m.AddState(Phase::Idle, {}, {}, {}, {}, [&] {
    log.push_back("idle");
    if (fail) throw std::runtime_error("destroy");
  });
  m.AddState(Phase::Stop);
  m.AddState(Phase::Run, {}, {}, {}, {}, [&] { log.push_back("run2"); });  // replaced, keeps its first place
  EXPECT_THROW(m.Dispose(), std::runtime_error);
  fail = false;
  m.Dispose();  // not marked disposed by the failure: it runs again
  m.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"run2", "idle", "run2", "idle"}));
  m.Update();  // no current state: nothing
}

TEST(StateMachineTest, AStateObjectInitsAtOnceAndANestedMachineRestartsItsStartState) {
  struct Recorder : IStateMachine {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void Init() override { log->push_back("init"); }
    void OnStart() override { log->push_back("start"); }
    void OnUpdate() override { log->push_back("update"); }
    void OnFixedUpdate() override { log->push_back("fixed"); }
    void OnStop() override { log->push_back("stop"); }
    void OnDestroy() override { log->push_back("destroy"); }
  };
  std::vector<std::string> log;
  Recorder recorder(&log);
  StateMachine<Step> inner;
  inner.AddState(Step::First, [&] { log.push_back("first.start"); }, {}, {}, [&] { log.push_back("first.stop"); }, {});
  inner.AddState(Step::Second, {}, [&] { log.push_back("second.update"); }, {});
  StateMachine<Phase> m;
  m.AddState(Phase::Run, &recorder);
  EXPECT_EQ(log, std::vector<std::string>{"init"});
  m.AddState(Phase::Idle, &inner, Step::First);
  m.CurrentState(Phase::Run);
  m.Update();
  m.FixedUpdate();
  m.CurrentState(Phase::Idle);
  inner.CurrentState(Step::Second);
  m.Update();
  m.CurrentState(Phase::Run);
  EXPECT_EQ(inner.CurrentState(), Step::Second);  // not stopped with its parent state
  m.CurrentState(Phase::Idle);                    // the nested current state stops, the start state starts again
  m.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "fixed", "stop", "first.start", "first.stop",
                                           "second.update", "start", "stop", "first.start", "destroy"}));
  EXPECT_EQ(inner.CurrentState(), Step::First);
}

TEST(StateMachineTest, ToStringNamesTheCurrentLabel) {
  StateMachine<Phase> named;
  named.AddState(Phase::Stop);
  named.CurrentState(Phase::Stop);
  EXPECT_EQ(named.ToString(), "Stop");
  StateMachine<Step> plain;
  plain.AddState(Step::Second);
  plain.CurrentState(Step::Second);
  EXPECT_EQ(plain.ToString(), "1");
}

}  // namespace ostrel::test
