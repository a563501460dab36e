// The facade's requests to the session server, through the scene's ServerLogger.

#include "sdk/quenlo_sdk.h"
#include "sdk/server_logger.h"

namespace quenlo {

namespace {
/// The socket client once the SDK has started; null before, or when no scene carries one.
ServerLogger* Client() {
  // Looked up on each request rather than kept, because the scene's client can come and go between
  // calls.
  return QuenloSdk::isInitialized() ? ServerLogger::Instance() : nullptr;
}
}  // namespace

void QuenloSdk::UpdateUserInfo(const LogPairs& pairs) {
  if (ServerLogger* client = Client()) client->UpdateProperty(pairs);
}

void QuenloSdk::GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& keys,
                            UserInfoCallback callback) {
  ServerLogger* client = Client();
  if (!client) return callback(nullptr);
  // Registered before the request is sent, so the reply cannot come in ahead of its listener.
  // After two calls, both callbacks hear both replies. The pointer refers to the incoming reply,
  // so copy what is needed beyond the call.
  client->OnUserInfo.Add([callback](const SCUserInfo& reply) { callback(&reply); });
  client->GetUserInfo(userId, keys);
}

void QuenloSdk::GetMyUserInfo(const std::vector<std::string>& keys, UserInfoCallback callback) {
  GetUserInfo(std::nullopt, keys, std::move(callback));
}

void QuenloSdk::GetTopRank(int32_t boardId, int32_t rows, const std::vector<std::string>& keys,
                           LeaderBoardCallback callback) {
  ServerLogger* client = Client();
  if (!client) return callback(nullptr);
  client->OnLeaderBoard.Add([callback](const SCLeaderBoard& reply) { callback(&reply); });
  client->GetLeaderBoard(boardId, 0, rows, keys);
}

void QuenloSdk::GetNearbyMyRank(int32_t boardId, int32_t above, int32_t below, const std::vector<std::string>& keys,
                                MyRankCallback callback) {
  ServerLogger* client = Client();
  if (!client) return callback(nullptr);
  // GetMyRank ends up here as well, so its callbacks and those of GetNearbyMyRank share one event
  // and hear each other's replies.
  client->OnMyRank.Add([callback](const SCMyRank& reply) { callback(&reply); });
  client->GetMyRank(boardId, above, below, keys);
}

void QuenloSdk::GetMyRank(int32_t boardId, const std::vector<std::string>& keys, MyRankCallback callback) {
  // Zero rows above and below leave just the player's own row in the request.
  GetNearbyMyRank(boardId, 0, 0, keys, std::move(callback));
}

}  // namespace quenlo
