/*
 * Runs the session with the server on top of the socket connection it derives from. Each connect
 * or reconnect sends an init record with the stored access token, and the token and user record in
 * the reply are saved for the next one. Log events and requests go out through Send; replies to
 * the requests are raised as events, where the facade's callbacks listen. Session actions and time
 * add up here and are sent when the application loses focus or pauses.
 */
#include "sdk/server_logger.h"

#include <stdexcept>

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "sdk/analytics_manager.h"
#include "sdk/quenlo_config.h"
#include "sdk/quenlo_sdk.h"
#include "sdk/remote_pref.h"

VANTER_TYPE(quenlo::ServerLogger, "Quenlo.ServerLogger", quenlo::SocketConnection);

namespace quenlo {

namespace {

ServerLogger*& TheInstance() {
  return engine::ResettableState<ServerLogger*>();
}

constexpr const char* kRedacted = "(hidden)";

}  // namespace

void ServerLogger::Describe(engine::Fields<ServerLogger>& f) {
  f.Add("appVersion", &ServerLogger::appVersion).Add("appId", &ServerLogger::appId);
  f.Add("userProperties", &ServerLogger::userProperties);
}

ServerLogger* ServerLogger::Instance() {
  return TheInstance();
}

void ServerLogger::Init() {
  engine::Log::Info("Init ServerLogger");
  // With no logger awake there is nothing to set up, so this has an effect only after OnAwake.
  if (ServerLogger* logger = Instance()) {
    logger->appId = -1;
    logger->appVersion = GetAppVersion();
  }
}

// Without a configuration the version text comes from a default-built QuenloConfig. The test id is
// an input as well, so call this again after it changes.
int32_t ServerLogger::GetAppVersion() {
  QuenloConfig defaults;
  QuenloConfig* config = QuenloConfig::CONFIG();
  return AppUtils::ParseVersionCode((config ? config : &defaults)->appVersion, QuenloSdk::abTestId());
}

void ServerLogger::OnAwake() {
  SocketConnection::OnAwake();
  TheInstance() = this;
}

void ServerLogger::OnStart() {
  SocketConnection::OnStart();
  // Saved at once so that the count carries over to the next run; both the init and the game
  // session records send it.
  RemotePref::Instance().LaunchCount += 1;
  RemotePref::Save();
}

void ServerLogger::OnUpdate() {
  SocketConnection::OnUpdate();
  sessionTime += engine::Engine().GetTime().deltaTime;
}

void ServerLogger::OnDestroy() {
  SocketConnection::OnDestroy();
  // A newer logger may already hold the slot, and the end of an older one must not clear it.
  if (TheInstance() == this) TheInstance() = nullptr;
}

// Replies reach their methods through these entries, so a new handler needs one here too.
void ServerLogger::DescribeSocketHandlers(SocketHandlers& h) {
  h.On(this, &ServerLogger::OnInitSession);
  h.On(this, &ServerLogger::OnGameSession);
  h.On(this, &ServerLogger::ReceiveLeaderBoard);
  h.On(this, &ServerLogger::ReceiveMyRank);
  h.On(this, &ServerLogger::ReceiveRankNotify);
  h.On(this, &ServerLogger::ReceiveUpdateRank);
  h.On(this, &ServerLogger::ReceiveRangeBoard);
  h.On(this, &ServerLogger::ReceiveUserInfo);
}

void ServerLogger::OnServerConnect(const SocketManager::Arguments& arguments) {
  SocketConnection::OnServerConnect(arguments);
  SendInitSession();
}

void ServerLogger::OnReconnect(const SocketManager::Arguments& arguments) {
  SocketConnection::OnReconnect(arguments);
  SendInitSession();
}

void ServerLogger::SendInitSession() {
  RemotePref& pref = RemotePref::Instance();
  // Shared because the device id may arrive after this method has returned. The other fields are
  // read now, so a token saved in the meantime is not part of this send.
  auto record = std::make_shared<CSInitSession>();
  record->appId = appId;
  record->accessToken = pref.AccessToken;
  record->platform = kPlatform;
  record->properties = userProperties;
  record->version = appVersion;
  record->launchCount = pref.LaunchCount;
  record->remoteConfigId = pref.RemoteConfigId;
  // The logger may be destroyed before the id arrives; the callback then sends nothing.
  engine::Ref<ServerLogger> self(this);
  SdkServices::Get().attribution->RequestDeviceId([self, record](const std::string& deviceId) {
    if (!self) return;
    record->advertId = deviceId;
    self->Send(*record);
  });
}

void ServerLogger::OnInitSession(const SCInitSession& reply) {
  RemotePref& pref = RemotePref::Instance();
  pref.AccessToken = reply.accessToken;
  pref.UserInfo = reply.userInfo;
  RemotePref::Save();
  // Only this copy for the log has its token replaced; the real one is already saved. An empty
  // token stays empty, so the log shows that none came.
  SCInitSession shown = reply;
  if (!shown.accessToken.empty()) shown.accessToken = kRedacted;
  engine::Log::Info("OnInitSession: {}", SocketRecordCodec::Write(shown).ToJson());
}

void ServerLogger::AddGameSession(const std::vector<int32_t>& actions) {
  sessionActions.insert(sessionActions.end(), actions.begin(), actions.end());
}

// Sends running totals and clears nothing: if actions {1, 2} were sent and 3 is added, the next
// record carries {1, 2, 3}.
void ServerLogger::SendGameSession() {
  CSGameSession record;
  record.sessionId = sessionId;
  record.actions = sessionActions;
  record.sessionTime = sessionTime;
  record.launchCount = RemotePref::Instance().LaunchCount;
  Send(record);
}

void ServerLogger::OnApplicationFocus(bool focused) {
  if (!focused) SendGameSession();
}

void ServerLogger::OnApplicationPause(bool paused) {
  if (paused) SendGameSession();
}

void ServerLogger::OnGameSession(const SCGameSession& reply) {
  engine::Log::Info("ServerLogger: OnGameSession, sessionId={}", reply.id);
  sessionId = reply.id;
  for (const EventCache& cached : listEventLogOffline) Log(cached.eventName, cached.parameters);
}

// Pairs alternate key and value, so an empty or odd-length list is dropped without a message, as
// is any event while there is no socket manager. The pairs {"mode", "hard"} for the event "start"
// become {"mode": "hard", "event": "start"}. A repeated key throws.
void ServerLogger::Log(const std::string& eventName, const LogPairs& pairs) {
  if (pairs.empty() || pairs.size() % 2 != 0 || !GetSocketManager()) return;
  engine::Data map = engine::Data::Map();
  for (size_t i = 0; i < pairs.size(); i += 2) {
    std::string key = LogValueText(pairs[i]);
    if (map.Find(key)) throw std::invalid_argument("ServerLogger: the log key \"" + key + "\" is given twice");
    map.Set(key, LogValueText(pairs[i + 1]));
  }
  map.Set("event", eventName);
  Send(Events::LOG, std::move(map));
}

// The caller's pairs follow the fixed ones into Log, so reusing source, revenue or currency as a
// key throws there, and an odd number of extra items drops the whole event.
void ServerLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const LogPairs& pairs) {
  LogPairs all = {std::string("source"), source, std::string("revenue"), revenue, std::string("currency"), currency};
  all.insert(all.end(), pairs.begin(), pairs.end());
  Log("ad_revenue", all);
}

// As with LogAdRevenue, the fixed keys, here product_id, receipt, revenue and currency, are taken
// and must not appear in `pairs`.
void ServerLogger::LogIAP(const std::string& product, double revenue, const std::string& currency,
                          const std::string& receipt, const LogPairs& pairs) {
  LogPairs all = {std::string("product_id"), product, std::string("receipt"),  receipt,
                  std::string("revenue"),    revenue, std::string("currency"), currency};
  all.insert(all.end(), pairs.begin(), pairs.end());
  Log("in_app_purchase", all);
}

void ServerLogger::UpdateProperty(const LogPairs& pairs) {
  UpdateProperty({}, pairs);
}

// More lenient than Log: a last key without a value is ignored, and a repeated key keeps its later
// value, so {"a", 1, "a", 2} sends 2 for a.
void ServerLogger::UpdateProperty(const std::vector<std::string>& properties, const LogPairs& pairs) {
  if (pairs.empty()) return;
  CSUpdateProperty record;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    record.keyValues[LogValueText(pairs[i])] = LogValueText(pairs[i + 1]);
  record.properties = properties;
  Send(record);
}

void ServerLogger::GetLeaderBoard(int32_t leaderBoardId, int32_t from, int32_t to,
                                  const std::vector<std::string>& properties) {
  // Filled by position, so keep to the order of the record's fields: swapped integers would still
  // compile.
  Send(CSLeaderBoard{leaderBoardId, from, to, properties});
}

void ServerLogger::GetMyRank(int32_t leaderBoardId, int32_t above, int32_t below,
                             const std::vector<std::string>& properties) {
  Send(CSMyRank{leaderBoardId, above, below, properties});
}

void ServerLogger::FetchRank(int32_t leaderBoardId, const std::string& userId) {
  Send(CSFetchRank{leaderBoardId, userId});
}

void ServerLogger::GetRangeBoard(int32_t leaderBoardId, double startScore, bool startScoreInclusive, double endScore,
                                 bool endScoreInclusive, int32_t offset, int32_t count,
                                 const std::vector<std::string>& properties) {
  Send(CSRangeBoard{leaderBoardId, startScore, startScoreInclusive, endScore, endScoreInclusive, offset, count,
                    properties});
}

void ServerLogger::GetUserInfo(const std::optional<std::string>& userId, const std::vector<std::string>& properties) {
  Send(CSUserInfo{userId, properties});
}

void ServerLogger::ReceiveLeaderBoard(const SCLeaderBoard& reply) {
  OnLeaderBoard.Raise(reply);
  engine::Log::Info("ReceiveLeaderBoard: {}", SocketRecordCodec::Write(reply).ToJson());
}
void ServerLogger::ReceiveMyRank(const SCMyRank& reply) {
  OnMyRank.Raise(reply);
  engine::Log::Info("ReceiveMyRank: {}", SocketRecordCodec::Write(reply).ToJson());
}
void ServerLogger::ReceiveRankNotify(const SCRankNotify& reply) {
  OnRankNotify.Raise(reply);
  engine::Log::Info("ReceiveRankNotify: {}", SocketRecordCodec::Write(reply).ToJson());
}
void ServerLogger::ReceiveUpdateRank(const SCUpdateRank& reply) {
  OnUpdateRank.Raise(reply);
  engine::Log::Info("ReceiveUpdateRank: {}", SocketRecordCodec::Write(reply).ToJson());
}
void ServerLogger::ReceiveRangeBoard(const SCRangeBoard& reply) {
  OnRangeBoard.Raise(reply);
  engine::Log::Info("ReceiveRangeBoard: {}", SocketRecordCodec::Write(reply).ToJson());
}
// Requests for the player and for another user are both answered through this one event, which
// does not tell a listener which request it belongs to.
void ServerLogger::ReceiveUserInfo(const SCUserInfo& reply) {
  OnUserInfo.Raise(reply);
  engine::Log::Info("ReceiveUserInfo: {}", SocketRecordCodec::Write(reply).ToJson());
}

}  // namespace quenlo
