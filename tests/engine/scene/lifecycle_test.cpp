/*
 * Checks which hooks scene behaviours receive, in which order and at which moment, and that hooks
 * may change the scene from inside. Probes append "label.hook" strings to one shared journal, and
 * the tests compare it with the exact expected sequence. Direct calls such as SetActive and
 * AddComponent are checked before a frame runs, to tell what happens at once from what waits. The
 * journal pointer is static, so the fixture sets it for each test and clears it only after the
 * engine is torn down.
 */
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

/// Records its hooks into a shared journal; can be told to act from inside a hook.
class Probe : public Behaviour {
 public:
  static std::vector<std::string>* journal;
  // AddComponent runs awake and enable on an active object before it returns, so a label assigned
  // to its result shows only from later hooks on; the first two are noted as "p".
  std::string label = "p";
  std::function<void(Probe&, const std::string&)> onHook;

 protected:
  // The entry is written before onHook acts, so an action that destroys, disables or throws still
  // leaves its own hook in the journal, ahead of any hooks it sets off.
  void Note(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
    if (onHook) onHook(*this, hook);
  }
  void OnAwake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};
std::vector<std::string>* Probe::journal = nullptr;
VANTER_TYPE(engine::test::Probe, "Test.Probe", engine::Behaviour);

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::journal = &journal;
  }
  void TearDown() override {
    // The engine goes down first: destroy hooks that run during its tear-down can still write to
    // the journal, which lives as long as the fixture. Clearing the pointer last keeps it from
    // dangling between tests.
    EngineTest::TearDown();
    Probe::journal = nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartWaitsForTheFrame) {
  SceneObject& o = Active().CreateObject("A");
  o.AddComponent<Probe>();
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable"}));
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivation) {
  SceneObject& o = Active().CreateObject("A");
  // Must come before AddComponent; on an active object awake and enable would already have run
  // inside that call.
  o.SetActive(false);
  o.AddComponent<Probe>();
  Frames(1);
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesDescendantsAtOnce) {
  SceneObject& parent = Active().CreateObject("Parent");
  SceneObject& child = Active().CreateObject("Child");
  child.SetParent(&parent);
  child.AddComponent<Probe>();
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.disable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DestroyIsDeferredHarmlessTwiceAndRefsReadNone) {
  SceneObject& o = Active().CreateObject("A");
  o.AddComponent<Probe>();
  Ref<SceneObject> ref(o);
  runtime->Destroy(o);
  runtime->Destroy(o);
  EXPECT_TRUE(ref);  // still counts until the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->Name(), NoneReferenceError);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.destroy"), 1);
  EXPECT_EQ(journal.back(), "p.destroy");
}

TEST_F(LifecycleTest, HooksMayDestroyDeactivateAndAddFromInside) {
  struct Case {
    const char* name;
    const char* hook;
    std::function<void(Probe&)> act;
  };
  std::vector<Case> cases = {
      {"destroy self in update", "update", [](Probe& p) { Engine().Destroy(p.Owner()); }},
      {"deactivate in enable", "enable", [](Probe& p) { p.Owner().SetActive(false); }},
      {"disable in start", "start", [](Probe& p) { p.SetEnabled(false); }},
      {"add in awake", "awake", [](Probe& p) { p.Owner().AddComponent<Probe>().label = "q"; }},
      {"destroy in destroy", "destroy", [](Probe& p) { Engine().Destroy(p.Owner()); }},
      {"throw in update", "update", [](Probe&) { throw std::runtime_error("boom"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Active().CreateObject(c.name);
    // Inactive while the probe is added, so that onHook is in place before awake; the awake and
    // enable cases would otherwise miss their hook.
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>();
    std::string hook = c.hook;
    auto act = c.act;
    p.onHook = [hook, act](Probe& self, const std::string& h) {
      if (h == hook && self.label == "p") act(self);
    };
    Ref<SceneObject> ref(o);
    o.SetActive(true);
    // SetActive has already run awake and enable; start and update come in the first frame, and
    // the later ones let deferred destruction finish and show that the scene still runs.
    Frames(3);
    if (ref) runtime->Destroy(*ref);  // some cases destroyed it already
    Frames(1);
  }
  // Each case must end with its object gone, even where the destroy hook asks for destruction
  // again, so a leftover or miscount from any of them shows here.
  EXPECT_EQ(runtime->ObjectCount(), 0u);
}

/// Destroys another object at once from its pause or quit hook.
class Sweeper : public Behaviour {
 public:
  Ref<SceneObject> victim;
  int calls = 0;

 protected:
  void Sweep() {
    ++calls;
    // The Ref test matters on a second call: by then the victim is gone and only the call is
    // counted.
    if (victim) Runtime::Current().DestroyImmediate(*victim);
  }
  void OnApplicationPause(bool) override { Sweep(); }
  void OnApplicationQuit() override { Sweep(); }
};
VANTER_TYPE(engine::test::Sweeper, "Test.Sweeper", engine::Behaviour);

TEST_F(LifecycleTest, PauseAndQuitHooksMayDestroyOthersAtOnce) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    auto& a = Active().CreateObject("A").AddComponent<Sweeper>();
    auto& b = Active().CreateObject("B").AddComponent<Sweeper>();
    a.victim = b.Owner();
    b.victim = a.Owner();
    // a and b are plain references, and one of them dangles after the sweep, so survival is read
    // through Refs.
    Ref<Sweeper> ra(a), rb(b);
    if (quit) {
      runtime->Quit();
    } else {
      runtime->SetPaused(true);
      runtime->SetPaused(false);
    }
    // Whichever ran first destroyed the other before its turn came.
    EXPECT_NE(static_cast<bool>(ra), static_cast<bool>(rb));
    Sweeper& survivor = ra ? *ra : *rb;
    // Pausing and resuming each call the hook, giving the survivor 2 calls; quitting calls it
    // once.
    EXPECT_EQ(survivor.calls, quit ? 1 : 2);
    runtime->DestroyImmediate(survivor.Owner());
  }
}

/// Notes its quit hook; the late kind runs at a later execution order, as a saving hook does.
class QuitProbe : public Probe {
 protected:
  void OnApplicationQuit() override { Note("quit"); }
};
VANTER_TYPE(engine::test::QuitProbe, "Test.QuitProbe", engine::test::Probe);
class LateQuitProbe : public QuitProbe {
 public:
  static void Describe(Fields<LateQuitProbe>& fields) { fields.ExecutionOrder(100); }
};
VANTER_TYPE(engine::test::LateQuitProbe, "Test.LateQuitProbe", engine::test::QuitProbe);

TEST_F(LifecycleTest, QuitHooksRunInExecutionOrderThenSceneOrderDisabledOnesToo) {
  // The persistent scene is walked first, so the late hook comes first in scene order.
  SceneObject& keeper = Active().CreateObject("Keeper");
  keeper.AddComponent<LateQuitProbe>().label = "late";
  runtime->DontDestroyOnLoad(keeper);
  Active().CreateObject("A").AddComponent<QuitProbe>().label = "a";
  auto& b = Active().CreateObject("B").AddComponent<QuitProbe>();
  b.label = "b";
  Frames(1);
  b.SetEnabled(false);
  journal.clear();
  runtime->Quit();
  // Scene order alone would give late, a, b. The execution order of 100 moves late behind the two
  // others, which keep scene order between themselves, and b is called although disabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.quit", "b.quit", "late.quit"}));
}

TEST_F(LifecycleTest, EnabledBehavioursUpdateInExecutionOrderThenEnableOrder) {
  SceneObject& o = Active().CreateObject("A");
  auto& a = o.AddComponent<Probe>();
  a.label = "a";
  auto& b = o.AddComponent<Probe>();
  b.label = "b";
  Frames(1);
  journal.clear();
  // Switching off and on again puts a behind b in enable order, so b updates first from now on. It
  // gets no second start.
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.enable", "b.update", "a.update"}));
}

/// Switches its own object off from inside its awake.
class SwitchesOffInAwake : public Probe {
 protected:
  void OnAwake() override {
    Note("awake");
    // Runs while AddComponent is still inside awake, so the enable that would follow must see the
    // object inactive and hold back until reactivation.
    Owner().SetActive(false);
  }
};
VANTER_TYPE(engine::test::SwitchesOffInAwake, "Test.SwitchesOffInAwake", engine::test::Probe);

TEST_F(LifecycleTest, DeactivatedInsideAwakeEnablesAndStartsOnlyOnReactivation) {
  SceneObject& o = Active().CreateObject("A");
  o.AddComponent<SwitchesOffInAwake>();
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake"}));
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update"}));
}

TEST_F(LifecycleTest, CopyUnderAnInactiveParentWaitsForItsActivation) {
  SceneObject& original = Active().CreateObject("Original");
  original.AddComponent<Probe>();
  SceneObject& parent = Active().CreateObject("Parent");
  parent.SetActive(false);
  journal.clear();
  // The inactive parent has to count before any hook could run; awake on a copy still treated as a
  // root object would show in the journal.
  SceneObject& copy = runtime->Instantiate(original, &parent);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(copy.Parent(), &parent);
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable"}));
}

/// Counts its physics steps.
class StepCounter : public Behaviour {
 public:
  int steps = 0, updates = 0;
  // updateDelta starts at -1, so a check for 0 can pass only if an update really wrote it.
  float stepDelta = 0, updateDelta = -1;

 protected:
  void OnFixedUpdate() override {
    ++steps;
    stepDelta = Runtime::Current().GetTime().deltaTime;
  }
  void OnUpdate() override {
    ++updates;
    updateDelta = Runtime::Current().GetTime().deltaTime;
  }
};
VANTER_TYPE(engine::test::StepCounter, "Test.StepCounter", engine::Behaviour);

TEST_F(LifecycleTest, ALongFrameIsCappedAndItsPhysicsKeepsUpWithIt) {
  auto& counter = Active().CreateObject("C").AddComponent<StepCounter>();
  Frames(1);  // started; its steps count from here
  counter.steps = 0;
  double time = runtime->GetTime().time, fixedTime = runtime->GetTime().fixedTime;
  runtime->Frame(0.5);  // capped to 0.1 s: six 60 Hz steps, so physics time keeps pace with game time
  EXPECT_EQ(counter.steps, 6);
  EXPECT_NEAR(runtime->GetTime().fixedTime - fixedTime, runtime->GetTime().time - time, 1e-4);
}

TEST_F(LifecycleTest, AtTimeScaleZeroUpdatesGoOnWithNoStepAndPhysicsStops) {
  auto& counter = Active().CreateObject("C").AddComponent<StepCounter>();
  Frames(3);
  EXPECT_GT(counter.steps, 0);
  EXPECT_FLOAT_EQ(counter.stepDelta, runtime->GetTime().fixedDeltaTime);  // the step inside physics callbacks
  runtime->GetTime().timeScale = 0;
  counter.steps = counter.updates = 0;
  double time = runtime->GetTime().time;
  Frames(5);
  EXPECT_EQ(counter.updates, 5);
  EXPECT_EQ(counter.updateDelta, 0.0f);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(runtime->GetTime().time, time);
}

}  // namespace engine::test
