// A save written by version 0.1.0 (a plain player's, after it reached the desert) must load in every later version:
// the wallet, wings, skins, worlds and pets come back as they were, and the game starts where it was left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/application.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "game/foundation/pet_records.h"

namespace game {
namespace {

TEST(SavedGameFixture, ASaveOfVersion010LoadsWhole) {
  namespace fs = std::filesystem;
  const fs::path fixture = fs::path(VANTER_SOURCE_DIR) / "tests/game/fixtures/save-0.1.0";
  const fs::path data = fs::temp_directory_path() / ("vanter-save-fixture-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::copy(fixture, data, fs::copy_options::recursive);
  engine::Log::ResetCounts();
  app::Options options;
  options.headless = true;
  options.silent = true;
  options.scene = "World1";
  options.dataDir = data.string();
  options.clockUnixMs = 1798794000000;  // 2027-01-01T09:00:00Z
  {
    app::Application application(options);
    std::string error;
    ASSERT_TRUE(application.Start(error)) << error;
    for (int frame = 0; frame < 180; ++frame) application.Step(1.0 / 60);
    EXPECT_EQ(engine::Engine().ActiveScene().Name(), "World2") << "the game starts in the world it was left in";
    EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 2641230);
    EXPECT_EQ(DataWing::Current().value(), "wing_butterfly");
    EXPECT_TRUE(DataWing::Get("wing_leaf").IsUnlocked());
    EXPECT_FALSE(DataWing::Get("wing_bat").IsUnlocked());
    EXPECT_EQ(DataCharacterSkin::Current().value(), "skin_robot");
    EXPECT_EQ(DataWorld::BestWorld().value(), 2);
    EXPECT_EQ(DataPet::GetAll().size(), 11u);
    EXPECT_EQ(DataPet::GetEquippedUUIDs().size(), 3u);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  fs::remove_all(data);
}

}  // namespace
}  // namespace game
