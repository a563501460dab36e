#pragma once
// The publisher SDK's static facade: start-up from the splash, and the play, event, advertisement and
// purchase logs with their 0.3 s gates (unscaled time). Before start-up the logs send nothing.

#include <cstdint>
#include <string>

#include "sdk/quenlo_log.h"

namespace quenlo {

enum class GameLoggerLevelPlayState { PLAY = 0, WIN = 1, LOSE = 2 };
enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };

class QuenloSdk {
 public:
  static constexpr double kLogGateSeconds = 0.3;

  /// Records the first-open time and the play count, then starts the event log, attribution, analytics with
  /// remote configuration, and advertisements. Throws when the attribution token is not configured; the
  /// services after attribution are then not started.
  static void InitOnStartup();

  static int64_t timeFirstOpen();
  static bool isInitialized();
  static int32_t countPlay();
  static int32_t abTestId();
  static void SetAbTestId(int32_t id);

  static void LogPlay(GameLoggerLevelPlayState state, const LogPairs& pairs = {});
  static void LogEvent(const std::string& name, const LogPairs& pairs = {});
  static void LogAds(GameLoggerAdsType type, GameLoggerAdsState state, const std::string& placement,
                     const LogPairs& pairs = {});
  static void LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId);
};

}  // namespace quenlo
