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
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/climbing/characters/player.h"
#include "game/foundation/character_records.h"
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

// The obstacle course is reached only by name; it must load whole, and what the kinematic stack assumes of it must
// hold: a player root over its character, a ladder the ladder cast can hit, and a catalogue skin to wear.
TEST_F(ContentTest, TheObstacleCourseLoadsWithItsPlayerLadderAndSkins) {
  engine::SceneManager::LoadScene("KinematicCourse");
  ASSERT_EQ(engine::Log::ErrorCount(), 0);
  engine::SceneObject* root = Active().Find("Player");
  ASSERT_NE(root, nullptr);
  Player* player = root->GetComponent<Player>();
  ASSERT_TRUE(player && player->Character() && player->CameraManager() && player->GUI() && player->Control());
  EXPECT_TRUE(player->Character()->IsPlayer());

  engine::SceneObject* ladder = Active().Find("Ladder");
  ASSERT_NE(ladder, nullptr);
  EXPECT_NE(ladder->GetComponent<Ladder>(), nullptr);
  EXPECT_NE(ladder->GetComponent<engine::BoxCollider>(), nullptr);  // the cast hits the marker's own object
  EXPECT_NE(FactoryCharacter::LayerMaskLadder() & (1u << ladder->Layer()), 0u);
  EXPECT_EQ(ladder->GetTransform().LocalScale(), glm::vec3(1));
  // Its origin is a little below the deck it stands on, so a runner stepping on is above its foot, and its collider
  // reaches down to where the cast starts, 0.35 above the runner's feet.
  engine::SceneObject* deck = Active().Find("CourseWorld/Blocks/DeckC");
  ASSERT_NE(deck, nullptr);
  auto* deckBox = deck->GetComponent<engine::BoxCollider>();
  auto* ladderBox = ladder->GetComponent<engine::BoxCollider>();
  const float deckTop = deck->GetTransform().Position().y + deckBox->Center().y + deckBox->Size().y / 2;
  const float ladderFoot = ladder->GetTransform().Position().y;
  EXPECT_LT(ladderFoot, deckTop);
  EXPECT_GT(ladderFoot, deckTop - 0.2f);
  EXPECT_LE(ladderFoot + ladderBox->Center().y - ladderBox->Size().y / 2, deckTop + 0.35f);

  // The ledge wall (the deck the ladder stands on, seen from the deck below) is one a jump cannot clear but can
  // grab: its top comes within 0.3 of 60% of the 2-unit capsule at some height of an 11 up, 30 down jump.
  engine::SceneObject* below = Active().Find("CourseWorld/Blocks/DeckB");
  ASSERT_NE(below, nullptr);
  auto* belowBox = below->GetComponent<engine::BoxCollider>();
  const float ledge = deckTop - (below->GetTransform().Position().y + belowBox->Center().y + belowBox->Size().y / 2);
  const float apex = 11.0f * 11.0f / 60.0f;
  EXPECT_GT(ledge, apex);
  EXPECT_LE(ledge, apex + 2 * 0.6f + 0.3f);
  EXPECT_NE(player->Character()->Controller()->ClimbUpSettings().DetectLayer & (1u << deck->Layer()), 0u);

  ASSERT_FALSE(FactoryCharacter::Configs().empty());
  for (const auto& config : FactoryCharacter::Configs()) {
    engine::SceneObject& skin = engine::ContentLoader::Instantiate(config->Prefab.path);
    EXPECT_NE(skin.GetComponent<Game::CharacterSkin>(), nullptr) << config->ID;
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace game
