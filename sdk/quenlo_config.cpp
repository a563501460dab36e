/*
 * Gives access to the SDK's settings asset and derives a numeric app version from it, next to
 * small clock helpers. CONFIG loads the asset through the engine's resources, and callers must
 * handle a null result. AppUtils combines the asset's version text with QuenloSdk's abTestId into
 * one code, which GetAppVersion caches and CurrentAppVersion works out anew at each call.
 */
#include "sdk/quenlo_config.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "sdk/quenlo_sdk.h"

VANTER_TYPE(quenlo::QuenloConfig, "Quenlo.QuenloConfig", engine::Asset);

namespace quenlo {

namespace {
// -1 marks that no code is cached; an engine reset restores it, so the next run parses the
// settings again.
int32_t& CachedVersion() {
  static int32_t version = -1;
  static bool registered = [] {
    engine::StaticState::OnReset([] { version = -1; });
    return true;
  }();
  (void)registered;
  return version;
}

int32_t ParseInt(std::string_view part) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12a". An empty part and a value beyond the int32_t range are refused too.
  if (part.empty() || error != std::errc() || end != part.data() + part.size())
    throw std::invalid_argument("not an integer");
  return value;
}
}  // namespace

void QuenloConfig::Describe(engine::Fields<QuenloConfig>& fields) {
  fields.Add("appToken", &QuenloConfig::appToken)
      .Add("freeAds", &QuenloConfig::freeAds)
      .Add("mediationSdkKey", &QuenloConfig::mediationSdkKey)
      .Add("mediationBanner", &QuenloConfig::mediationBanner)
      .Add("mediationInterstitial", &QuenloConfig::mediationInterstitial)
      .Add("mediationRewarded", &QuenloConfig::mediationRewarded)
      .Add("mediationMREC", &QuenloConfig::mediationMREC)
      .Add("mediationAppOpen", &QuenloConfig::mediationAppOpen)
      .Add("mediationBannerIos", &QuenloConfig::mediationBannerIos)
      .Add("mediationInterstitialIos", &QuenloConfig::mediationInterstitialIos)
      .Add("mediationRewardedIos", &QuenloConfig::mediationRewardedIos)
      .Add("mediationMRECIos", &QuenloConfig::mediationMRECIos)
      .Add("mediationAppOpenIos", &QuenloConfig::mediationAppOpenIos)
      .Add("mediationBannerBottom", &QuenloConfig::mediationBannerBottom)
      .Add("mediationBannerBottomIos", &QuenloConfig::mediationBannerBottomIos)
      .Add("attributionAppToken", &QuenloConfig::attributionAppToken)
      .Add("logHost", &QuenloConfig::logHost)
      .Add("socketAddress", &QuenloConfig::socketAddress)
      .Add("prefCipherKey", &QuenloConfig::prefCipherKey)
      .Add("appVersion", &QuenloConfig::appVersion);
}

QuenloConfig* QuenloConfig::CONFIG() {
  // Resources keeps the loaded asset; a missing file answers none and is looked for again next time.
  return engine::Resources::Load<QuenloConfig>(std::string(kRootFolderName) + "/Quenlo.QuenloConfig").Get();
}

int64_t AppUtils::CurrentTimeMiliseconds() {
  return engine::Engine().GetClock().NowUnixMs();
}

int64_t AppUtils::CurrentTimeSeconds() {
  // Integer division drops the fraction: 1999 ms gives 1.
  return CurrentTimeMiliseconds() / 1000;
}

int32_t AppUtils::ParseVersionCode(std::string_view text, int32_t abTestId) {
  std::vector<std::string_view> parts;
  // Splits at each dot and keeps empty parts: "1.2" gives "1" and "2", while "1." gives "1" and an
  // empty part that ParseInt refuses.
  for (size_t start = 0;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2) throw std::invalid_argument("bad version form");
  // The first part must be an integer but never enters the code; with three or more parts it must
  // also be 1. So "2.5" and "1.5.7" both give 5, and "2.5.7" throws.
  if (int32_t major = ParseInt(parts[0]); parts.size() > 2 && major != 1)
    throw std::invalid_argument("bad version form");
  int32_t code = ParseInt(parts[1]);
  // An id of 0 or more takes the lower three digits: version 5 with id 7 gives 1000 * 5 + 7 =
  // 5007, while a negative id leaves 5. Ids have to stay below 1000, or codes of different
  // versions could coincide.
  if (abTestId >= 0) code = abTestId + 1000 * code;
  return code;
}

int32_t AppUtils::GetAppVersion() {
  int32_t& cached = CachedVersion();
  if (cached >= 0) return cached;
  std::optional<int32_t> code = VersionCode();
  // The fallback 1 is not cached, so a malformed version text is parsed and logged again at the
  // next call.
  if (!code) return 1;
  cached = *code;
  return cached;
}

int32_t AppUtils::CurrentAppVersion() {
  return VersionCode().value_or(1);
}

std::optional<int32_t> AppUtils::VersionCode() {
  QuenloConfig* config = QuenloConfig::CONFIG();
  std::string text = config ? config->appVersion : QuenloConfig().appVersion;
  try {
    return ParseVersionCode(text, QuenloSdk::abTestId());
  } catch (const std::invalid_argument&) {
    engine::Log::Error("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...");
    return std::nullopt;
  }
}

}  // namespace quenlo
