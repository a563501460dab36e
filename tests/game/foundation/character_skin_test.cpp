/*
 * Checks skins from the purchase rules down to the body shown on a climber. Equipping changes the
 * saved choice and reaches the player's skin container, which loads the model over the following
 * frames, swaps the body, moves the wings to the new model's anchor and reports the energy config
 * to its listeners. Tests therefore run a few frames after building a climber and again after each
 * change before they look at the scene.
 */
#include "engine/animation/animator.h"
#include "engine/content/content_loader.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/climbing/characters/character_skin_container.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/collections/wings/wing_config.h"
#include "game/collections/wings/wing_container.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

/// The shipped skin catalogue on the real player template.
class SkinTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::ContentLoader::LoadLayers();
  }
  // Player and computer climber come from one template. The type is switched right after building,
  // before the test runs a frame, so the climber's first update already sees it.
  engine::SceneObject& Climber(bool player) {
    engine::SceneObject& o = engine::ContentLoader::Instantiate("templates/characters/player.yaml");
    if (!player) o.GetComponent<VanterCharacter>()->_type = Vanter_Character_Type::Npc;
    return o;
  }
  static CharacterSkin_Config& At(int order) {
    return *FactoryCharacterSkin::Configs().at(static_cast<size_t>(order)).Get();
  }
};

TEST_F(SkinTest, AFreshSaveWearsTheFirstSkinAndBuysInOrder) {
  ASSERT_EQ(FactoryCharacterSkin::Configs().size(), 8u);
  EXPECT_EQ(DataCharacterSkin::Current().value(), At(0).ID);
  EXPECT_TRUE(At(0).IsUnlocked());
  EXPECT_EQ(DataCharacterSkin::Best().value(), 0);
  EXPECT_TRUE(At(1).CanUnlock());
  EXPECT_FALSE(At(2).CanUnlock());
  EXPECT_TRUE(At(7).IsViewNext());
  // An unknown id gets the order of the first skin, in line with the fallback to that skin for a
  // saved id the catalogue lacks.
  EXPECT_EQ(FactoryCharacterSkin::GetOrder("no_such_skin"), 0);
  EXPECT_EQ(FactoryCharacterSkin::GetOrder(""), -1);
}

TEST_F(SkinTest, TheWornBodyAndWingsAreDrawnOnTheClimbersLayer) {
  // A hatch hides the layer "Player" from the main camera: every part of the player must be on it.
  engine::SceneObject& player = Climber(true);
  // Unlocking also wears the wing, so its model is among the renderers checked below.
  FactoryWing::Configs().front()->Unlock();
  Frames(4);
  int parts = 0;
  for (auto* renderer : player.GetComponentsInChildren<engine::MeshRenderer>()) {
    ++parts;
    EXPECT_EQ(renderer->Owner().Layer(), player.Layer()) << renderer->Owner().Path();
  }
  // Guards against an empty pass: without loaded models the loop would have little or nothing to
  // compare.
  EXPECT_GT(parts, 5);
}

// The best stays 3 while skin 4 is owned through an offer. Skin 5 becomes buyable because the one
// before it is unlocked, and skin 6 stays closed because 5 is not.
TEST_F(SkinTest, AnOfferSkinBeyondTheBestOpensTheOneAfterIt) {
  At(3).SaveBest();
  At(4).Unlock();  // from the offer stand: the best stays
  EXPECT_EQ(DataCharacterSkin::Best().value(), 3);
  EXPECT_EQ(DataCharacterSkin::Current().value(), At(4).ID);
  EXPECT_TRUE(At(5).CanUnlock());
  EXPECT_FALSE(At(6).CanUnlock());
}

TEST_F(SkinTest, TheLatestOfTwoQuickEquipsEndsOnThePlayerWithItsWings) {
  engine::SceneObject& player = Climber(true);
  engine::SceneObject& npc = Climber(false);
  Frames(3);
  auto* holder = player.GetComponent<CharacterSkin_Container>();
  auto* other = npc.GetComponent<CharacterSkin_Container>();
  ASSERT_TRUE(holder && other && holder->SkinInstance());
  // Noted before the player changes, to show at the end that equipping leaves the computer climber
  // alone.
  CharacterSkin_Config* npcSkin = other->Config();
  ASSERT_NE(npcSkin, nullptr);
  std::vector<std::string> loaded;
  // The event hands out the general energy config; the downcast holds because a skin container
  // reports skin configs.
  holder->OnSkinLoaded().Add(
      [&](const IClimbEnergyConfig& c) { loaded.push_back(static_cast<const CharacterSkin_Config&>(c).ID); });
  // Both equips fall within one frame, so the first load is overtaken. The listener must hear one
  // id, that of skin 7, and one body must remain under Model.
  At(2).Equip();
  At(7).Equip();  // before the first model has arrived
  Frames(3);
  ASSERT_EQ(loaded, std::vector<std::string>{At(7).ID});
  EXPECT_EQ(holder->Config(), &At(7));
  EXPECT_EQ(player.Find("Model")->ChildCount(), 1u);  // the old body is gone
  auto* model = holder->SkinInstance()->GetComponent<CharacterSkin>();
  ASSERT_TRUE(model && model->WingFollower());
  Wing_Container* wings = player.GetComponentInChildren<Wing_Container>();
  EXPECT_EQ(wings->Owner().Parent(), &model->WingFollower()->Owner());
  // The climb takes the new energy; the computer climber keeps its own skin.
  auto* climb = player.GetComponent<ClimbController>();
  // 3 + 274 / 9 is about 33.44, so an energy left over from the previous skin would miss the
  // narrow tolerance.
  EXPECT_NEAR(climb->BaseCalculatedSpeed(), 3 + (1 + 273) / 9.0f, 0.01f);
  EXPECT_EQ(other->Config(), npcSkin);
}

TEST_F(SkinTest, AnUpdateNamingAComputerClimberDressesOnlyIt) {
  engine::SceneObject& player = Climber(true);
  engine::SceneObject& npc = Climber(false);
  Frames(3);
  auto* mine = player.GetComponent<CharacterSkin_Container>();
  auto* theirs = npc.GetComponent<CharacterSkin_Container>();
  CharacterSkin_Config* before = mine->Config();
  // Naming a climber in the event limits the change to that one, whereas Equip goes through the
  // player's saved choice.
  Event_CharacterSkin_Updated e(&At(5), npc.GetComponent<VanterCharacter>());
  ostrel::StaticBus<Event_CharacterSkin_Updated>::Post(&e);
  Frames(3);
  EXPECT_EQ(theirs->Config(), &At(5));
  EXPECT_EQ(mine->Config(), before);
  // The animator follows the new body, so the clips still reach every joint.
  auto* animator = npc.GetComponent<engine::Animator>();
  EXPECT_EQ(animator->Root().Get(), theirs->SkinInstance());
}

TEST_F(SkinTest, ASavedSkinThatLeftTheCatalogueWearsTheFirst) {
  // Written before the climber is built, so its container meets the unknown id on its very first
  // load.
  DataCharacterSkin::Current().value("retired_skin");
  engine::SceneObject& player = Climber(true);
  Frames(3);
  EXPECT_EQ(player.GetComponent<CharacterSkin_Container>()->Config(), &At(0));
}

// The confetti template stands in for a body that offers no wing anchor. The wings must then hang
// on the container's own object, so that they are not lost with a replaced body.
TEST_F(SkinTest, AModelWithoutAWingAnchorLeavesTheWingsOnTheHolder) {
  engine::SceneObject& player = Climber(true);
  Frames(3);
  auto* holder = player.GetComponent<CharacterSkin_Container>();
  CharacterSkin_Config bare;
  bare.ID = "bare";
  bare.AssetReference = engine::AssetReference{"templates/effects/confetti.yaml"};
  // Loaded straight into the container because this config is not in the catalogue, so it has no
  // saved id to equip by.
  holder->Load(&bare).Forget();
  Frames(3);
  ASSERT_NE(holder->SkinInstance(), nullptr);
  Wing_Container* wings = player.GetComponentInChildren<Wing_Container>(true);
  ASSERT_NE(wings, nullptr);
  EXPECT_EQ(wings->Owner().Parent(), &holder->Owner());
  // The player lives on until the fixture's teardown, longer than the local config its container
  // points to.
  holder->ReleaseSkin();  // before the stack config goes
}

}  // namespace game::test
