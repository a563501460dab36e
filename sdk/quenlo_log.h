#pragma once
// The client of the publisher's HTTP event log. The device is named by a random client id kept in the
// preference store; a log session is opened with the server, then every log is one GET whose path names the
// app, the client and the event and whose query carries typed values ("_i3", "_bTrue", escaped text).
// Logs made before the session wait in a queue, sent one at a time; a queued request that gets no reply is
// tried again 5 s of game time later, 6 attempts in all, then dropped. The server may redirect the client to
// another base address or switch logging off for the run. With no log host in the settings no session is
// opened, nothing leaves the machine and the queue keeps only the newest kMaxQueued requests.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/data.h"
#include "engine/scene/behaviour.h"
#include "sdk/socket_records.h"

namespace quenlo {

using LogValue =
    std::variant<std::string, int32_t, int64_t, float, double, bool, std::vector<int32_t>, std::vector<float>,
                 std::vector<bool>, std::vector<int64_t>, std::vector<double>, std::vector<std::string>>;
/// A flat list read two at a time, key then value; a lone last key is dropped.
using LogPairs = std::vector<LogValue>;
/// Query parameters in insertion order.
using LogParams = std::vector<std::pair<std::string, LogValue>>;

/// A value's plain text: texts as they are, flags "True"/"False", numbers in their shortest form, arrays
/// their elements joined with ";".
std::string LogValueText(const LogValue& value);
/// A value as JSON data: numbers, flags and texts as themselves, arrays as lists.
engine::Data LogValueData(const LogValue& value);
/// The pairs as parameters: the key's text as key; a key given twice keeps its first place and takes the
/// later value; a lone last key is dropped.
LogParams ToParams(const LogPairs& pairs);

/// The server's answer to any request.
struct Response {
  int status = 0;
  std::string message;
};

struct SessionStartResponse : Response {
  static constexpr int STATUS_OK = 0, STATUS_REDIRECT = 1, STATUS_DISABLE_LOG = 2;
  std::string sessionId;
  std::string baseUrl;
};

/// T: a record with a field list; the server's stored properties are read into it by field name.
template <class T>
struct GetPropertiesResponse : Response {
  T clientData{};
};

struct UrlEntry {
  std::string url;
  int retryCount = 0;
};

class QuenloLog : public engine::Behaviour {
 public:
  static constexpr const char* CLIENT_ID = "QuenloSdk.Log.clientId";
  static constexpr const char* CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int CLIENT_ID_LENGTH = 24;
  static constexpr double SESSION_START_RETRY_TIME = 30;  // game seconds
  static constexpr int MAX_LOG_RETRIES = 5;
  static constexpr double LOG_RETRY_TIME = 5;  // game seconds
  static constexpr size_t kMaxQueued = 64;
  static constexpr double kRequestTimeout = 10;  // real seconds; the frame never waits on it
  /// The log's own placeholder token; a settings asset that leaves it in place switches verbose lines on.
  static constexpr const char* kPlaceholderToken = "qlog";

  static void Describe(engine::Fields<QuenloLog>& fields);
  /// Creates the persistent client object; its set-up runs at once.
  static void Init();
  static QuenloLog* Instance();
  static void Log(const std::string& eventName, const LogPairs& pairs);
  /// Stores the pairs as the player's properties on the server (sent or queued like a log).
  static void SetProperties(const LogPairs& pairs);
  /// Asks for the stored properties named by `keys`. Without a session `done` gets status 1 at once; with
  /// no keys nothing is sent and `done` is not called; otherwise it gets the reply, or none when none came.
  template <class T>
  static void GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                            const std::vector<std::string>& keys);
  /// The version code, worked out afresh (not the cached one).
  static int32_t GetAppVersion();

  /// "base/path?query", or "base/path" with no query.
  static std::string BuildUrl(const std::string& base, const std::string& path, const LogPairs& pairs);
  /// "key=value&..." in insertion order, keys as they are; empty for no parameters.
  static std::string BuildParams(const LogParams& parameters);
  static std::string ConvertValue(const LogValue& value);
  static std::string Escape(std::string_view text);

  /// Opens the log session unless one exists (done at creation when `autoStart` is set).
  void SessionStart();
  /// A request below the base address, with a query of the parameters; `done` gets the parsed reply or none.
  template <class T>
  void Request(const std::string& path, const LogParams& parameters, std::function<void(std::optional<T>)> done) {
    Request<T>(baseUrl + "/" + path + Query(parameters), std::move(done));
  }
  template <class T>
  void Request(const std::string& url, std::function<void(std::optional<T>)> done) {
    DoRequest(url, [done = std::move(done)](const engine::Data* body) {
      std::optional<T> reply;
      if (body) reply = ParseReply<T>(*body);
      done(std::move(reply));
    });
  }

  const std::deque<UrlEntry>& Pending() const { return pendingRequests; }
  const std::string& BaseUrl() const { return baseUrl; }
  const std::string& ClientId() const { return clientId; }
  const std::optional<std::string>& SessionId() const { return sessionId; }
  bool IsLogDisabled() const { return disableLog; }
  bool IsVerbose() const { return appToken == kPlaceholderToken; }

  bool autoStart = true;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  static std::string Query(const LogParams& parameters);
  /// Sends a GET and hands `done` the reply's JSON body, or null for no reply (network or HTTP error, or
  /// a body that is not JSON).
  void DoRequest(const std::string& url, std::function<void(const engine::Data*)> done);
  /// The reply read into T, or none (logged) when the body does not fit it.
  template <class T>
  static std::optional<T> ParseReply(const engine::Data& body) {
    try {
      T reply;
      ReadReply(body, reply);
      return reply;
    } catch (const std::exception& e) {
      WarnUnreadable(e.what());
      return std::nullopt;
    }
  }
  static void WarnUnreadable(const char* why);
  static void ReadReply(const engine::Data& body, Response& reply);
  static void ReadReply(const engine::Data& body, SessionStartResponse& reply);
  template <class T>
  static void ReadReply(const engine::Data& body, GetPropertiesResponse<T>& reply) {
    ReadReply(body, static_cast<Response&>(reply));
    if (const engine::Data* data = body.Find("clientData"); data && !data->IsNull())
      reply.clientData = SocketRecordCodec::Read<T>(*data);
  }
  /// Sends at once with a session (a failed send joins the queue), queues without one.
  void Send(const std::string& url, bool inspectReply);
  void VerboseLine(const std::string& line) const;
  void Enqueue(UrlEntry entry);
  void ProcessPending();
  void DelayCall(double seconds, std::function<void()> action);
  static engine::Task<> Delay(engine::Ref<QuenloLog> self, double seconds, std::function<void()> action);

  std::string baseUrl;
  std::optional<std::string> sessionId;
  std::string clientId;
  std::string appToken = kPlaceholderToken;
  int32_t appVersion = 1;
  int32_t platform = 4;
  bool processPending = false;
  bool disableLog = false;
  std::deque<UrlEntry> pendingRequests;
};

template <class T>
void QuenloLog::GetProperties(std::function<void(std::optional<GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys) {
  QuenloLog* log = Instance();
  if (!log || !log->sessionId) {
    GetPropertiesResponse<T> reply;
    reply.status = 1;
    reply.message = "Session null. Call Start first";
    if (done) done(std::move(reply));
    return;
  }
  if (keys.empty()) {
    log->VerboseLine("Empty keys. Ignore request!");
    return;
  }
  log->Request<GetPropertiesResponse<T>>(fmt::format("get/{}/{}", log->appToken, log->clientId),
                                         LogParams{{"keys", keys}}, [done = std::move(done)](auto reply) {
                                           if (done) done(std::move(reply));
                                         });
}

}  // namespace quenlo
