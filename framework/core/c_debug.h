#pragma once
// The framework's logging front for the console: an optional header in square brackets, optional colour markup
// ("<color=#RRGGBB>...</color>"), and a caller form naming file, line and member. The ordinary operations log
// only in development builds (no NDEBUG); the CDEBUG_* macros also drop their arguments unevaluated in release.
// The three ...CallerAlways operations log in every build. A colour counts as white when it is within 1e-10
// (squared distance, alpha included) of opaque white.

#include <fmt/format.h>

#include <source_location>
#include <string>
#include <string_view>

#include "engine/content/field_codec.h"
#include "engine/core/log.h"
#include "engine/object/type_info.h"

namespace ostrel {

class CDebug {
 public:
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  // Line forms (pure, for the operations below and their tests).
  static bool IsWhite(const engine::Color& color);
  /// Six upper-case hexadecimal digits of red, green and blue; alpha is not written.
  static std::string ColorCode(const engine::Color& color);
  static std::string MessageForm(std::string_view message, const engine::Color& color = kWhite);
  static std::string HeaderForm(std::string_view header, std::string_view message,
                                const engine::Color& headerColor = kWhite);
  static std::string CallerForm(const engine::Color& color, const std::source_location& where);
  /// The calling member's bare name ("OnStart" of "void game::Hud::OnStart()"); a lambda gives its enclosing
  /// member's.
  static std::string MemberName(std::string_view functionName);

  // Development builds only.
  template <class M>
  static void Log(const M& message, const engine::Color& color = kWhite) {
    Dev(engine::LogLevel::Info, [&] { return MessageForm(Text(message), color); });
  }
  template <class M>
  static void LogWarning(const M& message, const engine::Color& color = kWhite) {
    Dev(engine::LogLevel::Warning, [&] { return MessageForm(Text(message), color); });
  }
  template <class M>
  static void LogError(const M& message, const engine::Color& color = kWhite) {
    Dev(engine::LogLevel::Error, [&] { return MessageForm(Text(message), color); });
  }
  template <class H, class M>
  static void Log(const H& header, const M& message, const engine::Color& headerColor = kWhite) {
    Dev(engine::LogLevel::Info, [&] { return HeaderForm(Text(header), Text(message), headerColor); });
  }
  template <class H, class M>
  static void LogWarning(const H& header, const M& message, const engine::Color& headerColor = kWhite) {
    Dev(engine::LogLevel::Warning, [&] { return HeaderForm(Text(header), Text(message), headerColor); });
  }
  template <class H, class M>
  static void LogError(const H& header, const M& message, const engine::Color& headerColor = kWhite) {
    Dev(engine::LogLevel::Error, [&] { return HeaderForm(Text(header), Text(message), headerColor); });
  }
  /// Header form with the full type name of T ("Game.GameManager") as header.
  template <class T, class M>
  static void Log(const M& message, const engine::Color& headerColor = kWhite) {
    Log(engine::TypeRegistry::Of<T>().FullName(), message, headerColor);
  }
  template <class T, class M>
  static void LogWarning(const M& message, const engine::Color& headerColor = kWhite) {
    LogWarning(engine::TypeRegistry::Of<T>().FullName(), message, headerColor);
  }
  template <class T, class M>
  static void LogError(const M& message, const engine::Color& headerColor = kWhite) {
    LogError(engine::TypeRegistry::Of<T>().FullName(), message, headerColor);
  }
  static void LogCaller(const engine::Color& color = kWhite,
                        const std::source_location& where = std::source_location::current()) {
    Dev(engine::LogLevel::Info, [&] { return CallerForm(color, where); });
  }
  static void LogWarningCaller(const engine::Color& color = kWhite,
                               const std::source_location& where = std::source_location::current()) {
    Dev(engine::LogLevel::Warning, [&] { return CallerForm(color, where); });
  }
  static void LogErrorCaller(const engine::Color& color = kWhite,
                             const std::source_location& where = std::source_location::current()) {
    Dev(engine::LogLevel::Error, [&] { return CallerForm(color, where); });
  }

  // Every build.
  static void LogCallerAlways(const engine::Color& color = kWhite,
                              const std::source_location& where = std::source_location::current()) {
    engine::Log::Write(engine::LogLevel::Info, CallerForm(color, where));
  }
  static void LogWarningCallerAlways(const engine::Color& color = kWhite,
                                     const std::source_location& where = std::source_location::current()) {
    engine::Log::Write(engine::LogLevel::Warning, CallerForm(color, where));
  }
  static void LogErrorCallerAlways(const engine::Color& color = kWhite,
                                   const std::source_location& where = std::source_location::current()) {
    engine::Log::Write(engine::LogLevel::Error, CallerForm(color, where));
  }

 private:
  template <class M>
  static std::string Text(const M& value) {
    return fmt::format("{}", value);
  }
  template <class F>
  static void Dev(engine::LogLevel level, F line) {
#ifndef NDEBUG
    engine::Log::Write(level, line());
#else
    (void)level;
    (void)line;
#endif
  }
};

}  // namespace ostrel

// Calls that vanish with their arguments in release builds.
#ifdef NDEBUG
#define CDEBUG_LOG(...) ((void)0)
#define CDEBUG_LOG_WARNING(...) ((void)0)
#define CDEBUG_LOG_ERROR(...) ((void)0)
#else
#define CDEBUG_LOG(...) ::ostrel::CDebug::Log(__VA_ARGS__)
#define CDEBUG_LOG_WARNING(...) ::ostrel::CDebug::LogWarning(__VA_ARGS__)
#define CDEBUG_LOG_ERROR(...) ::ostrel::CDebug::LogError(__VA_ARGS__)
#endif
