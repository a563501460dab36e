#pragma once
// A number as decimal digits, for exact rounding and printing: value = 0.d1d2d3... x 10^point, with no leading or
// trailing zero digits (zero has no digits). The text formatter's only number representation.

#include <cstdint>
#include <string>

namespace engine {

struct DecimalDigits {
  std::string digits;
  int point = 0;
  bool negative = false;

  /// `significant` digits of the exact binary value (correctly rounded); 0 gives the shortest text that reads
  /// back as the same double (or float, when `isFloat`).
  static DecimalDigits FromDouble(double value, int significant, bool isFloat = false);
  static DecimalDigits FromInt(int64_t value);
  static DecimalDigits FromUInt(uint64_t value);

  bool IsZero() const { return digits.empty(); }
  /// Rounds to `decimals` digits after the point, half away from zero.
  void RoundToDecimals(int decimals);
  void RoundToSignificant(int count);
  /// The digits before the point ("" for a value below 1).
  std::string IntegerDigits() const;
  /// The first `count` digits after the point, zero-padded.
  std::string FractionDigits(int count) const;
  /// How many digits follow the point.
  int FractionLength() const;

 private:
  void KeepDigits(int keep);
  void Trim();
};

}  // namespace engine
