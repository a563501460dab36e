/*
 * Starts the SDK's services and turns play, event, advertisement and purchase reports into
 * QuenloLog requests. InitOnStartup restores the stored first-open time and play count, starts the
 * services and raises isInitialized, without which the Log methods send nothing. They share one
 * State, which holds the play count added to each report and the times of the last play and
 * advertisement logs.
 */
#include "sdk/quenlo_sdk.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "sdk/analytics_manager.h"
#include "sdk/quenlo_ads_sdk.h"
#include "sdk/quenlo_config.h"
#include "sdk/remote_config.h"

namespace quenlo {

namespace {
struct State {
  int64_t timeFirstOpen = 0;
  bool isInitialized = false;
  int32_t countPlay = 0;
  // -1 stands for no A/B id: ids from 0 up change the version code, so version "1.7" gives 7
  // without one and 7003 with id 3.
  int32_t abTestId = -1;
  // Both times start at 0, so a log made while unscaled time is still below kLogGateSeconds is
  // held back too.
  double lastTimeLogAds = 0;
  double lastTimeLogPlay = 0;
};
State& GetState() {
  return engine::ResettableState<State>();
}
constexpr const char* kPrefTimeFirstOpen = "pref_time_first_open";
constexpr const char* kPrefCountPlay = "pref_count_play";

// The Name tables are indexed by the enumerator's number, so their order must match the enum's,
// and a new enumerator needs an entry or the read goes past the end.
const char* Name(GameLoggerLevelPlayState s) {
  static constexpr const char* kNames[] = {"PLAY", "WIN", "LOSE"};
  return kNames[static_cast<int>(s)];
}
const char* Name(GameLoggerAdsType t) {
  static constexpr const char* kNames[] = {"INTERSTITIAL", "REWARDED", "REWARDED_INTER", "OPEN_ADS"};
  return kNames[static_cast<int>(t)];
}
const char* Name(GameLoggerAdsState s) {
  static constexpr const char* kNames[] = {"SHOW", "COMPLETE", "FAIL"};
  return kNames[static_cast<int>(s)];
}

/// The caller's pairs, a lone trailing key dropped, then the operation's own; a key given twice keeps its
/// first position and takes the later value.
LogPairs Merge(const LogPairs& callers, std::initializer_list<std::pair<const char*, LogValue>> own) {
  LogPairs out;
  auto put = [&out](const LogValue& key, const LogValue& value) {
    // Keys are equal only when type and value both match. With {"state", "x", "level", 3} and an
    // own state of "WIN", the result is {"state", "WIN", "level", 3}.
    for (size_t i = 0; i + 1 < out.size(); i += 2)
      if (out[i] == key) return void(out[i + 1] = value);
    out.push_back(key);
    out.push_back(value);
  };
  for (size_t i = 0; i + 1 < callers.size(); i += 2) put(callers[i], callers[i + 1]);
  for (const auto& [key, value] : own) put(LogValue(std::string(key)), value);
  return out;
}

bool LoggingOn() {
  // The flag is tested first, so the remote configuration is not consulted before start-up has
  // finished.
  return GetState().isInitialized && RemoteConfig::CONFIG().logEnable;
}

double Unscaled() {
  return engine::Engine().GetTime().unscaledTime;
}

int64_t ReadFirstOpen() {
  std::string stored = engine::Preferences::GetString(kPrefTimeFirstOpen, "0");
  int64_t first = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), first);
  // Both tests are needed: "12x" parses as 12 without an error, but `end` stops at the x. Empty or
  // overflowing text sets the error.
  if (error != std::errc() || end != stored.data() + stored.size()) {
    // An unreadable value counts as absent rather than stopping the start-up.
    engine::Log::Warning("Stored first-open time '{}' is not a number; starting afresh", stored);
    return 0;
  }
  return first;
}
}  // namespace

int64_t QuenloSdk::timeFirstOpen() {
  return GetState().timeFirstOpen;
}
bool QuenloSdk::isInitialized() {
  return GetState().isInitialized;
}
int32_t QuenloSdk::countPlay() {
  return GetState().countPlay;
}
int32_t QuenloSdk::abTestId() {
  return GetState().abTestId;
}
// QuenloLog takes its version code once, in OnAwake, so an id set after that does not change what
// its session_start request sends.
void QuenloSdk::SetAbTestId(int32_t id) {
  GetState().abTestId = id;
}

void QuenloSdk::InitOnStartup() {
  State& s = GetState();
  engine::Log::Info("Quenlo SDK RuntimeInit");
  int64_t first = ReadFirstOpen();
  // 0 stands for no stored time, whether absent or unreadable; the current time is then saved and
  // kept for later runs.
  if (first == 0) {
    first = AppUtils::CurrentTimeSeconds();
    engine::Preferences::SetString(kPrefTimeFirstOpen, std::to_string(first));
  }
  s.timeFirstOpen = first;
  s.countPlay = static_cast<int32_t>(engine::Preferences::GetInt(kPrefCountPlay, 0));
  QuenloLog::Init();
  AttributionManager::Init();
  AnalyticsManager::Init();
  QuenloAdsSdk::InitAds();
  s.isInitialized = true;
}

// The play is counted and stored before the checks, so countPlay includes plays whose log is not
// sent. The time gate is shared by all states: a WIN within kLogGateSeconds of a logged PLAY is
// held back.
void QuenloSdk::LogPlay(GameLoggerLevelPlayState state, const LogPairs& pairs) {
  State& s = GetState();
  if (state == GameLoggerLevelPlayState::PLAY) {
    ++s.countPlay;
    engine::Preferences::SetInt(kPrefCountPlay, s.countPlay);
  }
  if (!LoggingOn() || Unscaled() - s.lastTimeLogPlay < kLogGateSeconds) return;
  s.lastTimeLogPlay = Unscaled();
  QuenloLog::Log("log_play", Merge(pairs, {{"countPlay", int32_t{s.countPlay}}, {"state", std::string(Name(state))}}));
}

void QuenloSdk::LogEvent(const std::string& name, const LogPairs& pairs) {
  if (!LoggingOn()) return;
  QuenloLog::Log("log_evt", Merge(pairs, {{"eventName", name}, {"countPlay", int32_t{GetState().countPlay}}}));
}

void QuenloSdk::LogAds(GameLoggerAdsType type, GameLoggerAdsState state, const std::string& placement,
                       const LogPairs& pairs) {
  State& s = GetState();
  if (!LoggingOn() || Unscaled() - s.lastTimeLogAds < kLogGateSeconds) return;
  // Moved only when a log passes, so held-back calls do not prolong the wait. The analytics events
  // below are behind the same gate.
  s.lastTimeLogAds = Unscaled();
  QuenloLog::Log("log_ads", Merge(pairs, {{"type", std::string(Name(type))},
                                          {"state", std::string(Name(state))},
                                          {"placement", placement},
                                          {"countPlay", int32_t{s.countPlay}}}));
  if (type == GameLoggerAdsType::INTERSTITIAL && state == GameLoggerAdsState::SHOW)
    AnalyticsManager::Log("ad_show_interstitial", {});
  else if (type == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::SHOW)
    AnalyticsManager::Log("ad_show_rewarded", {});
  else if (type == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::COMPLETE)
    AnalyticsManager::Log("ad_complete_rewarded", {});
}

void QuenloSdk::LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId) {
  State& s = GetState();
  // Tests only isInitialized: neither the remote logEnable switch nor a time gate holds back a
  // purchase here.
  if (!s.isInitialized) return;
  QuenloLog::Log("log_iap",
                 {std::string("countPlay"), int32_t{s.countPlay}, std::string("localizedPrice"), localizedPrice,
                  std::string("isoCurrencyCode"), isoCurrencyCode, std::string("productId"), productId});
}

}  // namespace quenlo
