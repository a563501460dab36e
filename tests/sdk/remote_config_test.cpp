/*
 * Checks how configuration values become a typed record, how missing or unreadable ones fall back,
 * and how version codes are worked out. Records come either from name and text pairs or from
 * remote_config.json in the fixture's data folder, and derived values such as the block list are
 * asked for only after decoding. Tests of the installed record write the file first and then call
 * Start, which loads it. The version checks at the end share no record with the rest, but the last
 * one depends on the order of its calls.
 */
#include <fstream>

#include "sdk/quenlo_config.h"
#include "sdk/quenlo_log.h"
#include "sdk/remote_config.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

using RemoteConfigTest = SdkTest;

TEST_F(RemoteConfigTest, RemoteTextsBuildAWholeNewRecordOrNone) {
  // The block list is not among the given pairs, so it keeps its built-in text, which names test1
  // and test2 once DecodeData has run.
  auto record = RemoteConfig::FromValues({{"upAppVersion", "12"}, {"logEnable", "false"}});
  ASSERT_TRUE(record);
  record->DecodeData();
  EXPECT_EQ(record->upAppVersion, 12);
  EXPECT_FALSE(record->logEnable);
  EXPECT_TRUE(record->IsBlockAds("test1"));
  EXPECT_TRUE(record->IsBlockAds("test2"));
  EXPECT_FALSE(RemoteConfig().IsBlockAds("test1"));  // undecoded start-up record: nothing blocked

  // One value that does not convert refuses the whole record; "12a" is not read as 12.
  EXPECT_FALSE(RemoteConfig::FromValues({{"logEnable", "yes"}}));
  EXPECT_FALSE(RemoteConfig::FromValues({{"upAppVersion", "12a"}}));
}

TEST_F(RemoteConfigTest, EmbeddedTextsDecodeWithTheirFallbacks) {
  struct Case {
    const char* ads;
    const char* game;
    float startDelay;
    const char* coins;
    float climbGap;
  };
  // With the list [10, 20] the start delay reads 10; without a usable list it is 60. The climb gap
  // stays 45 throughout because no row sets it.
  const Case cases[] = {
      {"{\"listTimeStartToShowInterstitial\": [10, 20]}", "{\"moreCoinReward\": \"20K\"}", 10, "20K", 45},
      {"null", "null", 60, "10K", 45},       // no ads record; a null game record is the default one
      {"[1, 2", "not json", 60, "10K", 45},  // unreadable: the defaults
  };
  for (const Case& c : cases) {
    auto record = RemoteConfig::FromValues({{"adsConfigStr", c.ads}, {"gameRemoteConfigStr", c.game}});
    ASSERT_TRUE(record);
    record->DecodeData();
    EXPECT_EQ(record->GetTimeStartToShowInterstitial(), c.startDelay) << c.ads;
    EXPECT_EQ(record->gameRemoteConfig.moreCoinReward, c.coins) << c.game;
    EXPECT_EQ(record->gameRemoteConfig.timeBetweenShowInterClimbTower, c.climbGap);
  }
  engine::Log::ResetCounts();  // the unreadable ads text is reported as an error by design
}

TEST_F(RemoteConfigTest, BlockListNamesAreTrimmedAndGapsFollowTheStartSteps) {
  RemoteConfig record;
  record.blockAdsStr = " a , b,,c ";
  record.DecodeData();
  // The text splits into a, b, an empty piece and c. The expected value is false only for the
  // empty name, so a doubled comma must not block it.
  for (const char* name : {"a", "b", "c", ""}) EXPECT_EQ(record.IsBlockAds(name), *name != 0) << name;
  struct Case {
    float elapsed, gap;
  };
  // Each step includes its upper bound: 60 s still gives a gap of 60 and 61 s gives 30, then 300 s
  // still gives 30 and 301 s gives 22.
  for (Case c : {Case{10, 60}, Case{60, 60}, Case{61, 30}, Case{300, 30}, Case{301, 22}})
    EXPECT_EQ(record.GetTimeBetweenShowInterstitial(c.elapsed), c.gap) << c.elapsed;
}

TEST_F(RemoteConfigTest, TheLocalFileIsReadAtStartUp) {
  std::filesystem::create_directories(dataDir);
  // The temporary stream closes at the end of this statement, so the text is on disk before Start
  // reads it.
  std::ofstream(dataDir / "remote_config.json") << R"({"adsBreakEnable": true, "blockAdsStr": "x2"})";
  Start();
  EXPECT_TRUE(RemoteConfig::CONFIG().adsBreakEnable);
  EXPECT_TRUE(RemoteConfig::CONFIG().IsBlockAds("x2"));
  // The file's list replaces the built-in one instead of adding to it.
  EXPECT_FALSE(RemoteConfig::CONFIG().IsBlockAds("test1"));
  // The console line shows the installed record as one flat object.
  engine::Data shown = engine::Data::FromJson(RemoteConfig::CONFIG().ToJson());
  EXPECT_TRUE(shown.Find("adsBreakEnable")->AsBool());
  EXPECT_EQ(shown.Find("blockAdsStr")->AsString(), "x2");
  EXPECT_EQ(shown.Find("GameRemoteConfig")->Find("moreCoinReward")->AsString(), "10K");
}

TEST_F(RemoteConfigTest, ALoadRaisesItsEventAndTheTypedGettersFallBack) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "remote_config.json") << R"({"n": 12, "f": "0.5", "b": true, "word": "yes", "s": ""})";
  int loads = 0;
  // The listener has to be added before Start, because the load it counts happens in there.
  AnalyticsManager::eventRemoteConfigLoaded().Add([&loads] { ++loads; });
  Start();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(AnalyticsManager::GetIntValueConfig("n", 0), 12);
  EXPECT_EQ(AnalyticsManager::GetFloatValueConfig("f", 0), 0.5f);
  EXPECT_TRUE(AnalyticsManager::GetBoolValueConfig("b", false));
  EXPECT_TRUE(AnalyticsManager::GetBoolValueConfig("word", true));  // no flag: the fallback
  EXPECT_EQ(AnalyticsManager::GetIntValueConfig("missing", 7), 7);
  // A stored empty text counts as no value.
  EXPECT_EQ(AnalyticsManager::GetStringValueConfig("s", "fallback"), "fallback");
  // The defaults map is asked before the caller's own fallback.
  AnalyticsManager::defaultConfig()["absent"] = "from defaults";
  EXPECT_EQ(AnalyticsManager::GetStringValueConfig("absent", "fallback"), "from defaults");

  // A value that does not convert keeps the record and raises nothing.
  std::ofstream(dataDir / "remote_config.json") << R"({"logEnable": "yes"})";
  SdkServices::Get().remoteConfig->Fetch();
  AnalyticsManager::LoadRemoteConfig();
  EXPECT_EQ(loads, 1);
  engine::Log::ResetCounts();  // the refused value is reported by design
}

TEST(AppVersionTest, VersionCodesFollowTheStoreVersionText) {
  struct Case {
    const char* text;
    int32_t abTestId, code;
  };
  // The code is the second part of the version; an A/B id of 0 or more makes it that part times
  // 1000 plus the id. So "1.7" gives 7 with id -1, 7 * 1000 + 3 = 7003 with id 3, and 7000 with id
  // 0.
  for (Case c : {Case{"1.7", -1, 7}, Case{"1.7.2", -1, 7}, Case{"2.5", -1, 5}, Case{"1.7", 3, 7003},
                 Case{"1.7", 0, 7000}, Case{"01.7.2", -1, 7}})
    EXPECT_EQ(AppUtils::ParseVersionCode(c.text, c.abTestId), c.code) << c.text;
  for (const char* bad : {"2.0.1", "7", "1.x", "", "x.7"})
    EXPECT_THROW(AppUtils::ParseVersionCode(bad, -1), std::invalid_argument) << bad;
}

TEST_F(SdkTest, TheEventLogWorksOutItsVersionCodeAfreshWhileTheSharedOneStaysCached) {
  // This first call fixes the shared code at 1, so it must come before the id is set. The event
  // log then works out 1 * 1000 + 4 = 1004.
  EXPECT_EQ(AppUtils::GetAppVersion(), 1);  // the shipped "1.1"
  QuenloSdk::SetAbTestId(4);
  EXPECT_EQ(QuenloLog::GetAppVersion(), 1004);
  EXPECT_EQ(AppUtils::GetAppVersion(), 1) << "computed before the A/B id was set";
}

}  // namespace quenlo::test
