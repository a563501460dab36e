#pragma once
// The bootstraps of the outside services the SDK reports to. The services are the engine's: local ones
// (files in the data folder) unless a test or platform build installs others with SetServices before start-up.

#include <map>
#include <memory>
#include <string>

#include "engine/object/event.h"

#include "engine/services/ads_mediation_client.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config_source.h"

namespace quenlo {

struct SdkServices {
  std::shared_ptr<engine::IAnalytics> analytics;
  std::shared_ptr<engine::IAttribution> attribution;
  std::shared_ptr<engine::IRemoteConfigSource> remoteConfig;
  std::shared_ptr<engine::IAdsMediationClient> mediation;

  /// Installs services for the run (reset with the engine); empty members get the local implementation.
  static void Set(SdkServices services);
  /// The current services, creating the local ones on first use.
  static SdkServices& Get();
};

class AnalyticsManager {
 public:
  /// Starts analytics and loads the remote configuration (the local source answers at once).
  static void Init();
  static bool IsReady();
  /// The event named by `key` with "success" = 1, once analytics is ready.
  static void Log(const std::string& key);
  /// Any event with its parameters, once analytics is ready.
  static void Log(const std::string& name, const engine::AnalyticsParams& params);
  /// Reads the remote values and installs the new record; a value that does not convert keeps the old one.
  static void LoadRemoteConfig();

  /// Raised after a new remote record was installed.
  static engine::Event<>& eventRemoteConfigLoaded();
  /// Fallback texts of the typed getters, by key; empty unless a build fills it.
  static std::map<std::string, std::string>& defaultConfig();
  /// The remote text when it is set and not empty; else the `defaultConfig` entry, else `fallback`.
  static std::string GetStringValueConfig(const std::string& key, const std::string& fallback);
  /// The remote value converted; `fallback` when it is absent or does not convert.
  static int GetIntValueConfig(const std::string& key, int fallback);
  static bool GetBoolValueConfig(const std::string& key, bool fallback);
  static float GetFloatValueConfig(const std::string& key, float fallback);
};

class AttributionManager {
 public:
  /// Throws std::runtime_error when the settings asset's attribution token is empty.
  static void Init();
  static void TrackAdRevenue(const engine::AdRevenue& record);
  // Kept for callers of the attribution bootstrap; the service learns of these through its loggers.
  static void ShowInterstitial() {}
  static void ShowRewarded() {}
  static void CompleteRewarded() {}
  static void LogIAPRevenue(double /*price*/, const std::string& /*currency*/) {}
};

}  // namespace quenlo
