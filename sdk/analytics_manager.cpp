#include "sdk/analytics_manager.h"

#include <stdexcept>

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
};
State& GetState() {
  return engine::ResettableState<State>();
}
// Keys read from the remote values: the public fields of RemoteConfig.
constexpr const char* kRemoteKeys[] = {"upAppVersion",   "adsConfigStr",        "logEnable",    "blockAdsStr",
                                       "adsBreakEnable", "gameRemoteConfigStr", "ratingEnabled"};
}  // namespace

void SdkServices::Set(SdkServices services) {
  GetState().services = std::move(services);
}

SdkServices& SdkServices::Get() {
  SdkServices& s = GetState().services;
  const std::string& dataDir = engine::Engine().Settings().dataDir;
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
  if (GetState().analyticsReady) SdkServices::Get().analytics->Log(name, params);
}

void AnalyticsManager::LoadRemoteConfig() {
  engine::Log::Info("LoadRemoteConfig");
  engine::IRemoteConfigSource& source = *SdkServices::Get().remoteConfig;
  std::map<std::string, std::string> values;
  for (const char* key : kRemoteKeys)
    if (auto value = source.GetString(key)) values[key] = *value;
  std::optional<RemoteConfig> record = RemoteConfig::FromValues(values);
  if (!record) return;
  record->DecodeData();
  RemoteConfig::Install(std::move(*record));
  engine::Log::Info("LoadRemoteConfig Complete");
}

void AttributionManager::Init() {
  engine::Log::Info("AttributionManager: Init");
  QuenloConfig* config = QuenloConfig::CONFIG();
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
