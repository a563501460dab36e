/*
 * Plays the built-in test ads through the mediation layer and checks rewards, load retries and
 * impression reports. Time is advanced by frames, 60 to the second, and shows or loads are made to
 * end early or fail through the mediation object. Results are read from callbacks, the retry
 * counter and the log files in the data folder.
 */
#include <fstream>

#include "engine/scene/scene.h"
#include "sdk/ads_mediation.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

using engine::AdFormat;
using HouseAdsTest = SdkTest;

TEST_F(HouseAdsTest, ARewardedAdvertisementPaysOnlyWhenWatchedOutWhileGameTimeStandsStill) {
  auto layer = AdsMediation::Create(mediation, {"i", "r", "b", "m", ""});
  std::vector<bool> answers;
  layer->ShowRewarded([&](bool r) { answers.push_back(r); });
  ASSERT_TRUE(mediation->IsShowing());
  EXPECT_NE(runtime->PersistentScene().Find("HouseAd/HouseAdClose"), nullptr);
  double gameTime = runtime->GetTime().time;
  // Stops one second short of the full length, so no answer may have come; the next 120 frames
  // pass the end by a second.
  Frames(60 * (engine::LocalAdsMediation::kRewardedSeconds - 1));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(runtime->GetTime().time, gameTime);
  Frames(2 * 60);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(runtime->GetTime().timeScale, 1);

  Frames(1);
  layer->ShowRewarded([&](bool r) { answers.push_back(r); });
  Frames(60);
  mediation->CloseShowing(false);  // the close button before the end
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // Closing early costs the reward but not the next ad: another one is loaded.
  EXPECT_TRUE(layer->IsRewardedReady());
}

TEST_F(HouseAdsTest, FailedLoadsRetryAfterADoublingCappedRealTimeWait) {
  EXPECT_EQ(AdsMediation::RetryDelay(1), 2);
  EXPECT_EQ(AdsMediation::RetryDelay(3), 8);
  // The wait is 2 to the power of the attempt, held at 64: attempt 6 reaches 64, and attempt 9
  // would be 512 without the cap.
  EXPECT_EQ(AdsMediation::RetryDelay(6), 64);
  EXPECT_EQ(AdsMediation::RetryDelay(9), 64);

  mediation->InjectLoadFailures(AdFormat::Interstitial, 2);
  auto layer = AdsMediation::Create(mediation, {"i", "", "", "", ""});
  // The first injected failure has already happened during Create, so the 2 s wait is running.
  EXPECT_EQ(layer->InterstitialRetryAttempt(), 1);
  runtime->GetTime().timeScale = 0;  // the wait is real time
  Frames(60 * 2 + 2);
  EXPECT_EQ(layer->InterstitialRetryAttempt(), 2);
  EXPECT_FALSE(layer->IsInterstitialReady());
  // The second failure set a 4 s wait. After 3 s nothing is ready; one more second, with two spare
  // frames, brings the load that succeeds and clears the counter.
  Frames(60 * 3);
  EXPECT_FALSE(layer->IsInterstitialReady());
  Frames(60 * 1 + 2);
  EXPECT_TRUE(layer->IsInterstitialReady());
  EXPECT_EQ(layer->InterstitialRetryAttempt(), 0);
}

TEST_F(HouseAdsTest, AnImpressionIsReportedOnceToAnalyticsAndAttribution) {
  Start(400);
  auto read = [&](const char* file) {
    std::ifstream in(dataDir / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // Counted after Start, so lines written during start-up do not matter.
  size_t before = read("analytics.jsonl").size();
  mediation->Load(AdFormat::Rewarded, "house-rewarded");
  mediation->Show(AdFormat::Rewarded, "house-rewarded");
  auto analytics = read("analytics.jsonl");
  ASSERT_EQ(analytics.size(), before + 1);
  EXPECT_NE(analytics.back().find("\"ad_impression\""), std::string::npos);
  EXPECT_NE(analytics.back().find("\"ad_format\":\"Rewarded\""), std::string::npos);
  EXPECT_EQ(read("attribution.jsonl").size(), 1u);
}

}  // namespace quenlo::test
