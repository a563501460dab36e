/*
 * Sends each message to stderr and to the registered sinks, and counts errors. One mutex guards
 * the shared state, which is created on first use.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  int errors = 0;
  bool verbose = true;
  int nextToken = 1;
  std::vector<std::pair<int, std::function<void(LogLevel, std::string_view)>>> sinks;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::vector<std::function<void(LogLevel, std::string_view)>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    // Turning verbose off silences only info lines on stderr; sinks still receive them.
    if (level != LogLevel::Info || s.verbose) {
      const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
      std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
    // Sinks are copied under the lock and called after it is released, because the mutex is not
    // recursive and a sink that logs or removes itself would otherwise deadlock. A copied sink may
    // therefore still run just after another thread removes it.
    for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, message);
}

void Log::DevInfo(std::string_view file, int line, std::string_view message) {
  if (size_t slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  Write(LogLevel::Info, fmt::format("{}:{}: {}", file, line, message));
}

int Log::ErrorCount() {
  std::lock_guard lock(State().mutex);
  return State().errors;
}

void Log::ResetCounts() {
  std::lock_guard lock(State().mutex);
  State().errors = 0;
}

int Log::AddSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard lock(State().mutex);
  // Tokens count up and are not reused after a removal, so an old token cannot remove a newer
  // sink.
  int token = State().nextToken++;
  State().sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().sinks, [token](auto& entry) { return entry.first == token; });
}

void Log::SetVerbose(bool verbose) {
  std::lock_guard lock(State().mutex);
  State().verbose = verbose;
}

}  // namespace engine
