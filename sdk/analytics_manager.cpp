/*
 * Connects the SDK to its analytics, attribution and remote configuration services and turns
 * remote texts into settings. The services, the ready flag, the change event and the fallback
 * texts sit in one state that resets with the engine. AnalyticsManager::Init lets events through,
 * fetches the remote values and installs them as a RemoteConfig record; the getters by key bypass
 * that record and read the source directly. Attribution starts separately, with a token from the
 * settings asset.
 */
#include "sdk/analytics_manager.h"

#include <stdexcept>

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/services/local_ads_mediation.h"
#include "sdk/quenlo_config.h"
#include "sdk/remote_config.h"

namespace quenlo {

namespace {
struct State {
  SdkServices services;
  bool analyticsReady = false;
  engine::Event<> remoteConfigLoaded;
  std::map<std::string, std::string> defaultConfig;
};
State& GetState() {
  return engine::ResettableState<State>();
}
// Keys read from the remote values: the public fields of RemoteConfig.
/// The remote value read as T (JSON-style: "12", "true", "0.5"), or `fallback`.
template <class T>
T ValueConfig(const std::string& key, T fallback) {
  std::optional<std::string> text = SdkServices::Get().remoteConfig->GetString(key);
  if (!text) return fallback;
  try {
    engine::Data d = engine::Data::FromJson(*text);
    // bool has to be tested first: std::is_integral_v<bool> is true, so the integer branch would
    // otherwise take it.
    if constexpr (std::is_same_v<T, bool>)
      return d.AsBool();
    else if constexpr (std::is_integral_v<T>)
      return static_cast<T>(d.AsInt());
    else
      return static_cast<T>(d.AsDouble());
  } catch (const std::exception&) {
    return fallback;
  }
}

// LoadRemoteConfig asks for these keys alone, so a new remote field needs its key here before it
// can reach the record.
constexpr const char* kRemoteKeys[] = {"upAppVersion",   "adsConfigStr",        "logEnable",    "blockAdsStr",
                                       "adsBreakEnable", "gameRemoteConfigStr", "ratingEnabled"};
}  // namespace

void SdkServices::Set(SdkServices services) {
  GetState().services = std::move(services);
}

SdkServices& SdkServices::Get() {
  SdkServices& s = GetState().services;
  const std::string& dataDir = engine::Engine().Settings().dataDir;
  // Each empty slot is filled on its own, so installing just a mediation client still leaves the
  // other three local. Callers can therefore dereference any member of the result without a null
  // check.
  if (!s.analytics) s.analytics = std::make_shared<engine::LocalAnalytics>(dataDir);
  if (!s.attribution) s.attribution = std::make_shared<engine::LocalAttribution>(dataDir);
  if (!s.remoteConfig) s.remoteConfig = std::make_shared<engine::LocalRemoteConfigSource>(dataDir);
  if (!s.mediation) s.mediation = std::make_shared<engine::LocalAdsMediation>();
  return s;
}

void AnalyticsManager::Init() {
  engine::Log::Info("AnalyticsManager: Init");
  GetState().analyticsReady = true;
  SdkServices::Get().analytics->Log("login", {});
  engine::Log::Info("InitRemoteConfig");
  // The load below reads the source right after this call without waiting, so it sees what the
  // source can give at that moment.
  SdkServices::Get().remoteConfig->Fetch();
  LoadRemoteConfig();
}

bool AnalyticsManager::IsReady() {
  return GetState().analyticsReady;
}

void AnalyticsManager::Log(const std::string& key) {
  Log(key, {{"success", int64_t{1}}});
}

void AnalyticsManager::Log(const std::string& name, const engine::AnalyticsParams& params) {
  // Events sent before Init are dropped, not queued.
  if (GetState().analyticsReady) SdkServices::Get().analytics->Log(name, params);
}

void AnalyticsManager::LoadRemoteConfig() {
  engine::Log::Info("LoadRemoteConfig");
  engine::IRemoteConfigSource& source = *SdkServices::Get().remoteConfig;
  std::map<std::string, std::string> values;
  // A key the source does not have stays out of the map instead of entering it as an empty text.
  for (const char* key : kRemoteKeys)
    if (auto value = source.GetString(key)) values[key] = *value;
  std::optional<RemoteConfig> record = RemoteConfig::FromValues(values);
  // Without a converted record the method ends here, so eventRemoteConfigLoaded is not raised
  // either.
  if (!record) return;
  // The order matters: the record is decoded before it is installed and installed before the event
  // is raised, so a handler that reads RemoteConfig::CONFIG() finds the new values.
  record->DecodeData();
  RemoteConfig::Install(std::move(*record));
  engine::Log::Info("LoadRemoteConfig Complete: {}", RemoteConfig::CONFIG().ToJson());
  GetState().remoteConfigLoaded.Raise();
}

engine::Event<>& AnalyticsManager::eventRemoteConfigLoaded() {
  return GetState().remoteConfigLoaded;
}

std::map<std::string, std::string>& AnalyticsManager::defaultConfig() {
  return GetState().defaultConfig;
}

std::string AnalyticsManager::GetStringValueConfig(const std::string& key, const std::string& fallback) {
  std::optional<std::string> value = SdkServices::Get().remoteConfig->GetString(key);
  // An empty remote text leads straight to `fallback`; only an absent key consults defaultConfig.
  // With a default of "a" and a fallback of "b", an empty text gives "b" and an absent key gives
  // "a".
  if (value && !value->empty()) return *value;
  if (!value) {
    const auto& defaults = GetState().defaultConfig;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
  }
  return fallback;
}

int AnalyticsManager::GetIntValueConfig(const std::string& key, int fallback) {
  return ValueConfig(key, fallback);
}

bool AnalyticsManager::GetBoolValueConfig(const std::string& key, bool fallback) {
  return ValueConfig(key, fallback);
}

float AnalyticsManager::GetFloatValueConfig(const std::string& key, float fallback) {
  return ValueConfig(key, fallback);
}

void AttributionManager::Init() {
  engine::Log::Info("AttributionManager: Init");
  QuenloConfig* config = QuenloConfig::CONFIG();
  // No settings asset means attribution is not started and nothing is thrown; only an asset with
  // an empty token throws.
  if (!config) return;
  if (config->attributionAppToken.empty())
    throw std::runtime_error(
        "Please configure the attribution app token (attributionAppToken) in the QuenloConfig settings asset");
  SdkServices::Get().attribution->Start(config->attributionAppToken);
}

void AttributionManager::TrackAdRevenue(const engine::AdRevenue& record) {
  SdkServices::Get().attribution->TrackAdRevenue(record);
}

}  // namespace quenlo
