/*
 * Drives the singletons, the hub, the event buses, the observable value and the state machine
 * through their public calls, recording what callbacks see and comparing that with an exact list
 * or count. The singleton tests run on an engine fixture: they put components on scene objects,
 * advance frames and then look at which instance answers. Bus tests and the plain singleton test
 * build a local runtime before their first access, while value and state machine tests need none.
 * Order is the main thing pinned down: which callback runs first, what is already stored by then,
 * and what an exception cuts off.
 */
#include <cmath>

#include "engine/content/content_loader.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/c_value.h"
#include "framework/core/mono_callback.h"
#include "framework/core/state_machine.h"
#include "framework/core/static_bus.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

using engine::test::EngineTest;

// A singleton that lives in an ordinary scene, unlike the hub and Overlay, whose objects are
// expected in the persistent scene.
class Counter : public MonoSingleton<Counter> {
 public:
  int created = 0;

 protected:
  // False keeps the object that carries this singleton from being made persistent.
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
  // Reached through the hub and not through the engine's own update, so the count stays at 0 for a
  // component that never got onto the hub's list.
  void Tick() override { ++ticks; }
};
VANTER_TYPE(ostrel::test::Ticker, "Test.Ticker", engine::Behaviour);

TEST_F(SingletonTest, FirstAccessCreatesOneObjectNamedAfterTheFullTypeName) {
  MonoCallback* hub = MonoCallback::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Owner().Name(), "Ostrel.MonoCallback");
  EXPECT_EQ(hub->Owner().GetScene(), &runtime->PersistentScene());
  // A second access must answer the same pointer, so the object is created once and then reused.
  EXPECT_EQ(MonoCallback::Instance(), hub);
}

TEST_F(SingletonTest, DuplicateDestroysItsOwnObject) {
  Counter* first = Counter::Instance();
  engine::SceneObject& second = Active().CreateObject("Second");
  second.AddComponent<Counter>();
  // Destruction is checked only after a frame has run; the test does not claim that the duplicate
  // is gone as soon as AddComponent returns.
  Frames(1);
  EXPECT_EQ(Counter::Instance(), first);
  // The whole object goes, not just its extra Counter, so a singleton component should not share
  // an object with things that must survive a duplicate.
  EXPECT_EQ(Active().Find("Second"), nullptr);
}

TEST_F(SingletonTest, DestroyedSceneSingletonAnswersNoneUntilANewOneRegisters) {
  Counter* first = Counter::Instance();
  runtime->Destroy(first->Owner());
  Frames(1);
  // A destroyed singleton is not created again on access, unlike one that has never existed.
  // Callers have to expect null here until another component registers itself, as the one on
  // "Next" does.
  EXPECT_EQ(Counter::Instance(), nullptr);
  engine::SceneObject& next = Active().CreateObject("Next");
  Counter& c = next.AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), &c);
}

TEST_F(SingletonTest, DuringTheHubsQuitEventItAnswersNoneWhileOthersStillAnswer) {
  Counter::Instance();
  // Both flags start at the opposite of the expected result, so a handler that never runs fails
  // the test.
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
  // The frames come after the quit, so a subscription made by mistake would show up as a count
  // above 0.
  Frames(2);
  EXPECT_EQ(late->ticks, 0);
}

TEST_F(SingletonTest, HubReRaisesPauseAndSceneChanges) {
  std::vector<bool> pauses;
  MonoCallback::Instance()->EventApplicationPause.Add([&](bool p) { pauses.push_back(p); });
  runtime->SetPaused(true);
  runtime->SetPaused(false);
  // One event per change, carrying the new state, in the order of the calls.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  std::vector<std::pair<engine::SceneHandle, engine::SceneHandle>> changes;
  MonoCallback::Instance()->EventActiveSceneChanged.Add(
      [&](engine::SceneHandle left, engine::SceneHandle entered) { changes.emplace_back(left, entered); });
  // Taken before the switch, because the event has to report this scene as the one that was left.
  engine::SceneHandle first = Active().Handle();
  engine::Scene& next = runtime->CreateScene("Next");
  runtime->SetActiveScene(next);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, first);
  EXPECT_EQ(changes[0].second, next.Handle());
}

/// Writes its name to a shared log each frame, at the default execution order.
class FrameProbe : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<FrameProbe>&) {}
  std::vector<std::string>* log = nullptr;
  std::string name;

 protected:
  void OnUpdate() override {
    // The cached search test attaches probes without a log and still runs a frame, so a null log
    // has to be tolerated.
    if (log) log->push_back(name);
  }
};
VANTER_TYPE(ostrel::test::FrameProbe, "Test.FrameProbe", engine::Behaviour);

/// The same, ticked by the hub.
class HubProbe : public MonoBase {
 public:
  static void Describe(engine::Fields<HubProbe>&) {}
  std::vector<std::string>* log = nullptr;
  std::string name;

 protected:
  // There is no null check here: a log must be assigned before the first frame that ticks this
  // probe, as the hubProbe helper does.
  void Tick() override { log->push_back(name); }
};
VANTER_TYPE(ostrel::test::HubProbe, "Test.HubProbe", engine::Behaviour);

TEST_F(SingletonTest, HubTicksRunAfterDefaultOrderOncePerFrameInLastEnabledOrder) {
  std::vector<std::string> log;
  auto hubProbe = [&](const char* name) {
    auto& p = Active().CreateObject(name).AddComponent<HubProbe>();
    p.log = &log;
    p.name = name;
    return &p;
  };
  HubProbe* a = hubProbe("a");
  hubProbe("b");
  auto& plain = Active().CreateObject("plain").AddComponent<FrameProbe>();  // created last, runs first
  plain.log = &log;
  plain.name = "plain";
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "a", "b"}));
  // Disabling takes the probe off the hub's list and enabling puts it at the end, so a, b becomes
  // b, a. A leftover first subscription would show as a second "a" in the log.
  a->SetEnabled(false);
  a->SetEnabled(true);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "b", "a"})) << "re-enabled: once, and now last";
  runtime->Destroy(a->Owner());
  Frames(1);
  // Whatever was logged during the frame that carries out the destruction is dropped; only the
  // next full frame is judged.
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "b"}));
}

/// Exposes the cached lookups of its base.
class Finder : public MonoCachedComponent {
 public:
  static void Describe(engine::Fields<Finder>&) {}
  template <class T>
  T* Local() {
    return GetCachedComponent<T>();
  }
  template <class T>
  T* InParent() {
    return GetCachedComponentInParent<T>();
  }
  template <class T>
  T* InChildren() {
    return GetCachedComponentInChildren<T>();
  }
};
VANTER_TYPE(ostrel::test::Finder, "Test.Finder", ostrel::MonoCached);

// Adds nothing to its base. It gives the test a concrete component whose cached transform,
// rectangle and object can be read.
class Rectangles : public MonoCachedAll {
 public:
  static void Describe(engine::Fields<Rectangles>&) {}
};
VANTER_TYPE(ostrel::test::Rectangles, "Test.Rectangles", engine::Behaviour);

// The objects form a chain, parent over self over child, with the finder in the middle, so a probe
// added at one level shows which search reaches it.
TEST_F(SingletonTest, CachedSearchesRepeatAMissAndKeepAHitUntilItDies) {
  engine::SceneObject& parent = Active().CreateObject("parent");
  engine::SceneObject& self = Active().CreateObject("self");
  self.SetParent(&parent);
  engine::SceneObject& child = Active().CreateObject("child");
  child.SetParent(&self);
  Finder& finder = self.AddComponent<Finder>();

  EXPECT_EQ(finder.Local<FrameProbe>(), nullptr);
  EXPECT_EQ(finder.InParent<FrameProbe>(), nullptr);
  EXPECT_EQ(finder.InChildren<FrameProbe>(), nullptr);
  FrameProbe& above = parent.AddComponent<FrameProbe>();
  FrameProbe& below = child.AddComponent<FrameProbe>();
  // The new probes sit on the parent and the child, so the local search still has nothing to find.
  EXPECT_EQ(finder.Local<FrameProbe>(), nullptr);
  EXPECT_EQ(finder.InParent<FrameProbe>(), &above) << "a miss is searched again";
  EXPECT_EQ(finder.InChildren<FrameProbe>(), &below);

  // This probe is nearer than the parent's, and a new upward search would prefer it. InParent
  // nevertheless keeps answering the parent's probe, because a living hit is not searched again.
  FrameProbe& own = self.AddComponent<FrameProbe>();
  EXPECT_EQ(finder.Local<FrameProbe>(), &own);
  EXPECT_EQ(finder.InParent<FrameProbe>(), &above) << "a hit answers from the cache while it lives";
  // Ends the cached hit. After the frame the upward search runs afresh, starts at the object
  // itself and finds its own probe.
  runtime->Destroy(above);
  Frames(1);
  EXPECT_EQ(finder.InParent<FrameProbe>(), &own) << "the search includes the object itself";

  Rectangles& plainTransform = self.AddComponent<Rectangles>();
  EXPECT_EQ(plainTransform.rectTransformCached(), nullptr);
  EXPECT_EQ(plainTransform.transformCached(), &self.GetTransform());
  // The second argument chooses the transform type, so this object has a rectangle to answer where
  // self gave null.
  engine::SceneObject& panel = Active().CreateObject("panel", &engine::TypeRegistry::Of<engine::RectTransform>());
  Rectangles& onPanel = panel.AddComponent<Rectangles>();
  EXPECT_EQ(onPanel.rectTransformCached(), panel.GetTransform().AsRect());
  EXPECT_EQ(onPanel.gameObjectCached(), &panel);
}

/// A singleton over the interface base.
class Overlay : public MonoUISingleton<Overlay> {
 public:
  static void Describe(engine::Fields<Overlay>&) {}
};
VANTER_TYPE(ostrel::test::Overlay, "Test.Overlay", engine::Behaviour);

TEST_F(SingletonTest, InterfaceSingletonFollowsTheSameRules) {
  Overlay* first = Overlay::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Name(), "Test.Overlay");
  EXPECT_EQ(first->Owner().GetScene(), &runtime->PersistentScene());
  EXPECT_TRUE(Overlay::hasInstance());
  // The duplicate rule holds here as well: after one frame the later object is gone and the first
  // instance still answers.
  Active().CreateObject("second").AddComponent<Overlay>();
  Frames(1);
  EXPECT_EQ(Overlay::instance(), first);
  EXPECT_EQ(Active().Find("second"), nullptr);
  runtime->Quit();
  // After the quit an access gives null and does not build a replacement, and isDestroyed lets
  // callers tell this from a singleton that was never asked for.
  EXPECT_EQ(Overlay::instance(), nullptr);
  EXPECT_TRUE(Overlay::isDestroyed());
}

class Keeper : public MonoSingleton<Keeper> {
 public:
  static void Describe(engine::Fields<Keeper>&) {}
};
VANTER_TYPE(ostrel::test::Keeper, "Test.Keeper", ostrel::MonoCached);

/// Asks for the keeper while its object is being built, before the keeper's own creation hook.
class EarlyAsker : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<EarlyAsker>&) {}
  Keeper* found = nullptr;

 protected:
  void OnAwake() override { found = Keeper::Instance(); }
};
VANTER_TYPE(ostrel::test::EarlyAsker, "Test.EarlyAsker", engine::Behaviour);

TEST_F(SingletonTest, AnInstanceFoundBeforeItsCreationHookStaysRegisteredAndIsNotMadePersistent) {
  // The order in the list matters: the asker comes before the keeper, so its OnAwake runs while
  // the keeper's own hook is still to come.
  engine::SceneObject& built = engine::ContentLoader::Build(
      engine::Data::FromYaml("name: Early\ncomponents: [{type: Test.EarlyAsker}, {type: Test.Keeper}]", "test"),
      Active(), nullptr);
  Keeper* keeper = built.GetComponent<Keeper>();
  // Instance found the keeper already attached to the object and did not create a second one.
  EXPECT_EQ(built.GetComponent<EarlyAsker>()->found, keeper);
  Frames(1);
  EXPECT_EQ(Keeper::Instance(), keeper);
  // Keeper does not override _dontDestroyOnLoad, yet its object stays in the scene it was built
  // into, because it was found there and not created by the access.
  EXPECT_EQ(keeper->Owner().GetScene(), &Active());
}

// The counter tells objects apart: 3 means the same object answered again, 0 means a new one did.
struct Plain : Singleton<Plain> {
  int uses = 0;
};

TEST(SingletonPlainTest, SetInstanceWithNoneMakesTheNextAccessCreateAFreshObject) {
  engine::Runtime runtime({});
  Plain::instance().uses = 3;
  EXPECT_EQ(Plain::instance().uses, 3);
  // Null drops the current object and is not handed out by the next access, which creates a new
  // one instead.
  Plain::SetInstance(nullptr);
  EXPECT_EQ(Plain::instance().uses, 0);
}

struct Ping : IEvent {
  int n = 0;
};
// A second event type, which shows that posting a Ping does not call the listeners of a Pong.
struct Pong : IEvent {};

// The first post works on the list first, late. During it late is unsubscribed and another
// listener is added, yet late still runs and the new one does not. Both changes count from the
// second post on, where "added" is the sole survivor.
TEST(StaticBusTest, PostUsesTheListAsItStoodWhenThePostBegan) {
  engine::Runtime runtime({});
  std::vector<std::string> calls;
  uint64_t late = 0;
  // late is captured by reference, because its token is assigned only after this call and must be
  // read when the post runs.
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
  // Without this the second post would call the first listener again, which would log "first" and
  // subscribe one more.
  StaticBus<Ping>::Unsubscribe(first);
  StaticBus<Ping>::Post(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// The exception leaves Post and the listeners behind the failing one are skipped for that post, so
// an event that must reach all of them needs listeners that do not throw.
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
  // NaN to NaN would raise with a plain == and 0.0 to -0.0 would raise with a comparison of bits,
  // so the check for equal values has to cover both. The last two rows show that real changes,
  // also away from NaN, raise once.
  const Case cases[] = {{1, 1, 0}, {NAN, NAN, 0}, {0.0, -0.0, 0}, {1, 2, 1}, {NAN, 1, 1}};
  for (const Case& c : cases) {
    CValue<double> v(c.start);
    int raised = 0;
    v.eventValueChanged.Add([&](double) { ++raised; });
    v.value(c.write);
    EXPECT_EQ(raised, c.expected) << c.start << " -> " << c.write;
  }
}

TEST(StaticBusTest, InstanceBusesAndRecordTypesNeverSeeEachOthersListeners) {
  engine::Runtime runtime({});
  // A record type of its own. The Ping posted below does not reach its listener although the two
  // types are related.
  struct Derived : Ping {};
  EventBus one, two, silent;
  std::vector<std::string> calls;
  one.Subscribe<Ping>([&](const Ping* p) { calls.push_back("one:" + std::to_string(p->n)); });
  two.Subscribe<Ping>([&](const Ping*) { calls.push_back("two"); });
  one.Subscribe<Derived>([&](const Derived*) { calls.push_back("one:derived"); });
  StaticBus<Ping>::Subscribe([&](const Ping*) { calls.push_back("static"); });
  Ping ping;
  ping.n = 4;
  // The static type of the argument picks the listeners, here Ping. The second bus and the static
  // bus hold Ping listeners too and must stay silent.
  one.Post(&ping);
  silent.Post(&ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"one:4"}));
}

TEST(StaticBusTest, ABusMadeWhereADestroyedOneLivedHasNoListeners) {
  engine::Runtime runtime({});
  // Raw storage, aligned for a bus, lets two buses live one after the other at one address.
  // Placement new does not clean up by itself, so both destructors are called by hand.
  alignas(EventBus) unsigned char place[sizeof(EventBus)];
  int heard = 0;
  EventBus* old = new (place) EventBus();
  old->Subscribe<Ping>([&](const Ping*) { ++heard; });
  old->~EventBus();
  EventBus* next = new (place) EventBus();  // the same address
  // Ping is named because nullptr carries no type to deduce. If the first bus left its listeners
  // behind under its address, heard would become 1.
  next->Post<Ping>(nullptr);
  EXPECT_EQ(heard, 0);
  next->~EventBus();
}

// The two halves differ in when the write takes place. A throw before the change leaves 1 stored
// and the changed event unraised; a throw from the changed event comes after 2 is stored and only
// skips the listeners after it. The later counter is shared and stays 0 through both.
TEST(CValueTest, AFailingListenerStopsTheRestAndReachesTheWriter) {
  CValue<int> v(1);
  int later = 0;
  v.eventValueBeforeChange.Add([](int) { throw std::runtime_error("veto"); });
  v.eventValueChanged.Add([&](int) { ++later; });
  EXPECT_THROW(v.value(2), std::runtime_error);
  EXPECT_EQ(v.value(), 1) << "a failing before-change listener stops the write";
  EXPECT_EQ(later, 0);

  CValue<int> w(1);
  w.eventValueChanged.Add([](int) { throw std::runtime_error("late"); });
  w.eventValueChanged.Add([&](int) { ++later; });
  EXPECT_THROW(w.value(2), std::runtime_error);
  EXPECT_EQ(w.value(), 2) << "the new value is already stored";
  EXPECT_EQ(later, 0);
}

// At both moments the argument agrees with what value() reads: "a" and "a" before the write, "b"
// and "b" after it. A listener may therefore use either.
TEST(CValueTest, BeforeChangeSeesTheOldValueChangedSeesTheNew) {
  CValue<std::string> v("a");
  std::string before, after;
  v.eventValueBeforeChange.Add([&](std::string old) { before = old + "/" + v.value(); });
  v.eventValueChanged.Add([&](std::string now) { after = now + "/" + v.value(); });
  v.value("b");
  EXPECT_EQ(before, "a/a");
  EXPECT_EQ(after, "b/b");
}

// The log strings below use the numeric values: Idle is 0, Run is 1 and Stop is 2.
enum class Phase { Idle, Run, Stop };
// Has no EnumNames entry, on purpose for the ToString test, which expects the number for it.
enum class Step { First, Second };
}  // namespace ostrel::test

// A specialization must stand in a namespace that encloses the template's own, so ostrel::test is
// closed before it and opened again after it. It also has to come before the first use of the
// names for Phase.
template <>
struct engine::EnumNames<ostrel::test::Phase> {
  using P = ostrel::test::Phase;
  static constexpr std::pair<P, const char*> values[] = {{P::Idle, "Idle"}, {P::Run, "Run"}, {P::Stop, "Stop"}};
};

namespace ostrel::test {

// The first change logs "0>1" without "idle.stop": the label reads Idle from the beginning, but no
// state is running yet. Assigning Idle while Idle runs is not ignored; it stops and starts the
// state and raises "0>0".
TEST(StateMachineTest, ChangesRunStopStartThenTheEvent) {
  StateMachine<Phase> m;
  std::vector<std::string> log;
  // The callbacks go by position: start first, update second, stop fourth, destroy fifth. An empty
  // one is skipped.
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
  // Stop was never added. The old state's stop callback has already run when the lookup fails, so
  // Idle remains current although it has been stopped once.
  EXPECT_THROW(m.CurrentState(Phase::Stop), std::out_of_range);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(m.CurrentState(), Phase::Idle);
}

TEST(StateMachineTest, AnAssignmentInsideOnStateChangedNests) {
  StateMachine<Phase> m;
  m.AddState(Phase::Idle);
  m.AddState(Phase::Run);
  m.AddState(Phase::Stop);
  // The handler runs again for the nested change to Stop, where the condition is false, so the
  // recursion ends there. The outer change does not write Run back afterwards.
  m.OnStateChanged.Add([&](Phase, Phase now) {
    if (now == Phase::Run) m.CurrentState(Phase::Stop);
  });
  m.CurrentState(Phase::Run);
  EXPECT_EQ(m.CurrentState(), Phase::Stop);
}

// Adding a label again swaps the entry but not the state in progress: Update keeps calling the old
// callback, even after Dispose, and the old stop callback is not called by either step.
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

// The first Dispose runs "run2", then "idle", which throws before Stop is reached. The second
// starts again from the front and completes, and the third does nothing, which gives two pairs in
// the log. "run" is missing because its entry was replaced before any disposal.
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
  // The machine gets a bare pointer to the recorder, and later one to inner, and calls through
  // them. Both are declared before m, so they are destroyed after it.
  Recorder recorder(&log);
  StateMachine<Step> inner;
  inner.AddState(Step::First, [&] { log.push_back("first.start"); }, {}, {}, [&] { log.push_back("first.stop"); }, {});
  inner.AddState(Step::Second, {}, [&] { log.push_back("second.update"); }, {});
  StateMachine<Phase> m;
  m.AddState(Phase::Run, &recorder);
  EXPECT_EQ(log, std::vector<std::string>{"init"});
  // The last argument is the label that inner enters whenever Idle starts. Adding the nested
  // machine starts nothing yet.
  m.AddState(Phase::Idle, &inner, Step::First);
  m.CurrentState(Phase::Run);
  m.Update();
  m.FixedUpdate();
  m.CurrentState(Phase::Idle);
  // The nested machine can be moved directly. This logs "first.stop", and the parent's next Update
  // is passed on to Second.
  inner.CurrentState(Step::Second);
  m.Update();
  m.CurrentState(Phase::Run);
  EXPECT_EQ(inner.CurrentState(), Step::Second);  // not stopped with its parent state
  m.CurrentState(Phase::Idle);                    // the nested current state stops, the start state starts again
  m.Dispose();
  // From "first.start" on: inner moves to Second and updates, the recorder starts and stops, then
  // Idle restarts inner at First. Second has no stop callback, so its stop leaves no entry, and
  // disposing the parent logs the recorder's "destroy" but no "first.stop".
  EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "fixed", "stop", "first.start", "first.stop",
                                           "second.update", "start", "stop", "first.start", "destroy"}));
  EXPECT_EQ(inner.CurrentState(), Step::First);
}

// With an EnumNames entry the label's name is printed; without one its number, so Step::Second
// gives "1".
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
