#include "engine/content/content_loader.h"
#include "engine/physics/physics_world.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/collections/wings/wing_container.h"
#include "game/foundation/game_static.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

/// The real player template and the shipped wing catalogue.
class WingTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::ContentLoader::LoadLayers();
  }
  engine::SceneObject& Player() { return engine::ContentLoader::Instantiate("templates/characters/player.yaml"); }
  static Wing_Config& At(int order) { return *FactoryWing::Configs().at(static_cast<size_t>(order)).Get(); }
};

TEST_F(WingTest, AFreshSaveBuysInOrderAndShowsTheNextTen) {
  ASSERT_GE(FactoryWing::Configs().size(), 12u);
  EXPECT_EQ(FactoryWing::GetCurrent(), nullptr);
  EXPECT_TRUE(At(0).CanUnlock());
  EXPECT_TRUE(At(1).CanUnlock());
  EXPECT_FALSE(At(2).CanUnlock());
  EXPECT_TRUE(At(10).IsViewNext());
  EXPECT_FALSE(At(11).IsViewNext());
  At(1).Unlock();
  At(1).SaveBest();
  At(0).Unlock();
  At(0).SaveBest();  // best goes back to 0, and position 2 stays buyable because 1 is unlocked
  EXPECT_EQ(DataWing::Best().value(), 0);
  EXPECT_TRUE(At(2).CanUnlock());
  EXPECT_FALSE(At(3).CanUnlock());
}

TEST_F(WingTest, EquippingLoadsTheModelOnTheBackAndRaisesTheClimbSpeed) {
  engine::SceneObject& player = Player();
  Frames(3);
  auto* climb = player.GetComponent<ClimbController>();
  auto* holder = player.GetComponentInChildren<Wing_Container>();
  ASSERT_TRUE(climb && holder);
  EXPECT_EQ(player.GetComponent<VanterCharacter>()->WingContainer(), holder);  // the root hands out the holder
  float before = climb->BaseCalculatedSpeed();
  int loads = 0;
  holder->OnWingLoaded().Add([&](const IClimbEnergyConfig&) { ++loads; });
  At(0).Unlock();
  At(11).Unlock();  // a second equip before the first model arrives: only the latest shows
  Frames(3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(holder->Config(), &At(11));
  // The holder rides on the worn skin's wing anchor; the model sits on its own mount.
  ASSERT_NE(holder->Owner().Parent(), nullptr);
  EXPECT_EQ(holder->Owner().Parent()->Name(), "Back");
  engine::SceneObject* mount = holder->Owner().Find("Mount");
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->ChildCount(), 1u);
  EXPECT_GT(climb->BaseCalculatedSpeed(), before);
  EXPECT_NEAR(climb->BaseCalculatedSpeed(), 3 + (1500.0f + 1.0f) / 9.0f, 0.01f);
  EXPECT_DOUBLE_EQ(GameStatic::Get().WingEnergy.value(), 1500);
}

}  // namespace game::test
