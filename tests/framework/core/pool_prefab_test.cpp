// Template pools: reuse, advance copies, what a scene change empties, and what a full pool lets go.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "framework/core/pool_prefab.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

// Gives each test a content folder of its own with two scenes, a plain template, a template
// carrying the pool item component, and two pool configurations.
class PoolPrefabTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::filesystem::path content = dataDir / "content";
    for (const char* dir : {"scenes", "templates", "config/pools"}) std::filesystem::create_directories(content / dir);
    for (const char* name : {"A", "B"})
      std::ofstream(content / "scenes" / (std::string(name) + ".yaml")) << "objects:\n  - name: " << name << "Root\n";
    std::ofstream(content / "scenes" / "build.yaml") << "scenes: [A, B]\n";
    std::ofstream(content / "templates" / "spark.yaml") << "name: Spark\n";
    std::ofstream(content / "templates" / "kept.yaml")
        << "name: Kept\ncomponents: [{type: Ostrel.PoolPrefabItem, _config: config/pools/kept}]\n";
    // This pool outlives scene changes and starts with two copies; it has no maximum set.
    std::ofstream(content / "config" / "pools" / "kept.yaml")
        << "_prefab: templates/kept.yaml\n_dontDestroyOnLoad: true\n_spawnAtStart: 2\n";
    // Five copies in advance and at most six idle ones: the counts in the tests below follow from
    // these numbers.
    std::ofstream(content / "config" / "pools" / "sparks.yaml")
        << "_prefab: templates/spark.yaml\n_spawnAtStart: 5\n_spawnCapacityMax: 6\n";
    engine::RuntimeSettings s;
    s.dataDir = (dataDir / "data").string();
    s.contentDir = content.string();
    // The base fixture's runtime must be gone before the next is built. Without this reset, the
    // assignment would construct the new one while the old still lives.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(s);
    engine::SceneManager::LoadNow("A", engine::LoadSceneMode::Single);
  }
  static PoolPrefabConfig& Config(const char* path) {
    engine::Ref<PoolPrefabConfig> config = engine::Resources::Load<PoolPrefabConfig>(path);
    EXPECT_TRUE(config);
    return *config;
  }
  // The frame after loading lets work deferred by the change finish before anything is checked.
  void ChangeScene(const char* name) {
    engine::SceneManager::LoadNow(name, engine::LoadSceneMode::Single);
    Frames(1);
  }
  // Counts root objects in the active and persistent scenes, idle ones included. It shows whether
  // a pool made new copies or reused old ones, which the pool's own idle count can't tell.
  size_t CountNamed(const char* name) {
    size_t n = 0;
    for (engine::Scene* scene : {&runtime->ActiveScene(), &runtime->PersistentScene()})
      for (engine::SceneObject* root : scene->Roots()) n += root->Name() == name;
    return n;
  }
};

TEST_F(PoolPrefabTest, AConfiguredPoolStartsWithItsAdvanceCopiesIdleAndHandsThemOutFirst) {
  PoolPrefab& pool = PoolPrefabGlobal::GetPool(Config("config/pools/sparks"));
  EXPECT_EQ(pool.CountInactive(), 5u);
  EXPECT_EQ(CountNamed("Spark"), 5u);
  engine::SceneObject& taken = PoolPrefabGlobal::Get(Config("config/pools/sparks"));
  EXPECT_TRUE(taken.ActiveSelf());
  EXPECT_EQ(CountNamed("Spark"), 5u);  // none made
  EXPECT_EQ(pool.CountInactive(), 4u);
}

TEST_F(PoolPrefabTest, GivingBackBeyondTheMaximumLeavesTheExtraCopiesInactiveAndUntracked) {
  PoolPrefabConfig& sparks = Config("config/pools/sparks");
  std::vector<engine::SceneObject*> out;
  // The first five come from the advance copies and three more are made, giving eight in total.
  for (int i = 0; i < 8; ++i) out.push_back(&PoolPrefabGlobal::Get(sparks));
  for (engine::SceneObject* copy : out) PoolPrefabGlobal::Release(sparks, *copy);
  // Six fit. The last two released are switched off but not destroyed, so the scene still holds
  // all eight.
  EXPECT_EQ(PoolPrefabGlobal::GetPool(sparks).CountInactive(), 6u);
  EXPECT_EQ(CountNamed("Spark"), 8u);
  EXPECT_FALSE(out.back()->ActiveSelf());
}

// Pools are found by template, and the first request decides the setup. Asking by path creates the
// pool without a configuration, so it has no advance copies, and the later request with one gets
// the same pool back.
TEST_F(PoolPrefabTest, TheTemplateIsTheKeySoAConfigurationAfterABareRequestIsIgnored) {
  PoolPrefab& bare = PoolPrefabGlobal::GetPool("templates/spark.yaml");
  EXPECT_EQ(&PoolPrefabGlobal::GetPool(Config("config/pools/sparks")), &bare);
  EXPECT_EQ(bare.Config(), nullptr);
  EXPECT_EQ(bare.CountInactive(), 0u);
}

TEST_F(PoolPrefabTest, APersistentCopyInUseComesBackAtASceneChangeAndIdleOnesStay) {
  PoolPrefabConfig& kept = Config("config/pools/kept");
  engine::SceneObject& used = PoolPrefabGlobal::Get(kept);  // one of the two made in advance
  // A plain reference would dangle if the scene change destroyed the copy; this Ref can be tested
  // for that.
  const engine::Ref<engine::SceneObject> usedRef(&used);
  Frames(1);  // its item subscribes before its first frame
  PoolPrefabGlobal::Get("templates/spark.yaml");
  // With the copy taken above still out, the plain pool has one copy in use and one idle, both
  // living in scene A.
  PoolPrefabGlobal::Release("templates/spark.yaml", PoolPrefabGlobal::Get("templates/spark.yaml"));

  ChangeScene("B");
  ASSERT_TRUE(usedRef);
  EXPECT_FALSE(usedRef->ActiveSelf());
  // The copy in use has been returned without a Release call and joins the one that stayed idle.
  EXPECT_EQ(PoolPrefabGlobal::GetPool(kept).CountInactive(), 2u);
  EXPECT_EQ(PoolPrefabGlobal::GetPool("templates/spark.yaml").CountInactive(), 0u);  // went with scene A
  EXPECT_EQ(CountNamed("Kept"), 2u);

  // The pool still lists this copy as idle when it is destroyed, and the item was listening for
  // scene changes. The next change must therefore not reach the dead item, and Get must pass over
  // its entry.
  runtime->Destroy(*usedRef);  // an item destroyed while subscribed
  Frames(1);
  ChangeScene("A");
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  EXPECT_TRUE(PoolPrefabGlobal::Get(kept).ActiveSelf());  // the dead idle copy is skipped
}

}  // namespace ostrel::test
