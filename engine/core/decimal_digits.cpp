/*
 * Turns numbers into decimal digits, rounds them and hands out the parts for printing. The From
 * functions fill `digits` and `point`, and both roundings go through KeepDigits. Trim runs after
 * each change, so the other methods can rely on digits without outer zeros.
 */
#include "engine/core/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

DecimalDigits DecimalDigits::FromDouble(double value, int significant, bool isFloat) {
  DecimalDigits out;
  out.negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // Infinities and NaN leave here with no digits, just as zero does, so a caller has to tell them
  // apart beforehand.
  if (magnitude == 0 || !std::isfinite(magnitude)) return out;
  char buffer[128];
  std::to_chars_result result;
  if (significant <= 0) {
    // Narrowing to float first matters: 0.1f gives the single digit 1, where its value as a double
    // needs many more.
    result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                                     std::chars_format::scientific)
                     : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  } else {
    // The precision counts digits after the point, hence one less. The cap of 100 keeps the text
    // within the buffer.
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                           std::min(significant, 100) - 1);
  }
  // "d.ddde+XX": the digits, then the exponent of the first one.
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') out.digits.push_back(c);
  // Scientific form has one digit before the point, so `point` is the exponent plus one: 1234.5
  // prints as 1.2345e+03 and gives digits 12345, point 4.
  out.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  out.Trim();
  return out;
}

DecimalDigits DecimalDigits::FromUInt(uint64_t value) {
  DecimalDigits out;
  out.digits = std::to_string(value);
  out.point = static_cast<int>(out.digits.size());
  out.Trim();
  return out;
}

DecimalDigits DecimalDigits::FromInt(int64_t value) {
  // The magnitude of the most negative value does not fit in int64; go through uint64.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  DecimalDigits out = FromUInt(magnitude);
  out.negative = value < 0;
  return out;
}

void DecimalDigits::Trim() {
  size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    digits.clear();
    point = 0;
    return;
  }
  digits.erase(0, lead);
  point -= static_cast<int>(lead);
  // Trailing zeros go without moving `point`: 1200 becomes digits 12, point 4.
  digits.erase(digits.find_last_not_of('0') + 1);
}

void DecimalDigits::KeepDigits(int keep) {
  if (digits.empty() || keep >= static_cast<int>(digits.size())) return;
  // Even the first digit lies beyond the rounding place: 0.04 to 0 decimals asks for -1 digits and
  // becomes zero.
  if (keep < 0) {
    digits.clear();
    point = 0;
    return;
  }
  const bool up = digits[static_cast<size_t>(keep)] >= '5';
  digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<size_t>(i)];
    } else {
      // The carry ran past the first digit. 9.96 to 1 decimal keeps 99, turns to 00, then 100 with
      // point 2, which is 10. With `keep` 0, 0.6 becomes 1 the same way.
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  Trim();
}

int DecimalDigits::FractionLength() const {
  const int after = static_cast<int>(digits.size()) - point;
  return after > 0 ? after : 0;
}

void DecimalDigits::RoundToDecimals(int decimals) {
  KeepDigits(point + decimals);
}

void DecimalDigits::RoundToSignificant(int count) {
  KeepDigits(std::max(count, 1));
}

std::string DecimalDigits::IntegerDigits() const {
  if (point <= 0 || digits.empty()) return {};
  std::string out = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(point)));
  out.append(static_cast<size_t>(point) - out.size(), '0');
  return out;
}

std::string DecimalDigits::FractionDigits(int count) const {
  std::string out;
  out.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    // Negative for zeros right after the point: 0.05 has digit 5 and point -1, so two places give
    // 05.
    int index = point + k;  // digit index of the k-th place after the point
    out.push_back(index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0');
  }
  return out;
}

}  // namespace engine
