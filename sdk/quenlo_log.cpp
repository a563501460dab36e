#include "sdk/quenlo_log.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "sdk/quenlo_config.h"

namespace quenlo {

namespace {
struct State {
  std::deque<LogRequest> queue;
  std::string host;
};
State& GetState() {
  static State state;
  static bool registered = [] {
    engine::StaticState::OnReset([] { state = State(); });
    return true;
  }();
  (void)registered;
  return state;
}
}  // namespace

std::string LogValueText(const LogValue& value) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  };
  return std::visit(Visitor{}, value);
}

void QuenloLog::Init() {
  State& s = GetState();
  QuenloConfig* config = QuenloConfig::CONFIG();  // none: default settings, so no host
  s.host = config ? config->logHost : std::string();
  if (s.host.empty()) engine::Log::Info("QuenloLog: no log host configured; logs stay on this device");
}

void QuenloLog::Log(const std::string& event, const LogPairs& pairs) {
  State& s = GetState();
  s.queue.push_back({event, pairs});
  while (s.queue.size() > kMaxQueued) s.queue.pop_front();
}

const std::deque<LogRequest>& QuenloLog::Pending() {
  return GetState().queue;
}

int32_t QuenloLog::GetAppVersion() {
  return AppUtils::GetAppVersion();
}

}  // namespace quenlo
