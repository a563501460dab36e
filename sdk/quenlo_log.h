#pragma once
// The client of the publisher's event log. Every log is one request (event name and typed pairs); requests
// wait in a bounded queue until a log session exists. With no log host in the settings no session is ever
// opened and nothing leaves the machine: the queue keeps only the newest kMaxQueued requests.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace quenlo {

using LogValue = std::variant<std::string, int64_t, double, bool>;
/// A flat list read two at a time, key then value.
using LogPairs = std::vector<LogValue>;

struct LogRequest {
  std::string event;  ///< "log_play", "log_evt", "log_ads", "log_iap"
  LogPairs pairs;
};

class QuenloLog {
 public:
  static constexpr size_t kMaxQueued = 64;

  static void Init();
  static void Log(const std::string& event, const LogPairs& pairs);
  /// The requests waiting for a session, oldest first.
  static const std::deque<LogRequest>& Pending();
  static int32_t GetAppVersion();
};

/// Text of a log value as it travels ("1", "0.5", "true", the text itself).
std::string LogValueText(const LogValue& value);

}  // namespace quenlo
