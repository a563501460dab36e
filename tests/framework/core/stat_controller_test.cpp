/*
 * Follows stats from direct changes through timed modifiers to saved files. A modifier either acts
 * when it is added or waits in the active list, where Tick drives it until it expires. Saving
 * turns pending modifiers into records, and loading sends the records through the factory and back
 * into a controller. The tests that touch files use the engine fixture for its data folder, while
 * the others need no runtime.
 */
#include "framework/core/stat_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/atomic_file.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

using engine::test::EngineTest;

TEST(StatControllerTest, StatsStartAtZeroAndFlatModifiersApplyAtOnce) {
  StatController stats;
  EXPECT_EQ(stats.GetStat("speed"), 0.0f);
  stats.ModifyStat("speed", 3);
  stats.ModifyStat("speed", 1.5f);
  EXPECT_EQ(stats.GetStat("speed"), 4.5f);

  // A flat modifier is spent on being added: 4.5 + 2 = 6.5, and nothing is left for Tick to do.
  stats.AddModifier(std::make_shared<FlatModifier>("speed", 2.0f, "potion"));
  EXPECT_EQ(stats.GetStat("speed"), 6.5f);
  EXPECT_TRUE(stats.GetActiveModifiers().empty());
}

TEST(StatControllerTest, EachKindChangesTheStatTickByTickUntilItExpires) {
  struct Case {
    const char* name;
    // Builds a new modifier when called, because a modifier carries its own elapsed time and
    // cannot be reused from a fresh start.
    std::function<std::shared_ptr<IStatModifier>()> make;
    float start;
    float deltaTime;
    std::vector<float> afterEachTick;  // the modifier is gone after the last
  };
  // Over time adds value / duration x delta a tick: 10 / 2 x 0.5 = 2.5. With ticks of 0.6 in a
  // duration of 1 it adds 6 twice and ends at 12, past its nominal 10. Percent over time takes its
  // share of the current stat, 1.0 / 2 x 1 = half: 10, 15, 22.5. A flat amount is given on the
  // first tick and taken back on the one that reaches the duration, here the fourth of 0.25.
  const Case cases[] = {
      {"over time", [] { return std::make_shared<OverTimeModifier>("s", 10.0f, 2.0f); }, 0, 0.5f, {2.5f, 5, 7.5f, 10}},
      {"over time, last tick not trimmed",
       [] { return std::make_shared<OverTimeModifier>("s", 10.0f, 1.0f); },
       0,
       0.6f,
       {6, 12}},
      {"flat for a while",
       [] { return std::make_shared<FlatOverTimeModifier>("s", 5.0f, 1.0f); },
       1,
       0.25f,
       {6, 6, 6, 1}},
      {"percent once", [] { return std::make_shared<PercentModifier>("s", 0.5f); }, 8, 0.1f, {12}},
      {"percent over time compounds",
       [] { return std::make_shared<PercentModifier>("s", 1.0f, "", 2.0f); },
       10,
       1,
       {15, 22.5f}},
      {"percent with a negative duration is once",
       [] { return std::make_shared<PercentModifier>("s", 1.0f, "", -1); },
       4,
       1,
       {8}},
      {"over time without a duration adds nothing",
       [] { return std::make_shared<OverTimeModifier>("s", 10.0f, 0); },
       3,
       1,
       {3}},
      {"over time with a negative duration",
       [] { return std::make_shared<OverTimeModifier>("s", 10.0f, -2); },
       3,
       1,
       {3}},
      {"flat for no time gives and takes back",
       [] { return std::make_shared<FlatOverTimeModifier>("s", 5.0f, -1); },
       3,
       1,
       {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatController stats;
    stats.ModifyStat("s", c.start);
    stats.AddModifier(c.make());
    ASSERT_EQ(stats.GetActiveModifiers().size(), 1u);
    EXPECT_EQ(stats.GetStat("s"), c.start);  // nothing before the first tick
    for (size_t i = 0; i < c.afterEachTick.size(); ++i) {
      stats.Tick(c.deltaTime);
      EXPECT_NEAR(stats.GetStat("s"), c.afterEachTick[i], 1e-4f) << "tick " << i + 1;
      // The length of the expected list is also the lifetime: for {6, 12} one modifier is active
      // after the first tick and none after the second.
      EXPECT_EQ(stats.GetActiveModifiers().size(), i + 1 < c.afterEachTick.size() ? 1u : 0u) << "tick " << i + 1;
    }
    EXPECT_FALSE(std::isnan(stats.GetStat("s")));
  }
}

TEST(StatControllerTest, TickAppliesTheLastAddedFirst) {
  // The percent sees the flat amount already added: (10 + 10) x 1.5, not 10 x 1.5 + 10.
  StatController stats;
  stats.ModifyStat("power", 10);
  stats.AddModifier(std::make_shared<PercentModifier>("power", 0.5f));
  stats.AddModifier(std::make_shared<FlatOverTimeModifier>("power", 10.0f, 5.0f));
  stats.Tick(1);
  EXPECT_EQ(stats.GetStat("power"), 30.0f);
  // The percent was spent by its one tick, while the flat amount has 4 of its 5 seconds left.
  ASSERT_EQ(stats.GetActiveModifiers().size(), 1u);
  EXPECT_EQ(stats.GetActiveModifiers()[0]->ModifierType(), StatModifierType::FlatOverTime);
}

TEST(StatControllerTest, FactoryBuildsEachKindAndRefusesUnknownOnes) {
  struct Case {
    StatModifierType type;
    StatModifierType built;
    float elapsed;  // what the built modifier reports, when timed
  };
  for (const Case& c : {Case{StatModifierType::Percent, StatModifierType::Percent, 0},
                        Case{StatModifierType::OverTime, StatModifierType::OverTime, 1.5f},
                        Case{StatModifierType::PercentOverTime, StatModifierType::PercentOverTime, 1.5f},
                        Case{StatModifierType::FlatOverTime, StatModifierType::FlatOverTime, 1.5f}}) {
    // The record lists stat id, source id, kind, value, duration and elapsed time, in that order.
    auto m = StatModifierFactory::FromSaveData({"hp", "ring", c.type, 0.25f, 3.0f, 1.5f});
    EXPECT_EQ(m->ModifierType(), c.built);
    EXPECT_EQ(m->StatId(), "hp");
    EXPECT_EQ(m->SourceId(), "ring");
    EXPECT_EQ(m->Value(), 0.25f);
    // A cast to a class the modifier does not have gives null and skips its check. Both percent
    // kinds come out as PercentModifier, but a one-time percent reports 0 elapsed although its
    // record says 1.5.
    if (auto* o = dynamic_cast<OverTimeModifier*>(m.get())) EXPECT_EQ(o->Elapsed(), c.elapsed);
    if (auto* p = dynamic_cast<PercentModifier*>(m.get())) EXPECT_EQ(p->Elapsed(), c.elapsed);
    if (auto* f = dynamic_cast<FlatOverTimeModifier*>(m.get())) EXPECT_EQ(f->Elapsed(), c.elapsed);
  }
  // A flat record stays flat even with a duration and an elapsed time in it.
  EXPECT_EQ(StatModifierFactory::FromSaveData({"hp", "", StatModifierType::Flat, 2, 9, 9})->ModifierType(),
            StatModifierType::Flat);

  // An unknown kind fails the import after the records before it.
  StatController stats;
  std::vector<StatModifierSaveData> saved = {{"hp", "", StatModifierType::OverTime, 4, 2, 0},
                                             {"hp", "", static_cast<StatModifierType>(7), 1, 0, 0},
                                             {"hp", "", StatModifierType::OverTime, 4, 2, 0}};
  EXPECT_THROW(stats.ImportSaveData(saved), std::logic_error);
  // There is no rollback: the first record stays active, the second throws and the third is never
  // reached. A caller that catches the error holds a partly filled controller.
  EXPECT_EQ(stats.GetActiveModifiers().size(), 1u);
}

TEST(StatControllerTest, RestoredFlatAmountPastItsDurationIsTakenBack) {
  // Stat values are not saved, so a restored amount is given again; one already past its time must not stay.
  StatController stats;
  // Elapsed 3 of a duration of 1, so the first tick has to end it with a net change of 0.
  stats.ImportSaveData(std::vector<StatModifierSaveData>{{"hp", "", StatModifierType::FlatOverTime, 5, 1, 3}});
  stats.Tick(0.1f);
  EXPECT_EQ(stats.GetStat("hp"), 0.0f);
  EXPECT_TRUE(stats.GetActiveModifiers().empty());
}

class StatFileTest : public EngineTest {
 protected:
  void TearDown() override {
    // The hook is set through a static call and would outlast the test. Clearing it here covers a
    // test that leaves early, before its own clearing line.
    engine::AtomicFile::SetFailureHook(nullptr);
    EngineTest::TearDown();
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    // Reads the whole file unchanged; one that cannot be opened gives "".
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(StatFileTest, SaveWritesThePendingOverTimeModifiersAndLoadRestoresThem) {
  StatController hero;
  hero.AddModifier(std::make_shared<OverTimeModifier>("hp", 10.0f, 2.0f, "regen"));
  hero.AddModifier(std::make_shared<FlatOverTimeModifier>("hp", 5.0f, 1.0f, "buff"));
  // The regen has now given 2.5 and stands at 0.5 elapsed; the buff has given its 5 and has 0.5
  // seconds left.
  hero.Tick(0.5f);
  hero.Save("hero");

  std::string path = (dataDir / "stat_hero.json").string();
  EXPECT_EQ(StatDataIO::FilePath("hero"), path);
  // The exact text is the file format: key order, indentation and no newline at the end. The buff
  // is still active but is not written. The kind is stored as its number, so renumbering
  // StatModifierType would change the meaning of files already saved.
  EXPECT_EQ(ReadFile(path),
            "{\n"
            "  \"ObjectId\": \"hero\",\n"
            "  \"Modifiers\": [\n"
            "    {\n"
            "      \"StatId\": \"hp\",\n"
            "      \"SourceId\": \"regen\",\n"
            "      \"ModifierType\": 2,\n"
            "      \"Value\": 10,\n"
            "      \"Duration\": 2,\n"
            "      \"Elapsed\": 0.5\n"
            "    }\n"
            "  ]\n"
            "}");

  StatController loaded;
  loaded.Load("hero");
  loaded.Load("hero");  // loading twice adds twice
  ASSERT_EQ(loaded.GetActiveModifiers().size(), 2u);
  auto* regen = dynamic_cast<OverTimeModifier*>(loaded.GetActiveModifiers()[0].get());
  ASSERT_NE(regen, nullptr);
  EXPECT_EQ(regen->SourceId(), "regen");
  EXPECT_EQ(regen->Elapsed(), 0.5f);
  loaded.Tick(1.5f);  // each finishes its remaining 7.5
  // 2 x 7.5. The 2.5 gained before the save is not in the file, so a single load would end at 7.5
  // and not at 10.
  EXPECT_EQ(loaded.GetStat("hp"), 15.0f);
  EXPECT_TRUE(loaded.GetActiveModifiers().empty());
}

TEST_F(StatFileTest, MissingFileLoadsNothingAndFlatRecordsApplyAtOnce) {
  StatController stats;
  stats.ModifyStat("hp", 1);
  stats.Load("nobody");
  EXPECT_EQ(stats.GetStat("hp"), 1.0f);
  // An absent file is an empty optional, unlike a damaged one, which throws.
  EXPECT_FALSE(StatDataIO::LoadFromDisk("nobody").has_value());

  // Written directly because a controller does not keep flat modifiers in its active list. Loading
  // the record applies it at once: 1 + 4 = 5.
  StatDataIO::SaveToDisk("chest", {{"hp", "gift", StatModifierType::Flat, 4, 0, 0}});
  stats.Load("chest");
  EXPECT_EQ(stats.GetStat("hp"), 5.0f);
  EXPECT_TRUE(stats.GetActiveModifiers().empty());
}

TEST_F(StatFileTest, FailuresReachTheCaller) {
  // An id names a file in the data folder and nothing else.
  for (const char* id : {"../outside", "a/b", "a\\b"}) {
    EXPECT_THROW(StatDataIO::SaveToDisk(id, {}), std::invalid_argument) << id;
    EXPECT_THROW(StatDataIO::LoadFromDisk(id), std::invalid_argument) << id;
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "stat_.." / "outside.json"));

  // An ofstream does not create folders, and the refused saves above wrote nothing.
  std::filesystem::create_directories(dataDir);
  // Text that is cut off, a root that is not an object, and a string where a number belongs. All
  // three must surface as ContentError and not as an error type of the parser.
  for (const char* text :
       {"{\"ObjectId\": \"x\", \"Modifiers\": [", "[1, 2]", "{\"Modifiers\": [{\"Value\": \"a\"}]}"}) {
    std::ofstream(dataDir / "stat_bad.json") << text;
    EXPECT_THROW(StatDataIO::LoadFromDisk("bad"), engine::ContentError) << text;
  }

  StatDataIO::SaveToDisk("kept", {{"hp", "", StatModifierType::OverTime, 1, 1, 0}});
  // Returning true makes that step fail, here the writing of the new content.
  engine::AtomicFile::SetFailureHook(
      [](engine::AtomicFile::Step step) { return step == engine::AtomicFile::Step::Write; });
  EXPECT_THROW(StatDataIO::SaveToDisk("kept", {}), std::runtime_error);
  engine::AtomicFile::SetFailureHook(nullptr);
  // The failed save carried an empty list, so a size of 0 would mean that it had replaced the old
  // records.
  EXPECT_EQ(StatDataIO::LoadFromDisk("kept")->size(), 1u);  // the old file stays whole
}

}  // namespace
}  // namespace ostrel
