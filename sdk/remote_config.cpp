/*
 * Turns remote texts into one typed configuration record and answers the pacing and blocking
 * questions asked of it. FromValues builds a fresh record from keys and texts, DecodeData unpacks
 * its embedded JSON and block list, and Install puts a record in place of the current one. Until
 * DecodeData has run on a fresh record, its getters use the built-in pacing and an empty block
 * list. The test-mode flag sits beside the record, so it survives an Install.
 */
#include "sdk/remote_config.h"

#include <charconv>
#include <stdexcept>

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "sdk/quenlo_config.h"

namespace quenlo {

namespace {
struct State {
  RemoteConfig config;
  bool testMode = false;
};
State& GetState() {
  return engine::ResettableState<State>();
}

constexpr float kNoRecordGap = 60;  // start delay and gap without an ads record or list

// The whole text must be the number: "12" converts, while "12a", an empty text or a leading space
// fails. After "12a", `out` already holds 12, so a caller must not use it on failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Returns whether the text converts, not the flag itself: "False" sets `out` to false and returns
// true through the comma operator. Other spellings, such as "TRUE" or "1", fail.
bool ParseBool(const std::string& text, bool& out) {
  if (text == "true" || text == "True") return out = true, true;
  if (text == "false" || text == "False") return out = false, true;
  return false;
}

// A missing key gives the fallback, but a list that is present and empty gives an empty vector,
// which the interstitial getters check for before calling front or back.
std::vector<float> FloatList(const engine::Data& map, std::string_view key, std::vector<float> fallback) {
  const engine::Data* list = map.Find(key);
  if (!list) return fallback;
  std::vector<float> out;
  for (const engine::Data& item : list->Items()) out.push_back(static_cast<float>(item.AsDouble()));
  return out;
}

float FloatField(const engine::Data& map, std::string_view key, float fallback) {
  const engine::Data* v = map.Find(key);
  return v && !v->IsNull() ? static_cast<float>(v->AsDouble()) : fallback;
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}
}  // namespace

RemoteConfig& RemoteConfig::CONFIG() {
  return GetState().config;
}

// Assigns in place, so a reference taken earlier from CONFIG() reads the new values.
void RemoteConfig::Install(RemoteConfig record) {
  GetState().config = std::move(record);
}

void RemoteConfig::SetTestMode() {
  GetState().testMode = true;
}

bool RemoteConfig::IsTestMode() {
  return GetState().testMode;
}

std::optional<RemoteConfig> RemoteConfig::FromValues(const std::map<std::string, std::string>& values) {
  RemoteConfig r;
  for (const auto& [key, text] : values) {
    bool ok = true;
    if (key == "upAppVersion")
      ok = ParseNumber(text, r.upAppVersion);
    else if (key == "adsConfigStr")
      r.adsConfigStr = text;
    else if (key == "logEnable")
      ok = ParseBool(text, r.logEnable);
    else if (key == "blockAdsStr")
      r.blockAdsStr = text;
    else if (key == "adsBreakEnable")
      ok = ParseBool(text, r.adsBreakEnable);
    else if (key == "gameRemoteConfigStr")
      r.gameRemoteConfigStr = text;
    else if (key == "ratingEnabled")
      ok = ParseBool(text, r.ratingEnabled);
    // One bad value rejects the whole record, so no half-converted one is returned. Unknown keys
    // leave `ok` true and are skipped.
    if (!ok) {
      engine::Log::Warning("Remote value {} = '{}' does not convert; keeping the previous configuration", key, text);
      return std::nullopt;
    }
  }
  return r;
}

void RemoteConfig::DecodeData() {
  // An absent or empty text leaves the ads record as it stands, which is the default one for a
  // record fresh from FromValues.
  if (adsConfigStr && !adsConfigStr->empty()) {
    try {
      engine::Data d = engine::Data::FromJson(*adsConfigStr);
      if (d.IsNull()) {
        adsConfig.reset();  // a JSON null: no ads record, the getters use their no-record values
      } else {
        // Starts from the defaults, so a missing key keeps its default, and is stored only after
        // the last field, so a throw halfway leaves no mixture behind.
        AdsConfig a;
        a.timeStartToShowBanner = FloatField(d, "timeStartToShowBanner", a.timeStartToShowBanner);
        a.timeStartToShowMREC = FloatField(d, "timeStartToShowMREC", a.timeStartToShowMREC);
        a.timeStartToShowAppOpen = FloatField(d, "timeStartToShowAppOpen", a.timeStartToShowAppOpen);
        if (const engine::Data* f = d.Find("showAppOpenFirst")) a.showAppOpenFirst = f->AsBool();
        a.timeBetweenShowBannerCollapsible =
            FloatField(d, "timeBetweenShowBannerCollapsible", a.timeBetweenShowBannerCollapsible);
        a.listTimeBetweenShowInterstitial =
            FloatList(d, "listTimeBetweenShowInterstitial", a.listTimeBetweenShowInterstitial);
        a.listTimeStartToShowInterstitial =
            FloatList(d, "listTimeStartToShowInterstitial", a.listTimeStartToShowInterstitial);
        adsConfig = a;
      }
    } catch (const std::exception& e) {
      engine::Log::Error("adsConfigStr does not read: {}; using the default advertisement pacing", e.what());
      adsConfig = AdsConfig{};
    }
  }
  if (!blockAdsStr.empty()) {
    setBlockAds.clear();
    // Splits at commas and trims each piece: "a, b" gives a and b. A trailing comma adds an empty
    // entry, which IsBlockAds cannot match because it turns away an empty placement first.
    for (size_t start = 0;;) {
      size_t comma = blockAdsStr.find(',', start);
      setBlockAds.insert(Trim(
          std::string_view(blockAdsStr).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (gameRemoteConfigStr && !gameRemoteConfigStr->empty()) {
    // Any failure, a JSON null included, gives the default record: the game reads it unguarded.
    GameRemoteConfig g;
    try {
      engine::Data d = engine::Data::FromJson(*gameRemoteConfigStr);
      if (d.IsMap()) {
        if (const engine::Data* v = d.Find("moreCoinReward")) g.moreCoinReward = v->AsString();
        if (const engine::Data* v = d.Find("moreGemReward")) g.moreGemReward = v->AsString();
        g.timeStartShowInterClimbTower = FloatField(d, "timeStartShowInterClimbTower", g.timeStartShowInterClimbTower);
        g.timeBetweenShowInterClimbTower =
            FloatField(d, "timeBetweenShowInterClimbTower", g.timeBetweenShowInterClimbTower);
      }
    } catch (const std::exception&) {
      // The throw can come after some fields were read, so those are put back too.
      g = GameRemoteConfig{};
    }
    gameRemoteConfig = g;
  }
}

std::string RemoteConfig::ToJson() const {
  auto optionalText = [](const std::optional<std::string>& t) { return t ? engine::Data(*t) : engine::Data(); };
  engine::Data game = engine::Data::Map();
  game.Set("moreCoinReward", gameRemoteConfig.moreCoinReward);
  game.Set("moreGemReward", gameRemoteConfig.moreGemReward);
  game.Set("timeStartShowInterClimbTower", gameRemoteConfig.timeStartShowInterClimbTower);
  game.Set("timeBetweenShowInterClimbTower", gameRemoteConfig.timeBetweenShowInterClimbTower);
  engine::Data d = engine::Data::Map();
  d.Set("upAppVersion", upAppVersion);
  d.Set("adsConfigStr", optionalText(adsConfigStr));
  d.Set("logEnable", logEnable);
  d.Set("blockAdsStr", blockAdsStr);
  d.Set("adsBreakEnable", adsBreakEnable);
  d.Set("gameRemoteConfigStr", optionalText(gameRemoteConfigStr));
  d.Set("ratingEnabled", ratingEnabled);
  d.Set("GameRemoteConfig", std::move(game));
  return d.ToJson();
}

float RemoteConfig::GetTimeStartToShowInterstitial() const {
  if (IsTestMode()) return 0;
  if (!adsConfig || adsConfig->listTimeStartToShowInterstitial.empty()) return kNoRecordGap;
  return adsConfig->listTimeStartToShowInterstitial.front();
}

// Finds the last start that `elapsed` has passed and returns the gap at its index. With the
// default starts {60, 300} and gaps {30, 22}, 100 s gives 30 and 400 s gives 22; exactly 60 s
// gives the 60 s fallback, as the comparison is strict. The search relies on ascending starts.
float RemoteConfig::GetTimeBetweenShowInterstitial(float elapsed) const {
  if (IsTestMode()) return 0;
  if (!adsConfig) return kNoRecordGap;
  const auto& starts = adsConfig->listTimeStartToShowInterstitial;
  const auto& gaps = adsConfig->listTimeBetweenShowInterstitial;
  if (starts.empty() || gaps.empty()) return kNoRecordGap;
  // The test comes before the decrement, so the unsigned index still reaches 0 in the body and the
  // loop ends there. With more starts than gaps, the surplus starts share the last gap.
  for (size_t i = starts.size(); i-- > 0;)
    if (starts[i] < elapsed) return i < gaps.size() ? gaps[i] : gaps.back();
  return kNoRecordGap;
}

float RemoteConfig::GetTimeStartToShowBanner() const {
  return IsTestMode() || !adsConfig ? 0 : adsConfig->timeStartToShowBanner;
}
float RemoteConfig::GetTimeStartToShowMREC() const {
  return IsTestMode() || !adsConfig ? 0 : adsConfig->timeStartToShowMREC;
}
float RemoteConfig::GetTimeStartToShowAppOpen() const {
  return IsTestMode() || !adsConfig ? 0 : adsConfig->timeStartToShowAppOpen;
}
float RemoteConfig::GetTimeBetweenShowBannerCollapsible() const {
  if (IsTestMode()) return 0;
  return adsConfig ? adsConfig->timeBetweenShowBannerCollapsible : 30;
}

bool RemoteConfig::IsShowAppOpenFirst() const {
  return !IsTestMode() && adsConfig && !IsUpAppVersion() && adsConfig->showAppOpenFirst;
}

// The default of -1 turns this off; with `upAppVersion` at 120, app versions from 120 upwards
// return true.
bool RemoteConfig::IsUpAppVersion() const {
  return upAppVersion > 0 && AppUtils::GetAppVersion() >= upAppVersion;
}

bool RemoteConfig::IsBlockAds(const std::string& placement) const {
  return !placement.empty() && setBlockAds.contains(placement);
}

}  // namespace quenlo
