#pragma once
// Composite text formats, locale-free: "{0}", "{0:00}", "{0:F2}s", "{1:N0}", "{0,-8}", with "{{" and "}}" for
// braces. A value's format is standard (a letter and an optional count: D, E, F, G, N, P, R, X) or custom
// ("0.##", "00", "#,##0", "0%", sections "pos;neg;zero", 'quoted' literals).
//
// Numbers: doubles carry 15 significant digits and floats 7 before a format rounds them (so 2.675f prints
// "2.68" under "F2"); rounding of those digits is half away from zero. Plain (and "G") printing gives doubles
// their shortest exact form and floats 7 digits ("66.66667"), with exponents from 1E+15 (floats 1E+07) and
// below 1E-05. A value that rounds to zero prints without a minus sign. Integers format exactly.
// A malformed composite (bad index, unclosed brace) throws FormatError.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The separators numbers print with. The default is the invariant one ("." and ",").
struct NumberCulture {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string percentSymbol = "%";
};

/// A calendar date and time (no zone; the game keeps UTC).
struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  static DateTime FromUnixMs(int64_t unixMs);
  int64_t ToUnixMs() const;
  int DayOfWeek() const;  ///< 0 Sunday .. 6 Saturday.
};

/// One value of a composite format.
class TextArg {
 public:
  enum class Kind { Int, UInt, Double, Float, Text, Date };
  template <class I>
    requires(std::is_integral_v<I> && std::is_signed_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  TextArg(I v) : kind(Kind::Int), i(v) {}
  template <class U>
    requires(std::is_integral_v<U> && std::is_unsigned_v<U> && !std::is_same_v<U, bool>)
  TextArg(U v) : kind(Kind::UInt), u(v) {}
  TextArg(double v) : kind(Kind::Double), d(v) {}
  TextArg(float v) : kind(Kind::Float), d(v) {}
  TextArg(bool v) : kind(Kind::Text), text(v ? "True" : "False") {}
  TextArg(char v) : kind(Kind::Text), text(1, v) {}
  TextArg(const char* v) : kind(Kind::Text), text(v ? v : "") {}
  TextArg(std::string_view v) : kind(Kind::Text), text(v) {}
  TextArg(const std::string& v) : kind(Kind::Text), text(v) {}
  TextArg(const DateTime& v) : kind(Kind::Date), date(v) {}

  Kind kind;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  std::string text;
  DateTime date;
};

class TextFormat {
 public:
  /// Fills a composite format: TextFormat::Format("{0:0}m", 12.6f) gives "13m".
  template <class... A>
  static std::string Format(std::string_view composite, const A&... args) {
    const TextArg list[] = {TextArg(args)..., TextArg(0)};  // the extra one keeps the array non-empty
    return FormatComposite(composite, std::span<const TextArg>(list, sizeof...(A)));
  }
  static std::string FormatComposite(std::string_view composite, std::span<const TextArg> args,
                                     const NumberCulture& culture = {});
  /// One value with one format ("F2", "0.##", "yyyy-MM-dd"); an empty format is the plain form.
  static std::string FormatValue(const TextArg& value, std::string_view format, const NumberCulture& culture = {});
  /// A date with a custom pattern: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s fff ff f tt, 'quoted'.
  static std::string FormatDate(const DateTime& date, std::string_view pattern);

  /// Locale-free number parsing: optional white space around, a sign, digits with one '.', an exponent. No group
  /// separators ("1,5" is refused), no hexadecimal, no words. False leaves `out` unchanged.
  static bool ParseDouble(std::string_view text, double& out);
  static bool ParseFloat(std::string_view text, float& out);
  /// White space, a sign and decimal digits; false on anything else or on overflow.
  static bool ParseInt(std::string_view text, int64_t& out);
};

}  // namespace engine
