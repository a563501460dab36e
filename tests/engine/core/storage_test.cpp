// Atomic file writes and the preference store.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vanter-storage-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    Log::ResetCounts();
  }
  void TearDown() override {
    AtomicFile::SetFailureHook(nullptr);
    AtomicFile::SetFlushToDisk(true);
    runtime.reset();
    fs::remove_all(folder);
  }
  void Start() {
    runtime.reset();
    RuntimeSettings settings;
    settings.dataDir = folder.string();
    runtime = std::make_unique<Runtime>(settings);
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path folder;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(StorageTest, EveryFailingStepReportsFailureAndKeepsTheOldFile) {
  const fs::path path = folder / "sub" / "record.bin";
  ASSERT_TRUE(AtomicFile::Write(path.string(), std::string("old contents")));
  for (auto step :
       {AtomicFile::Step::Open, AtomicFile::Step::Write, AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
    AtomicFile::SetFailureHook([step](AtomicFile::Step s) { return s == step; });
    EXPECT_FALSE(AtomicFile::Write(path.string(), std::string("new contents, longer than before")));
    EXPECT_EQ(Read(path), "old contents") << static_cast<int>(step);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << static_cast<int>(step);
  }
  AtomicFile::SetFailureHook(nullptr);
  EXPECT_TRUE(AtomicFile::Write(path.string(), std::string("new")));
  EXPECT_EQ(Read(path), "new");
  EXPECT_FALSE(AtomicFile::Read((folder / "missing").string()).has_value());
}

TEST_F(StorageTest, WithoutFlushesAWriteSkipsOnlyTheSyncSteps) {
  const fs::path path = folder / "record.bin";
  ASSERT_TRUE(AtomicFile::FlushToDisk());  // on unless switched off
  AtomicFile::SetFlushToDisk(false);
  for (auto step : {AtomicFile::Step::Sync, AtomicFile::Step::SyncFolder}) {
    AtomicFile::SetFailureHook([step](AtomicFile::Step s) { return s == step; });
    EXPECT_TRUE(AtomicFile::Write(path.string(), std::string("unsynced"))) << static_cast<int>(step);
    EXPECT_EQ(Read(path), "unsynced");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));  // the replaced contents do not stay behind
  }
  // A folder in the target's place is refused, as a flushing write refuses it, and stays.
  fs::create_directories(folder / "taken");
  EXPECT_FALSE(AtomicFile::Write((folder / "taken").string(), std::string("file")));
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
  EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
  // The rest of the write is unchanged: a failing rename still keeps the old file and no temporary one.
  AtomicFile::SetFailureHook([](AtomicFile::Step s) { return s == AtomicFile::Step::Rename; });
  EXPECT_FALSE(AtomicFile::Write(path.string(), std::string("lost")));
  EXPECT_EQ(Read(path), "unsynced");
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
  AtomicFile::SetFlushToDisk(true);
  AtomicFile::SetFailureHook([](AtomicFile::Step s) { return s == AtomicFile::Step::SyncFolder; });
  EXPECT_FALSE(AtomicFile::Write(path.string(), std::string("synced")));  // flushing again reports its failure
}

TEST_F(StorageTest, PreferencesAreWrittenAtOnceAndReadBackByTheNextRun) {
  Start();
  Preferences::SetString("name", "Ada");
  Preferences::SetInt("coins", 1234567890123);
  Preferences::SetFloat("volume", 0.25);
  EXPECT_TRUE(fs::exists(folder / "preferences.json"));  // no flush needed
  Start();
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
  EXPECT_EQ(Preferences::GetInt("coins"), 1234567890123);
  EXPECT_DOUBLE_EQ(Preferences::GetFloat("volume"), 0.25);
  EXPECT_EQ(Preferences::GetInt("name", -1), -1);  // wrong kind: the fallback
  EXPECT_EQ(Preferences::GetString("absent", "none"), "none");
  Preferences::DeleteKey("name");
  EXPECT_FALSE(Preferences::HasKey("name"));
  EXPECT_TRUE(Preferences::HasKey("coins"));
  Preferences::DeleteAll();
  Start();
  EXPECT_FALSE(Preferences::HasKey("coins"));
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(StorageTest, APreferenceThatCannotBeSavedIsReported) {
  Start();
  AtomicFile::SetFailureHook([](AtomicFile::Step s) { return s == AtomicFile::Step::Rename; });
  Preferences::SetInt("coins", 7);
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_EQ(Preferences::GetInt("coins"), 7);  // kept in memory; the next save writes it
}

TEST_F(StorageTest, CutOrGarbledPreferenceFilesLoadAsEmpty) {
  const std::string cases[] = {
      "{\"coins\": 12, \"name\": \"A",  // cut
      "\x01\x02garbage\xff",            // garbled
      "[1, 2, 3]",                      // not a map
      "{\"coins\": 12} junk",           // something after the record
      std::string(100000, '['),         // nesting it claims but never closes
      "",
  };
  for (const std::string& text : cases) {
    std::ofstream(folder / "preferences.json", std::ios::binary) << text;
    Start();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    Preferences::SetInt("coins", 5);  // and the store works on
    EXPECT_EQ(Preferences::GetInt("coins"), 5);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(StorageTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewWhole) {
  // A child process rewrites one file over and over with two contents of different lengths; it is killed
  // at a random moment each round, and what is left must be one of the two, whole.
  // Both ways of replacing the file are tried: with the flushes to disk and without them.
  const fs::path path = folder / "record.bin";
  const std::string a(40000, 'a'), b(90000, 'b');
  ASSERT_TRUE(AtomicFile::Write(path.string(), a));
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    AtomicFile::SetFlushToDisk(round % 2 == 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) AtomicFile::Write(path.string(), i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string left = Read(path);
    EXPECT_TRUE(left == a || left == b) << "round " << round << ": " << left.size() << " bytes";
  }
  AtomicFile::SetFlushToDisk(true);
}

}  // namespace
}  // namespace engine
