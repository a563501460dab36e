// The world-1 catalogues and stands as authored: the shops sell in rising price and energy, the offer items
// never stand side by side, both tops together reach the climb speed cap, and no two stand triggers overlap.

#include <set>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/character_skin.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

class ShopContentTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    runtime->AddModule(std::make_unique<engine::UiSystem>());
    engine::ContentLoader::LoadLayers();
  }
};

/// Position, price, energy and whether only an offer stand (or nothing: Free) hands it out.
struct Entry {
  std::string id;
  double cost, energy;
  bool special;
  bool hasModel;
};

template <class Configs>
std::vector<Entry> Entries(const Configs& configs) {
  std::vector<Entry> out;
  for (const auto& c : configs)
    out.push_back({c->ID, c->CostConverted(), c->EnergyConverted(), c->UnlockType != UnlockType::Coin,
                   c->AssetReference.RuntimeKeyIsValid()});
  return out;
}

void ExpectASoundCatalogue(const std::vector<Entry>& entries, const char* what) {
  std::set<std::string> ids;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    EXPECT_TRUE(ids.insert(e.id).second) << what << ": " << e.id << " twice";
    EXPECT_TRUE(e.hasModel) << what << ": " << e.id;
    if (i == 0) continue;
    EXPECT_GT(e.cost, entries[i - 1].cost) << what << ": " << e.id;
    EXPECT_GT(e.energy, entries[i - 1].energy) << what << ": " << e.id;
    // The buying order can skip one offer item at a time, never two in a row.
    if (i > 1) EXPECT_FALSE(e.special && entries[i - 1].special) << what << ": " << e.id;
  }
}

TEST_F(ShopContentTest, WingsAndSkinsRiseInOrderAndTogetherReachTheSpeedCap) {
  auto wings = Entries(FactoryWing::Configs());
  auto skins = Entries(FactoryCharacterSkin::Configs());
  ASSERT_EQ(wings.size(), 12u);
  ASSERT_EQ(skins.size(), 8u);
  ExpectASoundCatalogue(wings, "wings");
  ExpectASoundCatalogue(skins, "skins");
  EXPECT_EQ(FactoryCharacterSkin::Configs().front()->UnlockType, UnlockType::Free);
  EXPECT_DOUBLE_EQ(wings.back().energy + skins.back().energy, 1773);
}

TEST_F(ShopContentTest, NoTwoStandTriggersOverlap) {
  engine::ContentLoader::LoadScene(Active(), "scenes/World1.yaml");
  struct Box {
    std::string name;
    glm::vec3 min, max;
  };
  std::vector<Box> boxes;
  for (engine::SceneObject* root : Active().Roots())
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true)) {
      if (!c->IsTrigger() || !c->Owner().GetComponentInParent<IVanterCharacterCollision>()) continue;
      Box b{c->Owner().Path(), {}, {}};
      c->WorldBounds(b.min, b.max);
      boxes.push_back(b);
    }
  ASSERT_GE(boxes.size(), 5u);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      bool apart = a.max.x < b.min.x || b.max.x < a.min.x || a.max.z < b.min.z || b.max.z < a.min.z;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
}

}  // namespace game::test
