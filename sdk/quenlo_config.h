#pragma once
// The SDK's settings asset and clock. QuenloConfig is read from content/QuenloSdk/Quenlo.QuenloConfig.yaml;
// tokens, keys, addresses and unit ids are all settings there. AppUtils gives the wall-clock time (the
// engine's injected clock) and the application's version code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/asset.h"

namespace quenlo {

class QuenloConfig : public engine::Asset {
 public:
  static constexpr const char* kRootFolderName = "QuenloSdk";
  static void Describe(engine::Fields<QuenloConfig>& fields);
  /// The settings asset, or null when none is found (tried again on the next access).
  static QuenloConfig* CONFIG();
  static void Init() {}

  std::string appToken = "abcd";  ///< The application's token on the event log.
  bool freeAds = false;           ///< No interstitial, rewarded or medium rectangle; rewards at once.
  std::string mediationSdkKey;    ///< The mediation service's key; a setting, empty unless configured.
  std::string mediationBanner;
  std::string mediationInterstitial;
  std::string mediationRewarded;
  std::string mediationMREC;
  std::string mediationAppOpen;
  // The iOS and bottom-banner unit ids are kept for the builds that read them; this one does not.
  std::string mediationBannerIos;
  std::string mediationInterstitialIos;
  std::string mediationRewardedIos;
  std::string mediationMRECIos;
  std::string mediationAppOpenIos;
  std::optional<std::string> mediationBannerBottom;
  std::optional<std::string> mediationBannerBottomIos;
  std::string attributionAppToken;  ///< Must be set; start-up reports an error without it.
  std::string logHost;              ///< Base address of the event log; empty: nothing is sent.
  std::string socketAddress;        ///< The socket server; empty: no connection.
  std::string prefCipherKey;        ///< Key text of the enciphered preference records; a setting.
  std::string appVersion = "1.1";   ///< The store version text ("1.N") the version code is taken from.
};

class AppUtils {
 public:
  static int64_t CurrentTimeMiliseconds();
  static int64_t CurrentTimeSeconds();
  /// The version code, cached once computed; 1 (not cached, error logged) for a malformed version text.
  static int32_t GetAppVersion();
  /// The same code worked out afresh on every call, so an A/B id set since is folded in; 1 when malformed.
  static int32_t CurrentAppVersion();
  /// The rule itself: "1.7" gives 7, "1.7.2" 7, "2.5" 5; with an A/B id of 0 or more, id + 1000 x code.
  /// Throws std::invalid_argument for any other form.
  static int32_t ParseVersionCode(std::string_view text, int32_t abTestId);

 private:
  /// The code by the rule for the settings' version text and the current A/B id; none (logged) when malformed.
  static std::optional<int32_t> VersionCode();
};

}  // namespace quenlo
