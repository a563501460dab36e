#pragma once
// The console log: three severities, to standard error and to any attached sinks (the debug console, tests).
// VANTER_DEV_LOG does not evaluate its arguments in release builds; in dev builds its line starts with the
// caller's file:line.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
  /// Errors logged since start or the last reset; the driver exits non-zero when this is not 0.
  static int ErrorCount();
  static void ResetCounts();
  /// Adds a sink; returns a token for RemoveSink.
  static int AddSink(std::function<void(LogLevel, std::string_view)> sink);
  static void RemoveSink(int token);
  /// Info lines go to standard error only when verbose (the driver keeps its output short).
  static void SetVerbose(bool verbose);
  /// An info line prefixed with `file:line` (the file without its folders), for VANTER_DEV_LOG.
  static void DevInfo(std::string_view file, int line, std::string_view message);
};

}  // namespace engine

#ifdef NDEBUG
#define VANTER_DEV_LOG(...) ((void)0)
#else
#define VANTER_DEV_LOG(...) ::engine::Log::DevInfo(__FILE__, __LINE__, ::fmt::format(__VA_ARGS__))
#endif
