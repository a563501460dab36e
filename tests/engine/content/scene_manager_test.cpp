// Scene loads: the order of hooks and the change event, additive and persistent objects, asynchronous
// activation, loads asked from inside a frame, build indices, paths, bad names, and template references.

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/content/asset_reference.h"
#include "engine/content/scene_manager.h"
#include "engine/scene/behaviour.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {
// Points at the running test's lines and is null otherwise, so hooks that run outside that time
// write nothing.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& line) {
  if (journal) journal->push_back(line);
}
}  // namespace

/// Writes "<label>.<hook>" to the journal; awake also notes which scene is active.
class ScenePin : public Behaviour {
 public:
  // Content can set only the label; onUpdate is given from code.
  static void Describe(Fields<ScenePin>& fields) { fields.Add("label", &ScenePin::label); }
  std::string label = "p";
  // Runs after the update line is noted and lets a test act from inside a frame.
  std::function<void()> onUpdate;

 protected:
  void OnAwake() override { Note(label + ".awake in " + Engine().ActiveScene().Name()); }
  void OnEnable() override { Note(label + ".enable"); }
  void OnStart() override { Note(label + ".start"); }
  void OnUpdate() override {
    Note(label + ".update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note(label + ".destroy"); }
};
VANTER_TYPE(engine::test::ScenePin, "Test.ScenePin", engine::Behaviour);

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = dataDir / "content";
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "templates");
    // Scene A gets one root, "ARoot", with a pin labelled "A", and B likewise, so a journal line
    // tells which scene it came from.
    for (const char* name : {"A", "B"})
      std::ofstream(content / "scenes" / (std::string(name) + ".yaml"))
          << "objects:\n  - name: " << name << "Root\n    components: [{type: Test.ScenePin, label: " << name << "}]\n";
    // The position in this list is the build index: A is 0 and B is 1.
    std::ofstream(content / "scenes" / "build.yaml") << "scenes: [A, B]\n";
    std::ofstream(content / "templates" / "thing.yaml") << "name: Thing\n";
    RuntimeSettings s;
    s.dataDir = dataDir.string();
    s.contentDir = content.string();
    runtime.reset();
    runtime = std::make_unique<Runtime>(s);
    runtime->onActiveSceneChanged.Add(this, &SceneManagerTest::Changed);
    // Set last, so the lines start empty for each test, whatever the setup did.
    journal = &lines;
  }
  void TearDown() override {
    // Cleared before the base teardown, so hooks that run during it add nothing to the journal.
    journal = nullptr;
    EngineTest::TearDown();
  }
  void Changed(SceneHandle from, SceneHandle to) { Note("changed " + from.name + " -> " + to.name); }
  std::filesystem::path content;
  std::vector<std::string> lines;
};

TEST_F(SceneManagerTest, SingleLoadDestroysTheOldSceneThenWakesTheNewOneThenRaisesTheChange) {
  SceneManager::LoadScene("A");
  Frames(1);
  // Drops what loading A and its first frame noted, leaving only the switch to B.
  lines.clear();
  SceneManager::LoadScene("B");
  Frames(1);
  // Start and update come from the frame; the lines before them belong to the load.
  EXPECT_EQ(lines, (std::vector<std::string>{"A.destroy", "B.awake in B", "B.enable", "changed A -> B", "B.start",
                                             "B.update"}));
  EXPECT_EQ(SceneManager::Active().Name(), "B");
  EXPECT_EQ(runtime->FindObject("ARoot"), nullptr);
}

TEST_F(SceneManagerTest, TheFirstSceneLoadedRaisesTheChangeToo) {
  std::string untitled = Active().Name();
  SceneManager::LoadScene("A");
  // No frame has run: outside a frame the load finishes within the call, and start is absent
  // because it waits for a frame.
  EXPECT_EQ(lines, (std::vector<std::string>{"A.awake in A", "A.enable", "changed " + untitled + " -> A"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndPersistentObjectsSurviveASingleLoad) {
  SceneManager::LoadScene("A");
  SceneObject& keeper = Active().CreateObject("Keeper");
  SceneObject& child = Active().CreateObject("KeeperChild");
  child.SetParent(&keeper);
  // Only the parent is marked; the child has to survive through it.
  runtime->DontDestroyOnLoad(keeper);
  lines.clear();
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  // B's object wakes while A is still the active scene, hence "in A".
  EXPECT_EQ(lines, (std::vector<std::string>{"B.awake in A", "B.enable"}));  // no change event
  EXPECT_EQ(SceneManager::Active().Name(), "A");
  EXPECT_NE(runtime->FindObject("ARoot"), nullptr);
  EXPECT_NE(runtime->FindObject("BRoot"), nullptr);

  SceneManager::LoadScene("A");  // single: both old scenes go, the persistent pair stays
  EXPECT_EQ(runtime->FindObject("BRoot"), nullptr);
  ASSERT_NE(runtime->FindObject("KeeperChild"), nullptr);
  // The pair must keep its link, not merely survive as two separate objects.
  EXPECT_EQ(runtime->FindObject("KeeperChild")->Parent(), runtime->FindObject("Keeper"));
}

TEST_F(SceneManagerTest, AsynchronousLoadHoldsAtNinetyPercentUntilAllowedAndActivatesAtAFramesEnd) {
  SceneManager::LoadScene("A");
  Frames(1);
  auto load = SceneManager::LoadSceneAsync("B");
  // Switched off before any frame runs, so the load cannot activate early.
  load->allowSceneActivation = false;
  int completions = 0;
  load->completed.Add([&] { ++completions; });
  float before = load->Progress();
  EXPECT_FALSE(load->IsDone());
  Frames(5);
  EXPECT_GT(load->Progress(), before);
  // However many frames pass, progress stops here while activation is held back.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(SceneManager::Active().Name(), "A");

  load->allowSceneActivation = true;
  // Cleared so that the first line below belongs to the frame that activates B.
  lines.clear();
  Frames(1);
  // The old scene ran its whole frame before the new one woke.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "A.update");
  EXPECT_EQ(lines.back(), "changed A -> B");
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(load->Error().empty());
}

TEST_F(SceneManagerTest, LoadAskedInsideAnUpdateWaitsForTheFramesEnd) {
  SceneManager::LoadScene("A");
  SceneObject& other = Active().CreateObject("Other");
  auto& asker = Active().CreateObject("Asker").AddComponent<ScenePin>();
  asker.label = "asker";
  asker.onUpdate = [] { SceneManager::LoadScene("B"); };
  // Gets its component after the asker has its own, and its update is expected after the asker's,
  // which shows that the ask did not cut the frame short.
  other.AddComponent<ScenePin>().label = "other";
  Frames(1);
  // Drops everything before the ask. If the asker never updated, this empties the journal and the
  // assertion below fails.
  lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), "asker.update"));
  // Everything after the ask still ran on the old scene, then the old scene went.
  auto destroyed = std::find(lines.begin(), lines.end(), "A.destroy");
  ASSERT_NE(destroyed, lines.end());
  // The search stops at A's destruction, so getting that position back means "not found before
  // it".
  EXPECT_NE(std::find(lines.begin(), destroyed, "other.update"), destroyed);
  EXPECT_EQ(lines.back(), "changed A -> B");
}

TEST_F(SceneManagerTest, LoadsByNameIndexOrPathAndLeavesTheSceneAloneForABadOne) {
  struct Case {
    const char* what;
    std::function<void()> load;
    const char* active;
    int errors;
  };
  // Each row gives the scene that must be active afterwards and the number of errors logged. With
  // two scenes in build.yaml, 7 and -1 are both out of range.
  const Case cases[] = {
      {"index", [] { SceneManager::LoadScene(1); }, "B", 0},
      {"path", [] { SceneManager::LoadScene("scenes/B.yaml"); }, "B", 0},
      {"unknown name", [] { SceneManager::LoadScene("Missing"); }, "A", 1},
      {"index past the end", [] { SceneManager::LoadScene(7); }, "A", 1},
      {"negative index", [] { SceneManager::LoadScene(-1); }, "A", 1},
      {"path outside content", [] { SceneManager::LoadScene("../outside.yaml"); }, "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from A, and the counts are reset after that load, so only the case's own
    // errors are counted.
    SceneManager::LoadScene("A");
    Log::ResetCounts();
    c.load();
    EXPECT_EQ(SceneManager::Active().Name(), c.active);
    EXPECT_NE(runtime->FindObject(std::string(c.active) + "Root"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), c.errors);
  }
  // The last case was refused, so A is still active, with index 0.
  EXPECT_EQ(SceneManager::Active().BuildIndex(), 0);
}

TEST_F(SceneManagerTest, AsynchronousLoadOfAMissingSceneFailsOnceAndKeepsTheScene) {
  SceneManager::LoadScene("A");
  auto load = SceneManager::LoadSceneAsync("Missing");
  // Reset after the ask, so the one error must come from the frames below; three of them show that
  // it is not repeated.
  Log::ResetCounts();
  Frames(3);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Error().empty());
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_EQ(SceneManager::Active().Name(), "A");
}

TEST_F(SceneManagerTest, TemplateReferenceLoadsNeverCompleteInTheFrameTheyAreAsked) {
  for (bool insideFrame : {false, true})
    for (const char* path : {"templates/thing.yaml", "templates/missing.yaml"}) {
      SCOPED_TRACE(::testing::Message() << path << (insideFrame ? " inside a frame" : ""));
      // Empty until asked, since in half the runs the ask happens later, inside an update.
      std::optional<Task<TemplateHandle>> task;
      auto ask = [&] { task.emplace(LoadTemplateAsync(AssetReference{path})); };
      if (insideFrame) {
        auto& asker = Active().CreateObject("Asker").AddComponent<ScenePin>();
        asker.onUpdate = [&] {
          // The update may run again in later frames; only the first one may ask.
          if (!task) ask();
        };
        Frames(1);
        // The callback refers to locals of this round, so its object is destroyed before they go
        // away.
        Engine().Destroy(asker.Owner());
      } else {
        ask();
      }
      ASSERT_TRUE(task);
      // Holds even after the frame above, because that is the frame in which the load was asked.
      EXPECT_FALSE(task->IsCompleted());
      for (int i = 0; i < 3 && !task->IsCompleted(); ++i) Frames(1);
      ASSERT_TRUE(task->IsCompleted());
      TemplateHandle handle = task->Result();
      // A missing template still completes its task; the failure shows in the handle, which is
      // released either way.
      EXPECT_EQ(handle.Succeeded(), std::string(path) == "templates/thing.yaml");
      handle.Release();
    }
}

}  // namespace engine::test
