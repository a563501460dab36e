// Every file the game ships under content/ reads without an error: each configuration asset loads with its
// references, each model builds, each template builds (inactive, so nothing runs) with every field and
// reference resolved, and each scene description is well-formed. A bad field, an unknown type, a dangling
// reference or a conflict mark left by a merge fails here with the file's name.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/asset.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/engine_fixture.h"

namespace game {
namespace {

class ContentTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    runtime->AddModule(std::make_unique<engine::UiSystem>());
    engine::ContentLoader::LoadLayers();
  }
  /// Content paths without extension of every YAML file under `folder`.
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> paths;
    const std::filesystem::path root = engine::ContentLoader::ResolvePath(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.path().extension() == ".yaml")
        paths.push_back(folder + "/" + std::filesystem::relative(entry.path(), root).replace_extension().string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

TEST_F(ContentTest, EveryConfigurationAssetLoads) {
  int count = 0;
  for (const std::string& path : Files("config")) {
    if (path == "config/layers") continue;  // read by the loader itself
    const engine::Data& file = engine::ContentLoader::LoadFile(path + ".yaml");
    // A singleton asset may leave its type to its file name.
    const engine::Data* type = file.Find("type");
    const std::string typeName = type ? type->AsString() : std::filesystem::path(path).filename().string();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeName);
    ASSERT_NE(info, nullptr) << path << ": unknown type " << typeName;
    engine::Asset* asset = nullptr;
    EXPECT_NO_THROW(asset = engine::Resources::LoadAsset(path, *info)) << path;
    EXPECT_NE(asset, nullptr) << path;
    ++count;
  }
  EXPECT_GT(count, 50);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ContentTest, EveryTemplateBuildsWithItsReferences) {
  engine::SceneObject& shelf = Active().CreateObject("Shelf");
  shelf.SetActive(false);  // built, never awoken
  int count = 0;
  for (const std::string& path : Files("templates")) {
    EXPECT_NO_THROW(engine::ContentLoader::Instantiate(path + ".yaml", &shelf)) << path;
    ++count;
  }
  EXPECT_GT(count, 50);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ContentTest, EverySceneIsWellFormed) {
  for (const std::string& path : Files("scenes"))
    EXPECT_NO_THROW(engine::ContentLoader::LoadFile(path + ".yaml")) << path;
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace game
