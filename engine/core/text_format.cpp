/*
 * Formats numbers, dates and composite texts, and parses numbers strictly. FormatComposite copies
 * literal text and hands the value of each {index,alignment:format} item to FormatValue, which
 * returns text as it is, sends dates to FormatDate, and tries numbers as a standard one-letter
 * format before reading the format as a custom picture. Formatted numbers are mostly handled as
 * decimal digits, so scaling moves the point and rounding works on digits. A malformed composite
 * text throws FormatError, while the parsers return false and leave their output untouched.
 */
#include "engine/core/text_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/decimal_digits.h"

namespace engine {

namespace {

constexpr int kDoubleDigits = 15;  // significant digits a double carries into a format
constexpr int kFloatDigits = 7;
constexpr int kMaxPrecision = 99;
constexpr int kDefaultFixedDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsInteger(const TextArg& a) {
  return a.kind == TextArg::Kind::Int || a.kind == TextArg::Kind::UInt;
}

// The value's digits as a format sees them: 15 (double) or 7 (float) significant digits, integers exact.
DecimalDigits Digits(const TextArg& a) {
  switch (a.kind) {
    case TextArg::Kind::Int:
      return DecimalDigits::FromInt(a.i);
    case TextArg::Kind::UInt:
      return DecimalDigits::FromUInt(a.u);
    case TextArg::Kind::Float:
      return DecimalDigits::FromDouble(a.d, kFloatDigits, true);
    default:
      return DecimalDigits::FromDouble(a.d, kDoubleDigits);
  }
}

std::string Group(const std::string& integer, const NumberCulture& c) {
  std::string out;
  const size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    // n - i digits are still to come, so separators are counted from the right: 1234567 becomes
    // 1,234,567. The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += c.groupSeparator;
    out.push_back(integer[i]);
  }
  return out;
}

// Zero has no sign. Fixed asks after rounding, so -0.001 with two decimals prints 0.00 and not
// -0.00.
std::string Sign(const DecimalDigits& d) {
  return d.negative && !d.IsZero() ? "-" : "";
}

std::string Fixed(DecimalDigits d, int decimals, bool grouped, const NumberCulture& c) {
  // Rounding comes first because a carry can reach the integer part: 9.996 with two decimals is
  // 10.00.
  d.RoundToDecimals(decimals);
  std::string integer = d.IntegerDigits();
  // A value below 1 has no integer digits, but the fixed form still shows a 0 before the point.
  if (integer.empty()) integer = "0";
  std::string out = Sign(d) + (grouped ? Group(integer, c) : integer);
  if (decimals > 0) out += c.decimalSeparator + d.FractionDigits(decimals);
  return out;
}

// The sign is written for positive exponents too, and a long exponent is never cut: 7 with three
// digits gives E+007.
std::string Exponent(int e, int minDigits, char letter) {
  std::string digits = std::to_string(std::abs(e));
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return std::string(1, letter) + (e < 0 ? "-" : "+") + digits;
}

// Scientific form d.ddd with an exponent of at least `expDigits` digits; `decimals` < 0 trims trailing zeros.
std::string Scientific(const DecimalDigits& d, int decimals, char letter, int expDigits, const NumberCulture& c) {
  std::string digits = d.IsZero() ? "0" : d.digits;
  // `point` is the number of digits before the decimal point, so the exponent is one less: 1234
  // has point 4 and exponent 3.
  int e = d.IsZero() ? 0 : d.point - 1;
  std::string frac = digits.substr(1);
  // Pads with zeros or cuts, but does not round; the E format therefore rounds to decimals + 1
  // significant digits before it calls this.
  if (decimals >= 0) frac.resize(static_cast<size_t>(decimals), '0');
  std::string out = Sign(d) + digits.substr(0, 1);
  if (!frac.empty()) out += c.decimalSeparator + frac;
  return out + Exponent(e, expDigits, letter);
}

// The general form: fixed for exponents in (-5, threshold), scientific otherwise; no trailing zeros.
std::string General(const DecimalDigits& d, int threshold, char letter, const NumberCulture& c) {
  // Zero has no leading digit to take an exponent from, and negative zero prints without a sign.
  if (d.IsZero()) return "0";
  int e = d.point - 1;
  // With threshold 15, 0.0001 has exponent -4 and stays fixed, while 0.00001 prints as 1E-05. At
  // the upper end, 1E+15 is the first scientific one.
  if (e > -5 && e < threshold) {
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    std::string out = Sign(d) + integer;
    if (d.FractionLength() > 0) out += c.decimalSeparator + d.FractionDigits(d.FractionLength());
    return out;
  }
  return Scientific(d, -1, letter, 2, c);
}

// The form used when no format is given. NaN and the infinities are answered by name before any
// digits are taken; the standard and custom formats send such values here as well.
std::string PlainNumber(const TextArg& a, const NumberCulture& c) {
  switch (a.kind) {
    case TextArg::Kind::Int:
      return std::to_string(a.i);
    case TextArg::Kind::UInt:
      return std::to_string(a.u);
    case TextArg::Kind::Float: {
      if (std::isnan(a.d)) return "NaN";
      if (std::isinf(a.d)) return a.d < 0 ? "-Infinity" : "Infinity";
      return General(DecimalDigits::FromDouble(a.d, kFloatDigits, true), kFloatDigits, 'E', c);
    }
    default:
      if (std::isnan(a.d)) return "NaN";
      if (std::isinf(a.d)) return a.d < 0 ? "-Infinity" : "Infinity";
      return General(DecimalDigits::FromDouble(a.d, 0), kDoubleDigits, 'E', c);
  }
}

// "F2", "N0", "D3", "G", "E4", "P1", "R", "X8"; nullopt-like false when `format` is not a standard one.
bool StandardNumber(const TextArg& a, std::string_view format, const NumberCulture& c, std::string& out) {
  // One letter and at most two digits: "F2" passes, while "0.00" and "F100" return false and are
  // read as custom formats.
  if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  for (char ch : format.substr(1))
    if (!IsDigit(ch)) return false;
  const char letter = format[0];
  const bool hasPrecision = format.size() > 1;
  // Without digits the precision is -1. D and X then pad nothing, and G takes its default form, as
  // it also does for "G0".
  const int precision = hasPrecision ? std::min(std::atoi(std::string(format.substr(1)).c_str()), kMaxPrecision) : -1;
  // Comes before the letter is looked at, so NaN with "D2" prints NaN and does not throw.
  if (!IsInteger(a) && !std::isfinite(a.d)) {
    out = PlainNumber(a, c);
    return true;
  }
  switch (letter) {
    case 'F':
    case 'f':
      out = Fixed(Digits(a), hasPrecision ? precision : kDefaultFixedDecimals, false, c);
      return true;
    case 'N':
    case 'n':
      out = Fixed(Digits(a), hasPrecision ? precision : kDefaultFixedDecimals, true, c);
      return true;
    case 'P':
    case 'p': {
      DecimalDigits d = Digits(a);
      // Multiplies by 100 by moving the point, without binary rounding: 0.1234 becomes 12.34. Zero
      // has no digits to move.
      if (!d.IsZero()) d.point += 2;
      out = Fixed(d, hasPrecision ? precision : kDefaultFixedDecimals, true, c) + " " + c.percentSymbol;
      return true;
    }
    case 'D':
    case 'd': {
      if (!IsInteger(a)) throw FormatError("the D format takes whole numbers only");
      DecimalDigits d = Digits(a);
      std::string digits = d.IsZero() ? "0" : d.IntegerDigits();
      // The precision counts digits without the sign: -42 with "D5" gives -00042.
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      out = Sign(d) + digits;
      return true;
    }
    case 'E':
    case 'e': {
      DecimalDigits d = Digits(a);
      int decimals = hasPrecision ? precision : kDefaultExponentDecimals;
      // One digit stands before the point, hence the + 1: "E2" of 12345 keeps three digits and
      // gives 1.23E+004.
      d.RoundToSignificant(decimals + 1);
      out = Scientific(d, decimals, letter, 3, c);
      return true;
    }
    case 'G':
    case 'g': {
      const char e = letter == 'G' ? 'E' : 'e';
      if (precision <= 0) {
        if (IsInteger(a)) {
          out = PlainNumber(a, c);
        } else {
          bool isFloat = a.kind == TextArg::Kind::Float;
          DecimalDigits d =
              isFloat ? DecimalDigits::FromDouble(a.d, kFloatDigits, true) : DecimalDigits::FromDouble(a.d, 0);
          out = General(d, isFloat ? kFloatDigits : kDoubleDigits, e, c);
        }
        return true;
      }
      DecimalDigits d = Digits(a);
      // The precision is both the number of digits kept and the limit of the fixed form. "G3" of
      // 1234 keeps 123 with exponent 3, which is not below 3, so it prints 1.23E+03.
      d.RoundToSignificant(precision);
      out = General(d, precision, e, c);
      return true;
    }
    case 'R':
    case 'r':
      out = IsInteger(a) ? PlainNumber(a, c)
                         : General(DecimalDigits::FromDouble(a.d, 0, a.kind == TextArg::Kind::Float),
                                   a.kind == TextArg::Kind::Float ? kFloatDigits : kDoubleDigits, 'E', c);
      return true;
    case 'X':
    case 'x': {
      if (!IsInteger(a)) throw FormatError("the X format takes whole numbers only");
      // A negative Int shows its 64-bit two's complement, so -1 gives sixteen f digits.
      uint64_t bits = a.kind == TextArg::Kind::Int ? static_cast<uint64_t>(a.i) : a.u;
      char buffer[32];
      auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      std::string hex(buffer, r.ptr);
      if (letter == 'X') std::transform(hex.begin(), hex.end(), hex.begin(), [](char ch) { return std::toupper(ch); });
      if (static_cast<int>(hex.size()) < precision) hex.insert(0, static_cast<size_t>(precision) - hex.size(), '0');
      out = hex;
      return true;
    }
    // An unknown letter is no error here: FormatValue goes on to CustomNumber, which copies it as
    // literal text.
    default:
      return false;
  }
}

// Splits a custom format into its ';' sections, leaving quoted text alone.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char ch = format[i];
    if (quote) {
      // Only the same mark closes a quote; the other kind inside it is plain text.
      if (ch == quote) quote = 0;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
    } else if (ch == '\\') {
      // Steps over the escaped character, so an escaped ';' does not split.
      ++i;
    } else if (ch == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest after the last ';' is a section too, even when empty, so the caller can rely on
  // sections[0]. The views point into `format`.
  out.push_back(format.substr(start));
  return out;
}

// The placeholders of one custom section.
struct Layout {
  int integerPlaceholders = 0;
  int minInteger = 0;  // placeholders from the first '0' to the point
  int maxFraction = 0;
  int minFraction = 0;  // up to the last '0' after the point
  int scale = 0;        // commas right before the point: each divides by 1000
  // unquoted percent signs: each multiplies by 100
  int percent = 0;
  // a comma stood between two integer placeholders
  bool grouping = false;
};

// The first pass over a section: it only measures. CustomNumber walks the same text again to write
// it, so the two loops must agree on quotes, escapes and what counts as a placeholder.
Layout Analyse(std::string_view section) {
  Layout l;
  bool afterPoint = false;
  bool seenZero = false;
  int pendingCommas = 0;  // commas since the last integer placeholder
  char quote = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    char ch = section[i];
    if (quote) {
      if (ch == quote) quote = 0;
      continue;
    }
    switch (ch) {
      case '\'':
      case '"':
        quote = ch;
        break;
      case '\\':
        ++i;
        break;
      case '%':
        ++l.percent;
        break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          // In "#,##0,.0" the first comma is followed by a placeholder and turns grouping on; the
          // second is still pending at the point and becomes scale 1. So 1234567 prints as
          // 1,234.6.
          l.scale = pendingCommas;
          pendingCommas = 0;
        }
        break;
      case ',':
        if (!afterPoint && l.integerPlaceholders > 0) ++pendingCommas;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          ++l.maxFraction;
          // Moves up with each '0', so a '#' before a later '0' is forced as well: "0.0##" has a
          // minimum of 1, "0.0#0" of 3.
          if (ch == '0') l.minFraction = l.maxFraction;
        } else {
          if (pendingCommas > 0) l.grouping = true;
          pendingCommas = 0;
          ++l.integerPlaceholders;
          if (ch == '0') seenZero = true;
          // Once a '0' was seen, a following '#' counts too: "#0##" shows at least 3 digits.
          if (seenZero) ++l.minInteger;
        }
        break;
      default:
        break;
    }
  }
  // Without a point, the end of the section closes the number: "0,," divides by a million.
  if (!afterPoint) l.scale = pendingCommas;
  return l;
}

// Picks one of the sections (positive, negative, zero), scales and rounds the value for it, and
// then writes the section with digits in place of its placeholders.
std::string CustomNumber(const TextArg& a, std::string_view format, const NumberCulture& c) {
  if (!IsInteger(a) && !std::isfinite(a.d)) return PlainNumber(a, c);
  std::vector<std::string_view> sections = Sections(format);
  DecimalDigits value = Digits(a);
  // Takes a copy of the unrounded value each time, since every section has its own scale and
  // number of decimals.
  auto prepare = [&](std::string_view section, DecimalDigits d) {
    Layout l = Analyse(section);
    if (!d.IsZero()) d.point += 2 * l.percent - 3 * l.scale;
    d.RoundToDecimals(l.maxFraction);
    return std::pair{l, d};
  };
  std::string_view section = sections[0];
  auto [layout, d] = prepare(section, value);
  bool explicitNegative = false;
  // A negative value that the first section rounds to zero stays there: with "0;(0)", -5 gives (5)
  // but -0.2 gives 0. An empty second section counts as absent.
  if (value.negative && !d.IsZero() && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    explicitNegative = true;
    std::tie(layout, d) = prepare(section, value);
  }
  // Tested on the rounded digits, so 0.4 with "0;-0;none" prints none.
  if (d.IsZero() && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
    std::tie(layout, d) = prepare(section, value);
  }
  std::string integer = d.IntegerDigits();
  // With no '0' before the point the integer part may stay empty: "#.##" prints 0.5 as .5.
  if (static_cast<int>(integer.size()) < layout.minInteger)
    integer.insert(0, static_cast<size_t>(layout.minInteger) - integer.size(), '0');
  // Grouping follows the zero padding, so the added zeros are grouped too: 7 with "0,000" gives
  // 0,007.
  if (layout.grouping) integer = Group(integer, c);
  // As many decimals as the rounded value has, but within the section's limits: "0.0##" prints 2
  // as 2.0 and 1.25 as 1.25.
  const int fractionLength = std::max(layout.minFraction, std::min(d.FractionLength(), layout.maxFraction));
  const std::string fraction = d.FractionDigits(fractionLength);

  // The negative section brings its own sign or brackets, so none is added.
  std::string out = explicitNegative ? "" : Sign(d);
  bool afterPoint = false;
  bool integerDone = false;
  int fractionIndex = 0;
  char quote = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    char ch = section[i];
    if (quote) {
      if (ch == quote)
        quote = 0;
      else
        out.push_back(ch);
      continue;
    }
    switch (ch) {
      case '\'':
      case '"':
        quote = ch;
        break;
      case '\\':
        if (i + 1 < section.size()) out.push_back(section[++i]);
        break;
      case '%':
        out += c.percentSymbol;
        break;
      case ',':
        break;
      case '.':
        if (afterPoint) break;
        afterPoint = true;
        if (!integerDone) {  // no integer placeholders: the digits go right before the point
          out += integer;
          integerDone = true;
        }
        // A value without shown decimals gets no separator: "0.##" prints 3 as 3.
        if (fractionLength > 0) out += c.decimalSeparator;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          if (fractionIndex < fractionLength) out.push_back(fraction[static_cast<size_t>(fractionIndex)]);
          ++fractionIndex;
        } else if (!integerDone) {
          out += integer;  // every integer digit at the first placeholder
          integerDone = true;
        }
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// The width counts digits, not the sign: -5 at width 3 gives -005. A longer number is not cut.
std::string Padded(int value, int width) {
  std::string digits = std::to_string(std::abs(value));
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return (value < 0 ? "-" : "") + digits;
}

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Division truncates toward zero, so y - 399 makes it round
  // down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year, from 0: 1 March gives 0, and 1 April gives 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

DateTime DateTime::FromUnixMs(int64_t unixMs) {
  constexpr int64_t kMsPerDay = 86400000;
  int64_t days = unixMs / kMsPerDay;
  int64_t ms = unixMs % kMsPerDay;
  // The remainder is negative before 1970, so a day is borrowed: -1 ms becomes day -1 at
  // 23:59:59.999.
  if (ms < 0) {
    ms += kMsPerDay;
    --days;
  }
  // The reverse of DaysFromCivil: days counted from 1 March of year 0, split into era, year of
  // era, day of year and month.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365; otherwise the last days of an era would spill
  // into a year too many.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // `mp` counts from March: 0 to 9 are March to December, 10 and 11 are January and February.
  // Those two lie in the next calendar year, hence the added 1 in the year.
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

int64_t DateTime::ToUnixMs() const {
  // The time fields are simply added up, so hour 24 means midnight of the next day.
  return DaysFromCivil(year, month, day) * 86400000 + hour * 3600000LL + minute * 60000LL + second * 1000LL +
         millisecond;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, month, day);
  // Sunday is 0. The + 7 lifts the negative remainder of earlier dates: day -1 gives (-1 + 7 + 4)
  // % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

std::string TextFormat::FormatDate(const DateTime& t, std::string_view pattern) {
  // Standard one-letter patterns of the invariant culture.
  if (pattern.size() == 1) {
    // Each listed letter stands for a longer pattern, formatted by a second call. Another letter
    // falls through and is read as a custom pattern: "M" gives the bare month number.
    switch (pattern[0]) {
      case 'd':
        return FormatDate(t, "MM/dd/yyyy");
      case 'D':
        return FormatDate(t, "dddd, dd MMMM yyyy");
      case 't':
        return FormatDate(t, "HH:mm");
      case 'T':
        return FormatDate(t, "HH:mm:ss");
      case 'g':
        return FormatDate(t, "MM/dd/yyyy HH:mm");
      case 'G':
        return FormatDate(t, "MM/dd/yyyy HH:mm:ss");
      case 's':
        // 'T' and 'Z' are no pattern letters below and are copied as they stand; the time is not
        // converted to another zone.
        return FormatDate(t, "yyyy-MM-ddTHH:mm:ss");
      case 'u':
        return FormatDate(t, "yyyy-MM-dd HH:mm:ssZ");
      case 'o':
      case 'O':
        return FormatDate(t, "yyyy-MM-ddTHH:mm:ss.fffffffZ");
      default:
        break;
    }
  }
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char ch = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
    // The length of a run of one letter selects the form: for March, M gives 3, MM 03, MMM Mar and
    // MMMM March.
    const int n = static_cast<int>(run);
    switch (ch) {
      case 'y':
        // For 2005, y gives 5, yy gives 05 and yyyy gives 2005.
        out += n == 2 ? Padded(t.year % 100, 2) : (n == 1 ? std::to_string(t.year % 100) : Padded(t.year, n));
        break;
      case 'M':
        if (n >= 4)
          out += kMonths[static_cast<size_t>(t.month - 1)];
        else if (n == 3)
          out += std::string(kMonths[static_cast<size_t>(t.month - 1)]).substr(0, 3);
        else
          out += Padded(t.month, n);
        break;
      case 'd':
        if (n >= 4)
          out += kDays[static_cast<size_t>(t.DayOfWeek())];
        else if (n == 3)
          out += std::string(kDays[static_cast<size_t>(t.DayOfWeek())]).substr(0, 3);
        else
          out += Padded(t.day, n);
        break;
      case 'H':
        out += Padded(t.hour, std::min(n, 2));
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        out += Padded(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(n, 2));
        break;
      case 'm':
        out += Padded(t.minute, std::min(n, 2));
        break;
      case 's':
        out += Padded(t.second, std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        // Seven decimal places, of which milliseconds fill three. The run cuts and does not round:
        // 45 ms is 0450000, so "ff" gives 04.
        std::string frac = Padded(t.millisecond, 3) + "0000";
        frac.resize(std::min<size_t>(run, 7));
        if (ch == 'F') {
          // When all digits are zeros the search returns npos, and npos + 1 is 0, so the whole
          // text is erased.
          frac.erase(frac.find_last_not_of('0') + 1);
        }
        out += frac;
        break;
      }
      case 't':
        out += std::string(t.hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
        break;
      case '\'':
      case '"': {
        size_t end = pattern.find(ch, i + 1);
        // An unclosed quote runs to the end of the pattern.
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        i = std::min(end + 1, pattern.size());
        continue;
      }
      case '\\':
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        // Moves on by two and not by the run length, so two backslashes in a row give one.
        i += 2;
        continue;
      case '%':
        i += 1;
        continue;  // "%d": a one-letter custom pattern
      default:
        out.append(run, ch);
        break;
    }
    i += run;
  }
  return out;
}

std::string TextFormat::FormatValue(const TextArg& a, std::string_view format, const NumberCulture& c) {
  if (a.kind == TextArg::Kind::Text) return a.text;
  // A date without a format uses the general pattern, MM/dd/yyyy HH:mm:ss.
  if (a.kind == TextArg::Kind::Date) return FormatDate(a.date, format.empty() ? "G" : format);
  if (format.empty()) return PlainNumber(a, c);
  std::string out;
  // The standard reading comes first; only a format it refuses is taken as a custom picture.
  if (StandardNumber(a, format, c, out)) return out;
  return CustomNumber(a, format, c);
}

std::string TextFormat::FormatComposite(std::string_view f, std::span<const TextArg> args, const NumberCulture& c) {
  std::string out;
  out.reserve(f.size() + 16);
  for (size_t i = 0; i < f.size(); ++i) {
    char ch = f[i];
    if (ch == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      throw FormatError(fmt::format("unmatched '}}' in \"{}\"", f));
    }
    if (ch != '{') {
      out.push_back(ch);
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    // The first '}' ends the item, so a format inside it cannot hold a closing brace, even in
    // quotes.
    size_t close = f.find('}', i);
    if (close == std::string_view::npos) throw FormatError(fmt::format("unclosed '{{' in \"{}\"", f));
    std::string_view item = f.substr(i + 1, close - i - 1);
    std::string_view format;
    // The format is split off before the comma is looked for, so the comma in {0:#,##0} is not
    // taken for an alignment.
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      int64_t a = 0;
      if (!ParseInt(item.substr(comma + 1), a)) throw FormatError(fmt::format("bad alignment in \"{}\"", f));
      // Bounds the padding to 1000 and keeps the narrowing to int in range.
      alignment = static_cast<int>(std::clamp<int64_t>(a, -1000, 1000));
      item = item.substr(0, comma);
    }
    item = Trim(item);
    int64_t index = -1;
    // Digits only, because ParseInt alone would also accept a sign: {+0} is refused. An index too
    // large for 64 bits fails in ParseInt.
    if (item.empty() || !std::all_of(item.begin(), item.end(), IsDigit) || !ParseInt(item, index) || index < 0 ||
        index >= static_cast<int64_t>(args.size()))
      throw FormatError(fmt::format("format item {{{}}} has no value in \"{}\"", item, f));
    std::string text = FormatValue(args[static_cast<size_t>(index)], format, c);
    // The width counts bytes, so a multi-byte letter takes more than one. A positive alignment
    // pads on the left: {0,5} with 42 gives three spaces and 42.
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() < width) {
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    out += text;
    // Resumes after the closing brace. The inserted text is not scanned, so braces in a value stay
    // as they are.
    i = close;
  }
  return out;
}

bool TextFormat::ParseDouble(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Validate the whole shape first: digits, at most one point, an optional exponent; nothing else.
  size_t i = 0, mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  // Digits on one side of the point are enough: ".5" and "5." pass, "." does not.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything left over refuses the text. This also keeps out "inf" and "nan", which from_chars
  // would accept.
  if (i != s.size()) return false;
  std::string clean(s);
  if (clean.front() == '.') clean.insert(0, "0");  // from_chars wants a digit first
  double value = 0;
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // A well-formed number outside the range of a double, such as 1e999, fails here.
  if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) return false;
  out = negative ? -value : value;
  return true;
}

bool TextFormat::ParseFloat(std::string_view text, float& out) {
  double value = 0;
  if (!ParseDouble(text, value)) return false;
  out = static_cast<float>(value);
  return true;
}

bool TextFormat::ParseInt(std::string_view text, int64_t& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // A '-' counts only as the first character of the trimmed text. Once a '+' was removed, s begins
  // one further on, so "+-5" is refused.
  if (s.empty() || !(IsDigit(s.front()) || (s.front() == '-' && s.data() == Trim(text).data()))) return false;
  int64_t value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // Both a value beyond 64 bits and trailing text, as in "12a", give false.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = value;
  return true;
}

}  // namespace engine
