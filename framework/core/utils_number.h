#pragma once
// Compact-number texts with 1000-based units: nothing below 999, then K, M, B, T, then lower-case letter
// units from "a" (10^15) on in bijective base 26 ("z" 10^90, "aa" 10^93). Every configured cost, reward,
// energy and factor is such a text ("40", "999", "1aa") held as a double. Only Format(double) from 999 on
// writes the culture's decimal mark, "." unless the application sets another; every other printer and the
// parser always use ".". Infinity and NaN print as "Infinity", "-Infinity" and "NaN".

#include <string>
#include <string_view>

namespace ostrel {

class UtilsNumber {
 public:
  static std::string Format(double value);
  /// The decimal mark Format(double) writes from 999 on ("." until set).
  static void SetCultureDecimalSeparator(std::string separator);
  static std::string Format(float value) { return Format(static_cast<double>(value)); }
  /// decimalDigits in 0..15; throws std::invalid_argument otherwise (from 999 on).
  static std::string Format(double value, int decimalDigits);
  /// Trailing zeros trimmed; below 999 with "." separators.
  static std::string FormatVN(double value, int decimalDigits);
  /// As FormatVN, but below 999 a whole number with "." grouping (the currency counters).
  static std::string FormatVN_CompactRounded(double value, int decimalDigits);
  /// A whole number with "." grouping: 1234567 prints 1.234.567.
  static std::string FormatPriceVN(int value);
  /// Reads a compact text; 0 for anything unreadable.
  static double ParseCompactNumber(std::string_view val);
  static float ParseCompactNumberFloat(std::string_view val) { return static_cast<float>(ParseCompactNumber(val)); }

  /// Whole-number rounding, halves to even, exactly as the printers use it.
  static double RoundHalfEven(double v);
  /// Decimal rounding: unchanged from a magnitude of 10^16; decimals 0..15.
  static double RoundDecimals(double v, int decimals);

 private:
  static std::string ToUnitString(int index);
  static int FromUnitString(std::string_view unit);
  static double ParseExtendedUnit(std::string_view unitPart);
  static std::string UnitText(int k);
  static int UnitIndex(double value);
};

class CompactNumberMath {
 public:
  static std::string Add(std::string_view a, std::string_view b);
  /// Never negative.
  static std::string Subtract(std::string_view a, std::string_view b);
  static std::string Multiply(std::string_view a, float multiplier);
  /// A divisor of exactly 0 gives "0".
  static std::string Divide(std::string_view a, float divisor);
  static bool GreaterThan(std::string_view a, std::string_view b);
};

}  // namespace ostrel
