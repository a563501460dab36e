/*
 * Expands composite format texts with numeric arguments. FormatComposite walks the text once from
 * left to right, copying plain characters as it goes. Each placeholder's value and spec go to
 * FormatOne, which returns the digits to append.
 */
#include "game/climbing/reward/display_format.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

namespace {
std::string FormatOne(double value, std::string_view spec) {
  if (spec.empty()) return fmt::format("{}", value);
  // Rounded first because fmt takes exact halves to the even digit: 2.5 would read 2, but here it
  // reads 3.
  if (spec == "0") return fmt::format("{:.0f}", std::round(value));
  // A bare "F" means two decimals, so 1.5 reads 1.50.
  if ((spec[0] == 'F' || spec[0] == 'f') && spec.size() <= 3) {
    int decimals = spec.size() == 1 ? 2 : std::atoi(std::string(spec.substr(1)).c_str());
    return fmt::format("{:.{}f}", value, decimals);
  }
  return fmt::format("{}", value);
}
}  // namespace

std::string FormatComposite(std::string_view format, std::initializer_list<double> args) {
  const double* values = args.begin();  // read in place: a label formatted every frame allocates no copy
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += c;
      continue;
    }
    std::string_view field = format.substr(i + 1, close - i - 1);
    size_t colon = field.find(':');
    std::string_view index = field.substr(0, colon);
    std::string_view spec = colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1);
    // A single digit only; anything else becomes 99 so as to fail the range check below.
    size_t n = index.size() == 1 && index[0] >= '0' && index[0] <= '9' ? static_cast<size_t>(index[0] - '0') : 99;
    if (n >= args.size()) {  // not a placeholder of ours: copied as it stands
      out += c;
      continue;
    }
    out += FormatOne(values[n], spec);
    // Resumes after the closing brace: in "{0:F2}s" i becomes 5 and the loop goes on at the "s".
    i = close;
  }
  return out;
}

}  // namespace game
