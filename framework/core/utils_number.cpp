/*
 * Converts between doubles and compact texts such as "1.23M", and does arithmetic directly on
 * those texts. Formatting picks a power of 1000, divides by it, rounds half to even, trims zeros
 * and appends the unit; parsing splits the text at its first letter and multiplies back. Units run
 * "", K, M, B, T and then a, b, ... z, aa, ab, so both directions must agree on the same
 * numbering. The only shared state is the decimal separator, which the one-argument Format alone
 * applies.
 */
#include "framework/core/utils_number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/static_state.h"

namespace ostrel {

namespace {
// The comparison is signed, so all negative numbers also fall below it and print without a unit,
// whatever their size.
constexpr double minValueFormat = 999;  // values below it print without a unit
const char* const units[] = {"", "K", "M", "B", "T"};
// Must equal the length of units: UnitText indexes the array below this bound, and
// ParseExtendedUnit adds it so that "a" means 1000^5.
constexpr int kNamedUnits = 5;

/// The decimal mark of the running application's culture: "." unless the application sets another.
std::string& CultureDecimalSeparator() {
  static std::string separator = ".";
  // The initializer runs on the first call only, so one reset hook is registered however often the
  // separator is read.
  static bool registered = [] {
    engine::StaticState::OnReset([] { separator = "."; });
    return true;
  }();
  (void)registered;
  return separator;
}

/// The general numeric form of a whole double: plain digits, exponent form from 10^15 ("-1E+15").
std::string GeneralWhole(double w) {
  if (w == 0) return "0";  // never "-0"
  if (std::abs(w) < 1e15) return fmt::format("{:.0f}", w);
  // Fifteen significant digits, whose trailing zeros are then cut: -1e15 goes from
  // "-1.00000000000000E+15" to "-1E+15".
  std::string s = fmt::format("{:.14E}", w);  // d.ddddddddddddddE+XX
  auto e = s.find('E');
  std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  char sign = exponent[0];
  std::string digits = exponent.substr(1);
  while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
  return mantissa + "E" + sign + digits;
}

/// At most `decimals` decimals, trailing zeros and a trailing point removed.
std::string TrimmedFixed(double q, int decimals) {
  std::string s = fmt::format("{:.{}f}", q, decimals);
  // Without a point the zeros are significant: "100" must not shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative such as "-0.00" has been trimmed to "-0" by now.
  if (s == "-0") s = "0";
  return s;
}

std::string GroupWithDots(const std::string& digits) {
  std::string sign, body = digits;
  // The sign is set aside so that it is not counted as a digit; otherwise -123456 would become
  // "-.123.456".
  if (!body.empty() && body[0] == '-') {
    sign = "-";
    body.erase(0, 1);
  }
  std::string out;
  int count = 0;
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    // Digits are taken from the right, and a dot goes in only when another digit follows a full
    // group: 123456 gives "123.456", with no leading dot.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), '.');
    out.insert(out.begin(), *it);
    ++count;
  }
  return sign + out;
}

void CheckDecimals(int decimals) {
  if (decimals < 0 || decimals > 15) throw std::invalid_argument("decimal digits must lie in 0..15");
}

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsLetter(unsigned char c) {
  // Bytes from 0x80 up, as in UTF-8 multi-byte characters, count as letters, so they start the
  // unit rather than belong to the number.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

/// Locale-free: sign, digits, a decimal point and an exponent; no group separators.
bool ParseDouble(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b])) ++b;
  while (e > b && IsWhite(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (s.empty()) return false;
  // from_chars accepts a leading minus but no plus, so the plus is removed by hand.
  if (s[0] == '+') {  // one sign at most: "+-5" does not parse
    s.remove_prefix(1);
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  }
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be consumed, which makes "1,5" fail instead of reading as 1.
  return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

double UtilsNumber::RoundHalfEven(double v) {
  // Whole part and remainder are split so that an exact half can be recognised: 2.5 gives 2, 3.5
  // gives 4 and -2.5 gives -2. Other values go to the nearest whole number.
  double w = std::trunc(v);
  double f = v - w;
  if (v >= 0) {
    if (f == 0.5) return std::fmod(w, 2.0) == 0 ? w : w + 1;
    return std::floor(v + 0.5);
  }
  if (f == -0.5) return std::fmod(w, 2.0) == 0 ? w : w - 1;
  return std::ceil(v - 0.5);
}

double UtilsNumber::RoundDecimals(double v, int decimals) {
  CheckDecimals(decimals);
  // Doubles this large have no fractional part left (they lie above 2^53), so there is nothing to
  // round.
  if (std::abs(v) >= 1e16) return v;
  double scale = std::pow(10.0, decimals);
  return RoundHalfEven(v * scale) / scale;
}

std::string UtilsNumber::ToUnitString(int index) {
  std::string out;
  while (true) {
    // Letters are produced from the last to the first. There is no letter for zero, hence the q -
    // 1 below: 27 gives "b", then index 0 gives "a", so "ab". The index must not be negative.
    int q = index / 26;
    out.insert(out.begin(), static_cast<char>('a' + (index - 26 * q)));
    if (index <= 25) break;
    index = q - 1;
  }
  return out;
}

int UtilsNumber::FromUnitString(std::string_view unit) {
  // Past a few letters the unit is far beyond any double (1000^k overflows from k = 103); counting on would
  // overflow the int, so it stops at a bound that still reads as infinitely large.
  constexpr int kBeyondAnyDouble = 1 << 20;
  int r = 0;
  for (char c : unit) {
    // A unit with a character outside a..z counts as index 0, the same as "a".
    if (c < 'a' || c > 'z') return 0;
    r = std::min(26 * r + (c - 'a' + 1), kBeyondAnyDouble);
  }
  // The inverse of ToUnitString: "ab" accumulates 1, then 26 + 2 = 28, and returns 27. An empty
  // unit gives -1.
  return r - 1;
}

double UtilsNumber::ParseExtendedUnit(std::string_view unitPart) {
  return std::pow(1000.0, FromUnitString(unitPart) + kNamedUnits);
}

std::string UtilsNumber::UnitText(int k) {
  return k < kNamedUnits ? units[k] : ToUnitString(k - kNamedUnits);
}

int UtilsNumber::UnitIndex(double value) {
  // Keeps zero and negative values away from the logarithm.
  if (value < 1000) return 0;
  return static_cast<int>(std::floor(std::log(value) / std::log(1000.0)));
}

std::string UtilsNumber::Format(double value) {
  if (!std::isfinite(value)) return value > 0 ? "Infinity" : value < 0 ? "-Infinity" : "NaN";
  if (value < minValueFormat) return GeneralWhole(RoundHalfEven(value));
  int k = UnitIndex(value);
  // 1234567 has k = 2; 1.234567 rounds to 1.23 and prints "1.23M".
  double q = RoundDecimals(value / std::pow(1000.0, k), 2);
  std::string number = TrimmedFixed(q, 2);
  // Replaced before the unit is appended; the separator may be longer than one character.
  if (auto point = number.find('.'); point != std::string::npos) number.replace(point, 1, CultureDecimalSeparator());
  return number + UnitText(k);
}

void UtilsNumber::SetCultureDecimalSeparator(std::string separator) {
  CultureDecimalSeparator() = std::move(separator);
}

std::string UtilsNumber::Format(double value, int decimalDigits) {
  if (!std::isfinite(value)) return Format(value);
  if (value < minValueFormat) return GeneralWhole(RoundHalfEven(value));
  // Checked only here, so a value below 999 or a non-finite one accepts any digit count, unlike in
  // FormatVN, which checks first.
  CheckDecimals(decimalDigits);
  int k = UnitIndex(value);
  double q = RoundDecimals(value / std::pow(1000.0, k), decimalDigits);
  return TrimmedFixed(q, decimalDigits) + UnitText(k);
}

std::string UtilsNumber::FormatVN(double value, int decimalDigits) {
  CheckDecimals(decimalDigits);
  if (!std::isfinite(value)) return Format(value);
  // Small values keep their decimals here, where Format rounds them to whole numbers: 12.345 with
  // one digit prints "12.3".
  if (value < minValueFormat) return TrimmedFixed(RoundDecimals(value, decimalDigits), decimalDigits);
  int k = UnitIndex(value);
  double q = RoundDecimals(value / std::pow(1000.0, k), decimalDigits);
  return TrimmedFixed(q, decimalDigits) + UnitText(k);
}

std::string UtilsNumber::FormatVN_CompactRounded(double value, int decimalDigits) {
  if (!std::isfinite(value)) return Format(value);
  // Below 999 the decimals are neither used nor checked; adding 0 turns a rounded -0 into 0.
  if (value < minValueFormat) return GroupWithDots(fmt::format("{:.0f}", RoundHalfEven(value) + 0.0));
  return FormatVN(value, decimalDigits);
}

std::string UtilsNumber::FormatPriceVN(int value) {
  return GroupWithDots(std::to_string(value));
}

double UtilsNumber::ParseCompactNumber(std::string_view val) {
  size_t b = 0, e = val.size();
  while (b < e && IsWhite(val[b])) ++b;
  while (e > b && IsWhite(val[e - 1])) --e;
  val = val.substr(b, e - b);
  if (val.empty()) return 0;
  size_t letter = 0;
  while (letter < val.size() && !IsLetter(static_cast<unsigned char>(val[letter]))) ++letter;
  double number = 0;
  // Text without a letter is a plain number. Here and below, what cannot be parsed yields 0 rather
  // than an exception.
  if (letter == val.size()) return ParseDouble(val, number) ? number : 0;
  // ParseDouble trims its input, so a space before the unit is allowed: "1.5 K" gives 1500.
  if (!ParseDouble(val.substr(0, letter), number)) return 0;
  std::string_view unit = val.substr(letter);
  double multiplier;
  // The named units match in upper case only; anything else is lowered and read as letters, so "K"
  // is 10^3 while "k" is 1000^15.
  if (unit == "K") {
    multiplier = 1e3;
  } else if (unit == "M") {
    multiplier = 1e6;
  } else if (unit == "B") {
    multiplier = 1e9;
  } else if (unit == "T") {
    multiplier = 1e12;
  } else {
    std::string lower(unit);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    multiplier = ParseExtendedUnit(lower);
  }
  return number * multiplier;
}

std::string CompactNumberMath::Add(std::string_view a, std::string_view b) {
  // The result is formatted to two decimals, so small amounts can vanish: "1.23M" plus "1K" is
  // 1231000 and prints "1.23M" again.
  return UtilsNumber::Format(UtilsNumber::ParseCompactNumber(a) + UtilsNumber::ParseCompactNumber(b));
}
std::string CompactNumberMath::Subtract(std::string_view a, std::string_view b) {
  // The difference is floored at 0, so "1K" minus "2K" gives "0".
  return UtilsNumber::Format(std::max(UtilsNumber::ParseCompactNumber(a) - UtilsNumber::ParseCompactNumber(b), 0.0));
}
std::string CompactNumberMath::Multiply(std::string_view a, float multiplier) {
  return UtilsNumber::Format(UtilsNumber::ParseCompactNumber(a) * multiplier);
}
std::string CompactNumberMath::Divide(std::string_view a, float divisor) {
  // A zero divisor yields "0" instead of an infinity.
  if (divisor == 0) return UtilsNumber::Format(0.0);
  return UtilsNumber::Format(UtilsNumber::ParseCompactNumber(a) / divisor);
}
bool CompactNumberMath::GreaterThan(std::string_view a, std::string_view b) {
  // Compares the values and not the texts, so "1000K" is not greater than "1M".
  return UtilsNumber::ParseCompactNumber(a) > UtilsNumber::ParseCompactNumber(b);
}

}  // namespace ostrel
