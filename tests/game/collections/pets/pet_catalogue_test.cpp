// The shipped pet catalogue: every pool a hatch can draw from holds a pet (the listed rarities and the
// protected redraw's Epic to Divine), IDs are unique, factors are at least 1 and rise with rarity, and every
// model is a Pet at the origin on the pet layer with its hover root, renderers, bounds and trails off.

#include <map>
#include <set>

#include "engine/content/content_loader.h"
#include "engine/render/mesh_renderer.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/pet_records.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

// Checks the shipped pet and rarity data against the real configurations and templates. Set-up
// loads the layers once the engine is running, because the model and glow tests look layers up by
// name. The tests go from the tables to the assets: first that the pools are filled and the
// factors rise, then that the templates named there load and are built as the game code expects.
// Models and glows are instantiated one at a time and destroyed before the next.
class PetCatalogueTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ContentLoader::LoadLayers();
  }
};

TEST_F(PetCatalogueTest, EveryHatchPoolOfWorldOneHasAPet) {
  // Unique is not in this list; it is checked apart below, in the first egg's pool only.
  const RarityType reachable[] = {RarityType::Common, RarityType::Epic, RarityType::Legendary, RarityType::Mythic,
                                  RarityType::Divine};
  for (EggType egg : {EggType::Type1, EggType::Type2})
    for (RarityType rarity : reachable) {
      const auto* pool = FactoryPet::GetGacha(1, egg, rarity);
      // A missing pool (null) and an empty one both fail here.
      EXPECT_TRUE(pool && !pool->empty()) << "egg " << static_cast<int>(egg) << " " << RarityTypeHelper::Name(rarity);
    }
  const auto* unique = FactoryPet::GetGacha(1, EggType::Type1, RarityType::Unique);
  EXPECT_TRUE(unique && !unique->empty()) << "the offer stand's pet";
}

TEST_F(PetCatalogueTest, IdsAreUniqueAndFactorsRiseWithRarity) {
  std::set<std::string> ids;
  // Maps iterate in key order, so the walk below goes by the numeric value of RarityType, which
  // therefore has to run from the lowest rarity to the highest.
  std::map<EggType, std::map<RarityType, double>> factor;
  for (const auto& ref : FactoryPet::Configs()) {
    const Pet_Config* pet = ref.Get();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(ids.insert(pet->ID).second) << pet->ID;
    EXPECT_FALSE(pet->Name.empty()) << pet->ID;
    EXPECT_GE(pet->CoinFactorConverted(), 1) << pet->ID;
    // Unique stays out of the comparison: its factor must be at least 1 but may lie anywhere among
    // the others.
    if (pet->RarityType != RarityType::Unique) factor[pet->EggType][pet->RarityType] = pet->CoinFactorConverted();
  }
  for (auto& [egg, byRarity] : factor) {
    // Starts again for each egg. The rise has to be strict: factors 2, 3, 3 would fail at the
    // second 3.
    double last = 0;
    for (auto& [rarity, value] : byRarity) {
      EXPECT_GT(value, last) << RarityTypeHelper::Name(rarity);
      last = value;
    }
  }
}

TEST_F(PetCatalogueTest, EveryModelIsAPetAtTheOriginWithItsPartsInPlace) {
  const int petLayer = engine::Runtime::Current().LayerFromName("Pet");
  for (const auto& ref : FactoryPet::Configs()) {
    const Pet_Config& config = *ref.Get();
    SCOPED_TRACE(config.ID);
    engine::SceneObject& model = engine::ContentLoader::Instantiate(config.AssetReference.path);
    Pet* pet = model.GetComponent<Pet>();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(model.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(model.Layer(), petLayer);
    ASSERT_TRUE(pet->_root);
    // The hover root must be a different object from the model, whose own transform gives the
    // pet's place in the world.
    EXPECT_NE(&pet->_root->Owner(), &model);
    auto renderers = model.GetComponentsInChildren<engine::MeshRenderer>(true);
    // Only the counts are compared, so a renderer added to a model but not to its list shows up as
    // a difference.
    EXPECT_EQ(pet->_renderers.size(), renderers.size()) << "every renderer is listed";
    for (engine::MeshRenderer* r : renderers) EXPECT_EQ(r->Owner().Layer(), petLayer);
    glm::vec3 size = pet->_bounds.Size();
    EXPECT_GT(size.y, 0.7f);
    EXPECT_LT(glm::max(size.x, glm::max(size.y, size.z)), 1.6f) << "about one unit";
    ASSERT_TRUE(pet->_trail);
    EXPECT_FALSE(pet->_trail->ActiveSelf());
    // A pet's rarity trail is picked with its RarityType as the index, so a shorter list would
    // leave the highest rarities without one.
    ASSERT_EQ(pet->_trails.size(), RarityTypeHelper::All.size());
    for (const auto& trail : pet->_trails) {
      ASSERT_TRUE(trail);
      EXPECT_FALSE(trail->ActiveSelf());
    }
    engine::Engine().Destroy(model);
  }
}

TEST_F(PetCatalogueTest, EveryRarityHasItsLookAndItsGlowLoads) {
  for (RarityType rarity : RarityTypeHelper::All) {
    SCOPED_TRACE(RarityTypeHelper::Name(rarity));
    RarityConfig look = FactoryRarity::Get(rarity);
    EXPECT_FALSE(look.Frame.empty());
    EXPECT_FALSE(look.Glow.empty());
    EXPECT_GT(look.Color.a, 0);
    // Ends the test on an empty path, since there would be nothing to instantiate.
    ASSERT_FALSE(look.VfxGlow.empty());
    engine::SceneObject& glow = engine::ContentLoader::Instantiate(look.VfxGlow);
    EXPECT_EQ(glow.Layer(), engine::Runtime::Current().LayerFromName("Gacha"));
    engine::Engine().Destroy(glow);
  }
  EXPECT_FALSE(FactoryRarity::Default().Frame.empty());
}

}  // namespace game::test
