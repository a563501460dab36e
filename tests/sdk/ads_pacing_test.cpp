/*
 * Checks when full-screen ads may show and that callers get their answer, by moving two clocks by
 * hand. The wall clock drives the delay since the first start, while the runtime's game time
 * drives the gap since the last full-screen show. The mediation object stands for the ad network:
 * tests close its ads or make it fail, then read the callbacks' results.
 */
#include "sdk/quenlo_ads_sdk.h"
#include "sdk/quenlo_config.h"
#include "sdk/remote_config.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

using AdsPacingTest = SdkTest;

// The needed gap shrinks as the wall time grows: 60 s at 60 s after the start, 30 s at 200 s and
// 22 s at 400 s. Pairs such as 29/false and 30/true pin each limit from both sides, and the first
// row shows that even a gap of 1000 s does not beat the start delay.
TEST_F(AdsPacingTest, InterstitialsWaitForTheStartDelayAndTheGapOfTheirStep) {
  struct Case {
    double elapsed;  // wall seconds since the first start
    double gap;      // game seconds since the last full-screen show
    bool due;
  };
  const Case cases[] = {{59, 1000, false}, {60, 59, false},  {60, 60, true}, {200, 29, false},
                        {200, 30, true},   {400, 21, false}, {400, 22, true}};
  Start();
  for (const Case& c : cases) {
    clock->Set(kStartMs + static_cast<int64_t>(c.elapsed * 1000));
    // Built on the last stamp, so the gap is exactly c.gap whatever that stamp holds.
    runtime->GetTime().time = QuenloAdsSdk::LastTimeShowInter() + c.gap;
    EXPECT_EQ(QuenloAdsSdk::CheckNeedShowInterstitial(), c.due) << c.elapsed << " s, gap " << c.gap;
  }
}

TEST_F(AdsPacingTest, ARewardedShowRestartsTheInterstitialGapAndANewerVersionStopsInterstitials) {
  Start(400);
  runtime->GetTime().time = 100;
  QuenloAdsSdk::ShowRewarded(nullptr, "x2");
  mediation->CloseShowing(true);
  runtime->GetTime().time = 110;
  EXPECT_FALSE(QuenloAdsSdk::CheckNeedShowInterstitial());
  // The rewarded show was at 100, so 122 gives the 22 s gap due at this stage, while 110 gave just
  // 10 s.
  runtime->GetTime().time = 122;
  EXPECT_TRUE(QuenloAdsSdk::CheckNeedShowInterstitial());

  RemoteConfig::CONFIG().upAppVersion = 1;  // the shipped version text "1.1" has code 1
  EXPECT_FALSE(QuenloAdsSdk::CheckNeedShowInterstitial());
  EXPECT_FALSE(QuenloAdsSdk::IsBannerOKToShow());
  EXPECT_TRUE(QuenloAdsSdk::IsMRECOKToShow());
}

TEST_F(AdsPacingTest, EveryWaitingCallerIsAnsweredOnceWhateverHappens) {
  Start(400);
  runtime->GetTime().time = 1000;
  std::vector<std::string> answers;
  auto closed = [&] { answers.push_back("closed"); };
  auto reward = [&](bool r) { answers.push_back(r ? "reward" : "none"); };

  RemoteConfig::CONFIG().DecodeData();  // the default block list: test1, test2
  // A blocked interstitial returns false but still runs its callback, and a blocked rewarded
  // placement pays out, so the game never waits on an ad that will not come.
  EXPECT_FALSE(QuenloAdsSdk::ShowInterstitial(closed, "test1"));
  QuenloAdsSdk::ShowRewarded(reward, "test2");
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "reward"}));

  answers.clear();
  mediation->InjectDisplayFailures(engine::AdFormat::Rewarded, 1);
  mediation->InjectDisplayFailures(engine::AdFormat::Interstitial, 1);
  // True although the display fails: the return value tells that the show was attempted, not that
  // it was seen. The failed rewarded ad answers false, so no reward is given.
  EXPECT_TRUE(QuenloAdsSdk::ShowInterstitial(closed, "climb"));
  QuenloAdsSdk::ShowRewarded(reward, "x2");
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "none"}));
  EXPECT_TRUE(QuenloAdsSdk::IsRewardedReady());  // reloaded after the failure
  EXPECT_FALSE(mediation->IsShowing());

  answers.clear();
  QuenloConfig::CONFIG()->freeAds = true;
  EXPECT_TRUE(QuenloAdsSdk::ShowInterstitial(closed, "climb"));
  QuenloAdsSdk::ShowRewarded(reward, "x2");
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "reward"}));
  EXPECT_FALSE(mediation->IsShowing());
  QuenloConfig::CONFIG()->freeAds = false;
}

TEST_F(AdsPacingTest, AppOpenIsOffInTheShippedSettingsAndKeepsItsGapToFullScreenShows) {
  Start(400);
  int completed = 0;
  QuenloAdsSdk::ShowAppOpen([&] { ++completed; });
  EXPECT_EQ(completed, 1);  // empty unit: closed at once
  EXPECT_FALSE(mediation->IsShowing());

  runtime->GetTime().time = 100;
  QuenloAdsSdk::ShowRewarded(nullptr, "x2");
  mediation->CloseShowing(true);
  runtime->GetTime().time = 120;
  QuenloAdsSdk::ShowAppOpen([&] { ++completed; });
  EXPECT_EQ(completed, 2);
  // Still the rewarded show's stamp of 100: at 120 the gap is 20 s, and a skipped show must not
  // push the next one back.
  EXPECT_EQ(QuenloAdsSdk::LastTimeShowInter(), 100);  // skipped: no new stamp
}

}  // namespace quenlo::test
