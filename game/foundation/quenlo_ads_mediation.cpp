/*
 * Keeps no state of its own: a call here goes straight on to the SDK, and where it carries
 * key/value pairs Flat first turns them into the plain list that the SDK takes.
 */
#include "game/foundation/quenlo_ads_mediation.h"

#include "sdk/analytics_manager.h"
#include "sdk/quenlo_ads_sdk.h"
#include "sdk/quenlo_sdk.h"
#include "sdk/remote_config.h"

namespace game {

namespace {
// Keys and values alternate in the result and keep the order of the pairs: {level, 3}, {mode,
// hard} becomes level, 3, mode, hard.
quenlo::LogPairs Flat(const AdsPairs& pairs) {
  quenlo::LogPairs flat;
  flat.reserve(pairs.size() * 2);
  for (const auto& [key, value] : pairs) {
    flat.emplace_back(key);
    flat.emplace_back(value);
  }
  return flat;
}
}  // namespace

bool QuenloAdsMediation::CheckNeedShowInterstitial() {
  return quenlo::QuenloAdsSdk::CheckNeedShowInterstitial();
}

bool QuenloAdsMediation::IsRewardedReady() {
  return quenlo::QuenloAdsSdk::IsRewardedReady();
}

void QuenloAdsMediation::ShowRewarded(RewardAnswer onReward, const std::string& placement, const AdsPairs& pairs) {
  quenlo::QuenloAdsSdk::ShowRewarded(std::move(onReward), placement, Flat(pairs));
}

void QuenloAdsMediation::ShowInterstitial(const std::string& placement, const AdsPairs& pairs) {
  quenlo::QuenloAdsSdk::ShowInterstitial(placement, Flat(pairs));
}

void QuenloAdsMediation::ShowBanner() {
  quenlo::QuenloAdsSdk::ShowBanner();
}

void QuenloAdsMediation::HideBanner() {
  quenlo::QuenloAdsSdk::HideBanner();
}

void QuenloAdsMediation::LogEvent(const std::string& name, const AdsPairs& pairs) {
  quenlo::QuenloSdk::LogEvent(name, Flat(pairs));
}

void QuenloAdsMediation::LogPlay(quenlo::GameLoggerLevelPlayState state, const std::string& key, int level) {
  // One play is logged twice: analytics gets the bare key with no parameters, while state and
  // level reach just the play log below.
  quenlo::AnalyticsManager::Log(key, engine::AnalyticsParams{});
  quenlo::QuenloSdk::LogPlay(state, {key, int32_t{level}});
}

bool QuenloAdsMediation::AdsBreakEnable() {
  return quenlo::RemoteConfig::CONFIG().adsBreakEnable;
}

}  // namespace game
