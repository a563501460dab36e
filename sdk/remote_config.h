#pragma once
// The remote configuration the SDK and the game read: RemoteConfig::CONFIG() always holds a record, the
// built-in defaults until the remote values arrive (AnalyticsManager), then a record built whole from them.
// The pacing getters the advertisement facade uses live here too.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quenlo {

struct AdsConfig {
  float timeStartToShowBanner = 0;
  float timeStartToShowMREC = 0;
  float timeStartToShowAppOpen = 0;
  bool showAppOpenFirst = true;
  float timeBetweenShowBannerCollapsible = 30;
  std::vector<float> listTimeBetweenShowInterstitial{30, 22};
  std::vector<float> listTimeStartToShowInterstitial{60, 300};
};

struct GameRemoteConfig {
  std::string moreCoinReward = "10K";
  std::string moreGemReward = "6";
  float timeStartShowInterClimbTower = 3;
  float timeBetweenShowInterClimbTower = 45;
};

class RemoteConfig {
 public:
  static RemoteConfig& CONFIG();
  static void Install(RemoteConfig record);
  static void Init() {}
  /// Every start delay and gap becomes 0 and no app-open advertisement shows on load.
  static void SetTestMode();
  static bool IsTestMode();
  /// A record from remote texts by field name: defaults, then each known key converted to its field's type.
  /// Nullopt when a value does not convert ("yes" for a flag); the caller keeps the previous record.
  static std::optional<RemoteConfig> FromValues(const std::map<std::string, std::string>& values);

  int32_t upAppVersion = -1;
  std::optional<std::string> adsConfigStr;
  bool logEnable = true;
  std::string blockAdsStr = "test1,test2";
  bool adsBreakEnable = false;
  std::optional<std::string> gameRemoteConfigStr;
  bool ratingEnabled = true;
  GameRemoteConfig gameRemoteConfig;

  /// Decodes the embedded JSON texts and the block list.
  void DecodeData();
  /// The public fields as one JSON object, for the console.
  std::string ToJson() const;

  float GetTimeStartToShowInterstitial() const;
  /// `elapsed`: seconds since the first start on this device.
  float GetTimeBetweenShowInterstitial(float elapsed) const;
  float GetTimeStartToShowBanner() const;
  float GetTimeStartToShowMREC() const;
  float GetTimeStartToShowAppOpen() const;
  float GetTimeBetweenShowBannerCollapsible() const;
  bool IsShowAppOpenFirst() const;
  bool IsUpAppVersion() const;
  bool IsBlockAds(const std::string& placement) const;
  const std::optional<AdsConfig>& Ads() const { return adsConfig; }

 private:
  std::optional<AdsConfig> adsConfig = AdsConfig{};
  std::set<std::string> setBlockAds;
};

}  // namespace quenlo
