/*
 * Builds the text of console lines and does no logging itself. The message and header forms leave
 * out the markup for white, while the caller form writes it for every colour. All three take their
 * colour digits from ColorCode, which rounds through Channel.
 */
#include "framework/core/c_debug.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ostrel {

namespace {
constexpr double kWhiteEpsilon = 1e-10;
int Channel(float value) {
  // Rounds, then clamps, so out-of-range colours still give two digits: 0.5 becomes 127.5, then
  // 128 (80), and 1.2 becomes 306, then 255 (FF).
  return std::clamp(static_cast<int>(std::lround(value * 255.0f)), 0, 255);
}
}  // namespace

bool CDebug::IsWhite(const engine::Color& c) {
  const double d =
      (c.r - 1.0) * (c.r - 1.0) + (c.g - 1.0) * (c.g - 1.0) + (c.b - 1.0) * (c.b - 1.0) + (c.a - 1.0) * (c.a - 1.0);
  return d < kWhiteEpsilon;
}

std::string CDebug::ColorCode(const engine::Color& c) {
  return fmt::format("{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b));
}

std::string CDebug::MessageForm(std::string_view message, const engine::Color& color) {
  if (IsWhite(color)) return std::string(message);
  return fmt::format("<color=#{0}>{1}</color>", ColorCode(color), message);
}

std::string CDebug::HeaderForm(std::string_view header, std::string_view message, const engine::Color& headerColor) {
  if (IsWhite(headerColor)) return fmt::format("[{0}] {1}", header, message);
  return fmt::format("[<color=#{0}>{1}</color>] {2}", ColorCode(headerColor), header, message);
}

std::string CDebug::CallerForm(const engine::Color& color, const std::source_location& where) {
  const std::string file = std::filesystem::path(where.file_name()).filename().string();
  return fmt::format("<color=#{0}>[Caller] {1}:{2} :: {3}</color>", ColorCode(color), file, where.line(),
                     MemberName(where.function_name()));
}

std::string CDebug::MemberName(std::string_view functionName) {
  // Parameters go first because they may hold spaces and "::" that the backward searches would
  // hit: "void A::Run(const B::C& x)" becomes "void A::Run", "A::Run", then "Run".
  std::string_view name = functionName.substr(0, functionName.find('('));  // parameters and what follows
  if (auto space = name.rfind(' '); space != std::string_view::npos) name.remove_prefix(space + 1);  // return type
  if (auto scope = name.rfind("::"); scope != std::string_view::npos) name.remove_prefix(scope + 2);
  return std::string(name);
}

}  // namespace ostrel
