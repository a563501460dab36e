#pragma once
// The publisher SDK's static facade: start-up from the splash, and the play, event, advertisement and
// purchase logs with their 0.3 s gates (unscaled time). Before start-up the logs send nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/quenlo_log.h"

namespace quenlo {

struct SCUserInfo;
struct SCLeaderBoard;
struct SCMyRank;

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

  // Requests to the session server. Before start-up, or with no socket client in the scene, the callback runs
  // at once with null. Otherwise it listens to every later reply of its kind (it stays registered) and the
  // request is sent.
  using UserInfoCallback = std::function<void(const SCUserInfo*)>;
  using LeaderBoardCallback = std::function<void(const SCLeaderBoard*)>;
  using MyRankCallback = std::function<void(const SCMyRank*)>;
  /// Forwards the pairs as a property update once started and a socket client exists.
  static void UpdateUserInfo(const LogPairs& pairs);
  /// `userId` none: the player.
  static void GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& keys,
                          UserInfoCallback callback);
  static void GetMyUserInfo(const std::vector<std::string>& keys, UserInfoCallback callback);
  /// Rows 0 to `rows`.
  static void GetTopRank(int32_t boardId, int32_t rows, const std::vector<std::string>& keys,
                         LeaderBoardCallback callback);
  static void GetNearbyMyRank(int32_t boardId, int32_t above, int32_t below, const std::vector<std::string>& keys,
                              MyRankCallback callback);
  static void GetMyRank(int32_t boardId, const std::vector<std::string>& keys, MyRankCallback callback);
};

}  // namespace quenlo
