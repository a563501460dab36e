// A save written by version 0.1.0 (a plain player's, after it reached the desert) must load in every later version:
// the wallet, wings, skins, worlds and pets come back as they were, and the game starts where it was left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

namespace fs = std::filesystem;

/// A fresh copy of the 0.1.0 save in a folder of its own.
fs::path CopyOfTheSave(const std::string& tag) {
  const fs::path fixture = fs::path(VANTER_SOURCE_DIR) / "tests/game/fixtures/save-0.1.0";
  // The process id keeps test processes running side by side out of each other's folders, and the
  // tag separates the tests within one process.
  const fs::path data = fs::temp_directory_path() / ("vanter-save-" + tag + "-" + std::to_string(::getpid()));
  // The damage test uses the same name on every pass, so the folder is cleared first; fs::copy
  // reports an error when a file already exists at the target.
  fs::remove_all(data);
  fs::copy(fixture, data, fs::copy_options::recursive);
  return data;
}

app::Options OptionsFor(const fs::path& data) {
  app::Options options;
  options.headless = true;
  options.silent = true;
  // The scene asked for is World1 on purpose: a test that then finds World2 active knows that the
  // save decided where to start.
  options.scene = "World1";
  options.dataDir = data.string();
  options.clockUnixMs = 1798794000000;  // 2027-01-01T09:00:00Z
  return options;
}

TEST(SavedGameFixture, ASaveOfVersion010LoadsWhole) {
  const fs::path data = CopyOfTheSave("whole");
  // The log counts are shared by the whole process, so errors from earlier tests would otherwise
  // be counted in the check at the end.
  engine::Log::ResetCounts();
  {
    // The inner block destroys the application before the error count is read and the folder
    // removed, so errors logged while shutting down are counted too.
    app::Application application(OptionsFor(data));
    std::string error;
    ASSERT_TRUE(application.Start(error)) << error;
    // 180 steps of 1/60 s make three seconds of play, time for the game to move from the requested
    // scene to the saved one.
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

TEST(SavedGameFixture, EveryRecordOfVersion010WritesBackToTheSameBytes) {
  // The format has not moved: a record read from this save and written again is the same file.
  const fs::path records = fs::path(VANTER_SOURCE_DIR) / "tests/game/fixtures/save-0.1.0/Ostrel";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(records)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing bytes is stricter than comparing values: a change in key order or number width
    // would also fail here.
    EXPECT_EQ(engine::Data::FromCbor(bytes).ToCbor(), bytes) << entry.path().filename();
    ++count;
  }
  // An empty folder would pass the loop without checking anything, so a minimum number of records
  // is required.
  EXPECT_GE(count, 8);
}

TEST(SavedGameFixture, OneDamagedFileLeavesTheRestOfTheSave) {
  enum class Damage { Missing, Cut, Garbled };
  const char* files[] = {"Ostrel/Game.DataCurrency", "Ostrel/Game.DataPet",   "Ostrel/Game.DataInventory",
                         "Ostrel/Game.DataWing",     "Ostrel/Game.DataWorld", "Ostrel/Torvane.DataCharacterSkin",
                         "Ostrel/Game.DataMaster",   "preferences.json"};
  // Eight files with three kinds of damage give 24 separate starts of the game.
  for (const char* file : files)
    for (Damage damage : {Damage::Missing, Damage::Cut, Damage::Garbled}) {
      SCOPED_TRACE(std::string(file) + " " +
                   (damage == Damage::Missing ? "missing"
                    : damage == Damage::Cut   ? "cut"
                                              : "garbled"));
      // Each pass starts from a whole save, so exactly one file is damaged at a time.
      const fs::path data = CopyOfTheSave("damaged");
      const fs::path target = data / file;
      if (damage == Damage::Missing) {
        fs::remove(target);
      } else {
        std::string bytes;
        {
          std::ifstream in(target, std::ios::binary);
          bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Keeps the first half, rounded down: 101 bytes become 50.
        if (damage == Damage::Cut) bytes.resize(bytes.size() / 2);
        // Inverts bytes 0, 3, 6 and so on, keeping the length. The damage test sits in the loop
        // condition, so a cut file skips the loop. The operator ~ works on int, hence the cast
        // back to char.
        for (size_t i = 0; damage == Damage::Garbled && i < bytes.size(); i += 3)
          bytes[i] = static_cast<char>(~bytes[i]);
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the application opens the file.
        std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
      }
      {
        app::Application application(OptionsFor(data));
        std::string error;
        ASSERT_TRUE(application.Start(error)) << error;
        for (int frame = 0; frame < 120; ++frame) application.Step(1.0 / 60);
        ASSERT_NE(engine::Engine().FindWithTag("Player"), nullptr) << "nothing to play";
        const std::string name = fs::path(file).filename().string();
        // Each record is checked unless it is the damaged one. For the inventory, the master
        // record and the preferences no condition matches, so all five values must survive.
        if (name != "Game.DataCurrency") EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 2641230);
        if (name != "Game.DataWing") EXPECT_EQ(DataWing::Current().value(), "wing_butterfly");
        if (name != "Torvane.DataCharacterSkin") EXPECT_EQ(DataCharacterSkin::Current().value(), "skin_robot");
        if (name != "Game.DataPet") EXPECT_EQ(DataPet::GetAll().size(), 11u);
        if (name != "Game.DataWorld") EXPECT_EQ(DataWorld::BestWorld().value(), 2);
        // A wallet that cannot be read starts again at zero, and the game must still run.
        if (name == "Game.DataCurrency") EXPECT_EQ(DataCurrency::Get(CurrencyType::Coin).value(), 0);
      }
      fs::remove_all(data);
    }
}

}  // namespace
}  // namespace game
