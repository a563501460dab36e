/*
 * Checks that saved records reach disk at the right moments, survive failures on the way, and come
 * back the same. The fixture gives each test an empty data directory and a runtime on it; calling
 * Start again stands for a new launch over the same files. Tests change a record through its
 * instance, then pause, quit or clear, and look at the file or load it into a separate object. A
 * failure hook on the atomic file serves two ends: it makes a chosen step fail, or it just counts
 * the writes.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/mono_callback.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

/// A record with a map of observable values, a list and a nested record, like the game's blocks.
struct Slot {
  static void Describe(engine::Fields<Slot>& f) { f.Add("id", &Slot::id).Add("level", &Slot::level); }
  std::string id;
  int level = 0;
  // Lets whole slot lists be compared after a round trip.
  bool operator==(const Slot&) const = default;
};
VANTER_RECORD(ostrel::test::Slot, "Test.Slot");

// The three described fields are what a save carries. inits is not described, so it cannot come
// from a file and counts the Init calls on this one object.
struct DataSample : CDataBlock<DataSample> {
  static void Describe(engine::Fields<DataSample>& f) {
    f.Add("_amounts", &DataSample::_amounts).Add("_slots", &DataSample::_slots).Add("_name", &DataSample::_name);
  }
  std::map<int, CValue<double>> _amounts;
  std::vector<Slot> _slots;
  // The default doubles as a marker: reading "fresh" means that no saved name was taken over.
  std::string _name = "fresh";
  int inits = 0;
  void Init() override {
    CDataBlock::Init();
    ++inits;
  }
};
VANTER_RECORD(ostrel::test::DataSample, "Test.DataSample");

// A second block that is first touched inside the quit event, to see whether it gets a file.
struct DataLate : CDataBlock<DataLate> {
  static void Describe(engine::Fields<DataLate>& f) { f.Add("_name", &DataLate::_name); }
  std::string _name = "fresh";
};
VANTER_RECORD(ostrel::test::DataLate, "Test.DataLate");

class DataBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. The directory is
    // cleared before use as well, since a run that broke off may have left one under the same id.
    dir = std::filesystem::temp_directory_path() / ("vanter-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Start();
  }
  void TearDown() override {
    engine::AtomicFile::SetFailureHook(nullptr);  // a hook may capture the test's locals
    runtime.reset();
    std::filesystem::remove_all(dir);
  }
  void Start() {
    // Destroys the old runtime before the new one is built. Assigning over it would construct the
    // second while the first still lives.
    runtime.reset();
    engine::RuntimeSettings s;
    s.dataDir = dir.string();
    runtime = std::make_unique<engine::Runtime>(s);
  }
  // The file is named after the registered type name, without an extension, so a change to the
  // name given to VANTER_RECORD moves the saved data.
  std::filesystem::path File() const { return dir / "Ostrel" / "Test.DataSample"; }
  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DataBlockTest, WrittenOnPauseAndQuitOnlyAndReadBackWhole) {
  DataSample::instance()._amounts[0].value(1060);
  DataSample::instance()._slots.push_back({"pet-a", 3});
  EXPECT_FALSE(std::filesystem::exists(File()));  // nothing is written as it changes
  runtime->SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(File()));
  // Changed after the pause save, so finding it after the restart proves that the quit saved too.
  DataSample::instance()._name = "changed";
  runtime->Quit();
  Start();
  DataSample& loaded = DataSample::instance();
  EXPECT_EQ(loaded._amounts[0].value(), 1060);
  EXPECT_EQ(loaded._slots, (std::vector<Slot>{{"pet-a", 3}}));
  EXPECT_EQ(loaded._name, "changed");
  EXPECT_EQ(loaded.inits, 1);
}

TEST_F(DataBlockTest, AnUnchangedRecordIsNotWrittenAgainUnlessItsFileWentAway) {
  int writes = 0;
  // Returning false lets each step go ahead; the hook merely counts the opens, one for each write
  // attempted.
  engine::AtomicFile::SetFailureHook([&](engine::AtomicFile::Step s) {
    writes += s == engine::AtomicFile::Step::Open;
    return false;
  });
  // Resumes after each pause so that the next call is a change of state again.
  auto save = [&] {
    runtime->SetPaused(true);
    runtime->SetPaused(false);
  };
  DataSample::instance()._name = "first";
  save();
  save();
  EXPECT_EQ(writes, 1) << "the second pause found the same bytes on disk";
  DataSample::instance()._name = "second";
  save();
  EXPECT_EQ(writes, 2);
  std::filesystem::remove(File());
  save();
  EXPECT_EQ(writes, 3) << "a file deleted meanwhile is written again";
  // The record in memory is unchanged here, so skipping the write on that ground alone would leave
  // the cut file in place.
  std::filesystem::resize_file(File(), 3);
  save();
  EXPECT_EQ(writes, 4) << "so is one cut short";
  DataSample copy;
  ASSERT_TRUE(CDataHelper::Load(engine::TypeRegistry::Of<DataSample>(), &copy, File().string()));
  EXPECT_EQ(copy._name, "second");
}

TEST_F(DataBlockTest, EveryFailingStepLeavesTheOldFileWhole) {
  DataSample::instance()._name = "old";
  runtime->SetPaused(true);
  runtime->SetPaused(false);
  using Step = engine::AtomicFile::Step;
  // Each round makes another step fail, and the file must still load as "old". This covers a
  // failure as late as the rename, when the new bytes have already been written elsewhere.
  for (Step failing : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
    engine::AtomicFile::SetFailureHook([failing](Step s) { return s == failing; });
    DataSample::instance()._name = "new";
    runtime->SetPaused(true);
    runtime->SetPaused(false);
    engine::AtomicFile::SetFailureHook(nullptr);
    DataSample copy;
    ASSERT_TRUE(CDataHelper::Load(engine::TypeRegistry::Of<DataSample>(), &copy, File().string()));
    EXPECT_EQ(copy._name, "old") << static_cast<int>(failing);
  }
}

TEST_F(DataBlockTest, CutAndGarbledFilesLoadAsFreshRecords) {
  DataSample::instance()._amounts[1].value(5);
  for (int i = 0; i < 20; ++i) DataSample::instance()._slots.push_back({"pet", i});
  runtime->Quit();
  auto good = *engine::AtomicFile::Read(File().string());
  // The fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    auto bytes = good;
    // Even rounds cut the file to a random length, from 0 up to one byte less than the whole. Odd
    // rounds overwrite 1 to 5 bytes: round 3 changes 4, round 5 changes 1. The same position may
    // be hit twice.
    if (round % 2 == 0) {
      bytes.resize(random() % bytes.size());
    } else {
      for (int k = 0; k < 1 + round % 5; ++k) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    }
    engine::AtomicFile::Write(File().string(), bytes);
    DataSample record;
    // The result is ignored because some damaged files still decode.
    CDataHelper::Load(engine::TypeRegistry::Of<DataSample>(), &record, File().string());  // never crashes
  }
  std::vector<uint8_t> deep(100000, 0x81);  // a list inside a list inside ... claims
  engine::AtomicFile::Write(File().string(), deep);
  DataSample nested;
  EXPECT_FALSE(CDataHelper::Load(engine::TypeRegistry::Of<DataSample>(), &nested, File().string()));
}

/// Console lines of one severity while alive.
struct LogCapture {
  explicit LogCapture(engine::LogLevel level)
      : token(engine::Log::AddSink([this, level](engine::LogLevel l, std::string_view m) {
          if (l == level) lines.emplace_back(m);
        })) {}
  ~LogCapture() { engine::Log::RemoveSink(token); }
  // Declared before token, so the list already exists when the sink is registered.
  std::vector<std::string> lines;
  int token;
};

TEST_F(DataBlockTest, AnUnreadableFileIsSetAsideBeforeTheFreshRecordIsSaved) {
  const std::vector<uint8_t> garbled = {0xa1, 0x65, 'w', 'a', 'l'};
  engine::AtomicFile::Write(File().string(), garbled);
  LogCapture warnings(engine::LogLevel::Warning);
  EXPECT_EQ(DataSample::instance()._name, "fresh");
  ASSERT_EQ(warnings.lines.size(), 1u);
  // The warning has to name the file, so that whoever reads the console can find it.
  EXPECT_NE(warnings.lines[0].find(File().string()), std::string::npos);
  runtime->Quit();
  const std::string aside = File().string() + ".unreadable";
  EXPECT_EQ(engine::AtomicFile::Read(aside), garbled);  // the quit save did not destroy it
  DataSample fresh;
  // The fresh record was written to the original path, next to the copy set aside.
  EXPECT_TRUE(CDataHelper::Load(engine::TypeRegistry::Of<DataSample>(), &fresh, File().string()));
}

TEST_F(DataBlockTest, AFailedSaveIsLoggedAsAnError) {
  DataSample::instance()._name = "unsaved";
  engine::AtomicFile::SetFailureHook([](engine::AtomicFile::Step s) { return s == engine::AtomicFile::Step::Write; });
  LogCapture errors(engine::LogLevel::Error);
  // The failure shows up as one logged error and not as an exception out of SetPaused.
  runtime->SetPaused(true);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("Save failed"), std::string::npos);
  EXPECT_NE(errors.lines[0].find(File().string()), std::string::npos);
}

TEST_F(DataBlockTest, ClearDeviceDataForgetsRecordsAndDeletesFilesAndPreferences) {
  engine::Preferences::SetInt("FreeAutoClimbsUsed", 1);
  DataSample::instance()._name = "kept?";
  // Puts a file on disk first; otherwise the check that it is gone would prove nothing.
  runtime->SetPaused(true);
  CDataBlockHelper::ClearDeviceData();
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(engine::Preferences::HasKey("FreeAutoClimbsUsed"));
  EXPECT_EQ(DataSample::instance()._name, "fresh");
}

TEST_F(DataBlockTest, ValuesHeldFromAForgottenRecordStayUsableAndAClearThenQuitSavesOnce) {
  // The reference is kept across the clear. The forgotten record must stay alive for it, or the
  // write below would touch freed memory.
  CValue<double>& held = DataSample::instance()._amounts[0];
  int heard = 0;
  held.eventValueChanged.Add([&](double) { ++heard; });
  CDataBlockHelper::ClearDeviceData();
  held.value(7);  // a view still bound to the old wallet writes to a living value
  EXPECT_EQ(heard, 1);
  // Asks with count because operator[] would insert the key it looks for.
  EXPECT_EQ(DataSample::instance()._amounts.count(0), 0u);  // the fresh record does not see it
  DataSample::instance()._name = "after clear";
  int writes = 0;
  engine::AtomicFile::SetFailureHook([&](engine::AtomicFile::Step s) {
    writes += s == engine::AtomicFile::Step::Open;
    return false;
  });
  runtime->Quit();  // the debug clear button quits: the quit save reloads nothing twice and does not crash
  engine::AtomicFile::SetFailureHook(nullptr);
  // The fresh record alone is written; a save of the forgotten one would make this 2.
  EXPECT_EQ(writes, 1);
  Start();
  EXPECT_EQ(DataSample::instance()._name, "after clear");
}

TEST_F(DataBlockTest, ABlockFirstLoadedDuringTheQuitEventLoadsButIsNotWritten) {
  std::string seen;
  MonoCallback::Instance()->EventApplicationQuit.Add([&] {  // runs before any block's quit handler
    seen = DataLate::instance()._name;
    // Differs from the default, so the absent file cannot be explained by a record without
    // changes.
    DataLate::instance()._name = "late";
  });
  DataSample::instance()._name = "kept";
  runtime->Quit();
  EXPECT_EQ(seen, "fresh");
  EXPECT_TRUE(std::filesystem::exists(File()));
  EXPECT_FALSE(std::filesystem::exists(dir / "Ostrel" / "Test.DataLate"));
}

TEST_F(DataBlockTest, TypedHelpersRoundTripAndAnswerNoneForBadInput) {
  DataSample record;
  record._name = "typed";
  record._slots = {{"pet-b", 2}};
  record._amounts[3].value(12.5);
  CDataHelper::SaveToDevice(record, "sub/sample");
  std::unique_ptr<DataSample> back = CDataHelper::LoadFromDevice<DataSample>("sub/sample");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->_name, "typed");
  EXPECT_EQ(back->_slots, record._slots);
  EXPECT_EQ(back->_amounts[3].value(), 12.5);
  // An absent file gives null, not a record with defaults.
  EXPECT_EQ(CDataHelper::LoadFromDevice<DataSample>("absent"), nullptr);

  std::vector<uint8_t> bytes = *engine::AtomicFile::Read(CDataHelper::GetDevicePath("sub/sample"));
  std::unique_ptr<DataSample> fromAsset = CDataHelper::Load<DataSample>(std::span<const uint8_t>(bytes));
  ASSERT_NE(fromAsset, nullptr);
  EXPECT_EQ(fromAsset->_name, "typed");
  // Starts only after the lookup of the absent file, so the one error counted belongs to the
  // halved bytes.
  LogCapture errors(engine::LogLevel::Error);
  bytes.resize(bytes.size() / 2);
  EXPECT_EQ(CDataHelper::Load<DataSample>(std::span<const uint8_t>(bytes)), nullptr);
  EXPECT_EQ(errors.lines.size(), 1u) << "a failed load reaches the console";
}

}  // namespace ostrel::test
