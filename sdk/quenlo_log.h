#pragma once
// The client of the publisher's HTTP event log. The device is named by a random client id kept in the
// preference store; a log session is opened with the server, then every log is one GET whose path names the
// app, the client and the event and whose query carries typed values ("_i3", "_bTrue", escaped text).
// Logs made before the session wait in a queue, sent one at a time; a queued request that gets no reply is
// tried again 5 s of game time later, 6 attempts in all, then dropped. The server may redirect the client to
// another base address or switch logging off for the run. With no log host in the settings no session is
// opened, nothing leaves the machine and the queue keeps only the newest kMaxQueued requests.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/behaviour.h"

namespace quenlo {

using LogValue = std::variant<std::string, int32_t, int64_t, float, double, bool>;
/// A flat list read two at a time, key then value; a lone last key is dropped.
using LogPairs = std::vector<LogValue>;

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
  static constexpr int STATUS_OK = 0, STATUS_REDIRECT = 1, STATUS_DISABLE_LOG = 2;

  static void Describe(engine::Fields<QuenloLog>&) {}
  /// Creates the persistent client object; its set-up runs at once.
  static void Init();
  static QuenloLog* Instance();
  static void Log(const std::string& eventName, const LogPairs& pairs);
  static int32_t GetAppVersion();

  /// "base/path?query", or "base/path" with no query.
  static std::string BuildUrl(const std::string& base, const std::string& path, const LogPairs& pairs);
  static std::string ConvertValue(const LogValue& value);
  static std::string Escape(std::string_view text);

  const std::deque<UrlEntry>& Pending() const { return pendingRequests; }
  const std::string& BaseUrl() const { return baseUrl; }
  const std::string& ClientId() const { return clientId; }
  const std::optional<std::string>& SessionId() const { return sessionId; }
  bool IsLogDisabled() const { return disableLog; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  struct Reply {
    int status = 0;
    std::string sessionId, baseUrl;
  };
  using Done = std::function<void(std::optional<Reply>)>;
  void Request(const std::string& url, Done done);
  void SessionStart();
  void SendLog(const std::string& eventName, const LogPairs& pairs);
  void Enqueue(UrlEntry entry);
  void ProcessPending();
  void DelayCall(double seconds, std::function<void()> action);
  static engine::Task<> Delay(engine::Ref<QuenloLog> self, double seconds, std::function<void()> action);

  std::string baseUrl;
  std::optional<std::string> sessionId;
  std::string clientId;
  std::string appToken;
  int32_t appVersion = 1;
  int32_t platform = 4;
  bool processPending = false;
  bool disableLog = false;
  std::deque<UrlEntry> pendingRequests;
};

}  // namespace quenlo
