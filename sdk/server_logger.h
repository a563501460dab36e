#pragma once
// The session server's client: opens an application session ("init_session") on every connection, reports the
// play session ("game_session": game seconds since start and the action codes so far) when the application
// loses focus or goes to the background, forwards logs ("log": a JSON object of texts plus "event"), and
// answers leaderboard and user-info requests through its reply events. The access token the server gives is
// kept enciphered in RemotePref and never written to the log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/event.h"
#include "sdk/i_logger.h"
#include "sdk/socket_connection.h"

namespace quenlo {

struct EventCache {
  std::string eventName;
  LogPairs parameters;
};

class ServerLogger : public SocketConnection, public ILogger {
 public:
  static constexpr int32_t kPlatform = 4;
  static void Describe(engine::Fields<ServerLogger>& fields);
  static ServerLogger* Instance();
  /// Marks the instance, if any, as the application's own build: appId -1 and the version code.
  static void Init();
  /// The version code of the settings' version text; throws std::invalid_argument when it is malformed.
  static int32_t GetAppVersion();

  void AddGameSession(const std::vector<int32_t>& actions);

  /// Sends when `pairs` is a non-empty, even list: its pairs as texts plus "event". Throws
  /// std::invalid_argument when a key is given twice.
  void Log(const std::string& eventName, const LogPairs& pairs) override;
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currency,
                    const LogPairs& pairs) override;
  void LogIAP(const std::string& product, double revenue, const std::string& currency, const std::string& receipt,
              const LogPairs& pairs) override;

  void UpdateProperty(const LogPairs& pairs);
  void UpdateProperty(const std::vector<std::string>& properties, const LogPairs& pairs);
  void GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to, const std::vector<std::string>& properties);
  void GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below, const std::vector<std::string>& properties);
  void FetchRank(int32_t leaderBoardId, const std::string& userId);
  void GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                     bool endScoreInclusive, int32_t offset, int32_t count, const std::vector<std::string>& properties);
  void GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& properties);

  void OnInitSession(const SCInitSession& reply);
  void OnGameSession(const SCGameSession& reply);
  void ReceiveLeaderBoard(const SCLeaderBoard& reply);
  void ReceiveMyRank(const SCMyRank& reply);
  void ReceiveRankNotify(const SCRankNotify& reply);
  void ReceiveUpdateRank(const SCUpdateRank& reply);
  void ReceiveRangeBoard(const SCRangeBoard& reply);
  void ReceiveUserInfo(const SCUserInfo& reply);

  const std::vector<int32_t>& SessionActions() const { return sessionActions; }
  float SessionTime() const { return sessionTime; }
  const std::string& SessionId() const { return sessionId; }

  engine::Event<const SCLeaderBoard&> OnLeaderBoard;
  engine::Event<const SCMyRank&> OnMyRank;
  engine::Event<const SCRangeBoard&> OnRangeBoard;
  engine::Event<const SCRankNotify&> OnRankNotify;
  engine::Event<const SCUpdateRank&> OnUpdateRank;
  engine::Event<const SCUserInfo&> OnUserInfo;

  int32_t appVersion = 1;
  int32_t appId = 1;
  std::vector<std::string> userProperties;  ///< Sent with each session start.
  std::vector<EventCache> listEventLogOffline;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void DescribeSocketHandlers(SocketHandlers& handlers) override;
  void OnServerConnect(const SocketManager::Arguments& arguments) override;
  void OnReconnect(const SocketManager::Arguments& arguments) override;

 private:
  void SendInitSession();
  void SendGameSession();

  std::vector<int32_t> sessionActions;
  float sessionTime = 0;
  std::string sessionId;
};

}  // namespace quenlo
