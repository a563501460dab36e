// Destroying, deactivating and changing the scene from inside every kind of callback: engine hooks, routines,
// detached tasks, tween callbacks and event listeners. None may crash, leak or leave a half-done object.

#include <filesystem>
#include <fstream>

#include "engine/content/scene_manager.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {
enum class Act { DestroySelf, DeactivateSelf, DestroyParent, LoadScene };

// DestroyParent falls back to the object itself when it has no parent, so the act destroys
// something either way.
void Perform(Act act, SceneObject& self) {
  switch (act) {
    case Act::DestroySelf:
      Engine().Destroy(self);
      break;
    case Act::DeactivateSelf:
      self.SetActive(false);
      break;
    case Act::DestroyParent:
      Engine().Destroy(self.Parent() ? *self.Parent() : self);
      break;
    case Act::LoadScene:
      SceneManager::LoadScene("Next");
      break;
  }
}

/// Acts from inside the callback kind it is told to.
class Actor : public Behaviour {
 public:
  enum class From { Update, LateUpdate, Start, Routine, Task, Tween, Event } from = From::Update;
  Act act = Act::DestroySelf;
  Event<>* event = nullptr;
  // Counts calls to Do, not acts carried out: only the first call acts.
  int acted = 0;

 protected:
  void OnStart() override {
    if (from == From::Start) Do();
    if (from == From::Routine) StartRoutine(Routine(Ref<Actor>(this)));
    // Nothing holds the task once it is forgotten, so Detached tests its Ref after the wait before
    // touching the actor.
    if (from == From::Task) Detached(Ref<Actor>(this)).Forget();
    if (from == From::Tween)
      tween::DelayedCall(0.05f, [self = Ref<Actor>(this)] {
        if (self) self->Do();
      });
    // The listener runs when the test raises the event, which is between frames and not inside
    // one.
    if (from == From::Event && event) event->Add(this, &Actor::Do);
  }
  void OnUpdate() override {
    if (from == From::Update) Do();
  }
  void OnLateUpdate() override {
    if (from == From::LateUpdate) Do();
  }

 private:
  void Do() {
    // The count goes up before the act runs, so a nested or later call does nothing. With
    // From::Update and DeactivateSelf, the first call sees 0 and acts; another would see 1 and
    // skip.
    if (acted++ == 0) Perform(act, Owner());
  }
  static Task<> Routine(Ref<Actor> self) {
    co_await NextFrame{};
    self->Do();
    co_await NextFrame{};  // the routine may have been stopped by its own act
  }
  static Task<> Detached(Ref<Actor> self) {
    co_await Seconds(0.02);
    if (self) self->Do();
  }
};
}  // namespace

VANTER_TYPE(engine::test::Actor, "Test.Actor", engine::Behaviour);

/// Makes a loose object from its awake, as scene set-up code does.
class Spawner : public Behaviour {
 protected:
  void OnAwake() override { Engine().ActiveScene().CreateObject("Spawned"); }
};
VANTER_TYPE(engine::test::Spawner, "Test.Spawner", engine::Behaviour);

class CallbackTrapsTest : public EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Calling SetUp again in one process reuses the folder and rewrites its files.
    content = std::filesystem::temp_directory_path() / ("vanter-traps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Next.yaml") << "objects:\n  - name: Arrived\n";
    std::ofstream(content / "scenes" / "Spawning.yaml")
        << "objects:\n  - name: S\n    components: [{type: Test.Spawner}]\n";
    std::ofstream(content / "scenes" / "build.yaml") << "scenes: [Next, Spawning]\n";
    // Starts the error count afresh, so the check after each combination covers that combination
    // alone.
    Log::ResetCounts();
    RuntimeSettings s;
    s.contentDir = content.string();
    runtime = std::make_unique<Runtime>(s);
    runtime->AddModule(std::make_unique<TweenSystem>());
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(content);
  }
  std::filesystem::path content;
};

TEST_F(CallbackTrapsTest, EveryActFromEveryKindOfCallbackIsSafe) {
  using From = Actor::From;
  // Seven callback kinds times four acts gives 28 combinations, each with a runtime of its own.
  for (From from : {From::Update, From::LateUpdate, From::Start, From::Routine, From::Task, From::Tween, From::Event})
    for (Act act : {Act::DestroySelf, Act::DeactivateSelf, Act::DestroyParent, Act::LoadScene}) {
      SCOPED_TRACE(::testing::Message() << "from " << static_cast<int>(from) << " act " << static_cast<int>(act));
      // The old runtime must go first: the assignment in SetUp would otherwise build the new one
      // while the old one was still alive.
      runtime.reset();
      SetUp();
      Event<> event;
      SceneObject& parent = Active().CreateObject("Parent");
      SceneObject& child = Active().CreateObject("Child");
      child.SetParent(&parent);
      // The child stays inactive while the actor's fields are set, because OnStart reads them to
      // choose its callback. Activating it earlier could start it with the default From::Update.
      child.SetActive(false);
      Actor& actor = child.AddComponent<Actor>();
      actor.from = from;
      actor.act = act;
      actor.event = &event;
      Ref<Actor> ref(actor);
      child.SetActive(true);
      // Ten frames of 1/60 s come to about 0.167 s, enough for the 0.02 s wait and the 0.05 s
      // tween delay to run out.
      for (int i = 0; i < 10; ++i) {
        runtime->Frame(1.0 / 60.0);
        event.Raise();
      }
      switch (act) {
        case Act::DestroySelf:
        // The child is expected to go with its parent, so the Ref is empty in both cases.
        case Act::DestroyParent:
          EXPECT_FALSE(ref);
          break;
        case Act::DeactivateSelf:
          EXPECT_FALSE(ref->Owner().ActiveSelf());
          break;
        case Act::LoadScene:
          EXPECT_EQ(runtime->ActiveScene().Name(), "Next");
          break;
      }
      EXPECT_EQ(Log::ErrorCount(), 0);
    }
}

// Spawner creates its object in whichever scene is active during its awake. Were the new scene not
// active by then, the object would land in another scene and outlive its own.
TEST_F(CallbackTrapsTest, ObjectsMadeByANewScenesHooksBelongToThatScene) {
  SceneManager::LoadScene("Spawning");
  Scene& scene = runtime->ActiveScene();
  EXPECT_EQ(scene.Name(), "Spawning");
  SceneManager::LoadScene("Next");  // the spawned object goes with its scene
  // Searches the roots of every scene the runtime holds, since a stray object could sit in one
  // that is not active.
  for (auto& s : runtime->Scenes())
    for (SceneObject* root : s->Roots()) EXPECT_NE(root->Name(), "Spawned");
}

}  // namespace engine::test
