/*
 * Pins the exact text that TextFormat makes from composite formats, bare numbers, cultures and
 * dates, and which strings its parsers accept. The two formatting tables do their work while the
 * array is being built, so an exception in one row ends that test before any row is compared. The
 * parsing table keeps only inputs and calls the parser inside its loop. Expected strings are
 * compared character by character, so a change in rounding, padding or exponent width shows up
 * here.
 */
#include "engine/core/text_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(TextFormat, CompositeFormats) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // The doubled braces in the "{{{0}}}" row are escapes, leaving {0} in the middle and giving
  // "{1}". A comma after the last digit place divides by a thousand, so 12345 becomes 12.345 and
  // prints as 12, while % multiplies by a hundred. Semicolons separate the positive, negative and
  // zero forms, and the negative form supplies its own sign marks. In {0,5} the width pads on the
  // left, and a negative width pads on the right.
  const Case cases[] = {
      {TextFormat::Format("{0}", 5), "5"},
      {TextFormat::Format("{0:00}", 5), "05"},
      {TextFormat::Format("{0:00}", -5), "-05"},
      {TextFormat::Format("{0:00}:{1:00}", 120, 30), "120:30"},
      {TextFormat::Format("{0:0}m", 12.6f), "13m"},
      {TextFormat::Format("{0:F2}s", 3.14159f), "3.14s"},
      {TextFormat::Format("{0:F2}", 2.675f), "2.68"},  // seven digits first: 2.675000, then half away from zero
      {TextFormat::Format("{1:N0}", 0, 1234567), "1,234,567"},
      {TextFormat::Format("{0:N2}", -1234.5), "-1,234.50"},
      {TextFormat::Format("{0:0.##}{1}", 1.5, "K"), "1.5K"},
      {TextFormat::Format("{0:0.##}", 3.0), "3"},
      {TextFormat::Format("{0:0.##}", 2.345), "2.35"},
      {TextFormat::Format("{0:0.00}", 2.5), "2.50"},
      {TextFormat::Format("{0:0}", 2.5), "3"},
      {TextFormat::Format("{0:0}", -0.4), "0"},  // no "-0"
      {TextFormat::Format("{0:#.##}", 0.5), ".5"},
      {TextFormat::Format("{0:#,##0}", 1234.5), "1,235"},
      {TextFormat::Format("{0:0%}", 0.25), "25%"},
      {TextFormat::Format("{0:0,}K", 12345), "12K"},
      {TextFormat::Format("{0:0;(0);zero}", -5), "(5)"},
      {TextFormat::Format("{0:0;(0);zero}", 0), "zero"},
      {TextFormat::Format("{0:'#'0}", 7), "#7"},
      {TextFormat::Format("{0:P1}", 0.125), "12.5 %"},
      {TextFormat::Format("{0:D3}", 7), "007"},
      {TextFormat::Format("{0:X}", 255), "FF"},
      {TextFormat::Format("{0:E2}", 12345.0), "1.23E+004"},
      {TextFormat::Format("{0,5}|{1,-3}|", 12, 1), "   12|1  |"},
      {TextFormat::Format("{{{0}}}", 1), "{1}"},
      {TextFormat::Format("{0}d {1}h {2}m {3}s", 1, 1, 1, 1), "1d 1h 1m 1s"},
      {TextFormat::Format("{0} {1}", true, "text"), "True text"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormat, GeneralFormOfFloatsAndDoubles) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // The switch to an exponent depends on the type. The float 1234567 has seven digits and stays
  // plain while 1e7f has eight and does not; for doubles 1e14 is still plain and -1e15 is not. On
  // the small side 0.0001 is plain and 0.00001 becomes 1E-05. G3 lowers the limit to three digits,
  // so 1234 turns into 1.23E+03.
  const Case cases[] = {
      {TextFormat::Format("{0}", 66.666672f), "66.66667"},     // floats: 7 significant digits
      {TextFormat::Format("{0}", 200.0f / 3.0f), "66.66666"},  // the float nearest 66.666667 is 66.6666641
      {TextFormat::Format("{0}", 3.0f), "3"},
      {TextFormat::Format("{0}", 0.1f), "0.1"},
      {TextFormat::Format("{0}", 1e7f), "1E+07"},
      {TextFormat::Format("{0}", 1234567.0f), "1234567"},
      {TextFormat::Format("{0}", -1e15), "-1E+15"},
      {TextFormat::Format("{0}", 1e14), "100000000000000"},
      {TextFormat::Format("{0}", 0.1 + 0.2), "0.30000000000000004"},  // doubles: shortest exact form
      {TextFormat::Format("{0}", 0.0001), "0.0001"},
      {TextFormat::Format("{0}", 0.00001), "1E-05"},
      {TextFormat::Format("{0}", 1.5e300), "1.5E+300"},
      {TextFormat::Format("{0}", -0.0), "0"},
      {TextFormat::Format("{0:G3}", 1234.0), "1.23E+03"},
      {TextFormat::Format("{0}", std::nan("")), "NaN"},
      {TextFormat::Format("{0:F2}", -INFINITY), "-Infinity"},
      {TextFormat::Format("{0}", INT64_MIN), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormat, CultureSeparators) {
  // N0 prints no decimals, so only the group separator, the second entry, can show in the results
  // for this culture.
  NumberCulture dots{".", ".", "%"};
  TextArg v(-1234.0);
  EXPECT_EQ(TextFormat::FormatValue(v, "N0", dots), "-1.234");
  EXPECT_EQ(TextFormat::FormatValue(TextArg(1234567), "N0", dots), "1.234.567");
  NumberCulture comma{",", " ", "%"};
  // The decimal mark comes from the first entry of the culture.
  EXPECT_EQ(TextFormat::FormatValue(TextArg(1.5), "0.##", comma), "1,5");
}

TEST(TextFormat, MalformedCompositesThrow) {
  // One argument has only index 0. The opposite case, an argument that no placeholder uses, is
  // accepted in the composite table above.
  EXPECT_THROW(TextFormat::Format("{1}", 1), FormatError);
  EXPECT_THROW(TextFormat::Format("{0", 1), FormatError);
  EXPECT_THROW(TextFormat::Format("a}b", 1), FormatError);
  EXPECT_THROW(TextFormat::Format("{x}", 1), FormatError);
  // D is for integers only, so a double is refused instead of being rounded.
  EXPECT_THROW(TextFormat::Format("{0:D2}", 1.5), FormatError);
}

TEST(TextFormat, LocaleFreeParsing) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Blanks may surround a number but not split it, and a comma is refused whatever the locale. The
  // last row is a digit from another script.
  const Case cases[] = {
      {"1.5", true, 1.5}, {" -2.5e3 ", true, -2500}, {".5", true, 0.5},   {"+7", true, 7},
      {"3.", true, 3},    {"1,5", false, 0},         {"1.2.3", false, 0}, {"", false, 0},
      {"  ", false, 0},   {"inf", false, 0},         {"nan", false, 0},   {"0x10", false, 0},
      {"1e", false, 0},   {"--1", false, 0},         {"1 2", false, 0},   {"١", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so finding it afterwards proves that a failed parse leaves the output
    // alone.
    double value = -99;
    EXPECT_EQ(TextFormat::ParseDouble(c.text, value), c.ok) << c.text;
    if (c.ok)
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    else
      EXPECT_EQ(value, -99) << c.text;
  }
  int64_t i = 0;
  EXPECT_TRUE(TextFormat::ParseInt(" -42 ", i));
  EXPECT_EQ(i, -42);
  EXPECT_FALSE(TextFormat::ParseInt("4.2", i));
  // Twenty nines exceed the 64-bit maximum of about 9.2e18; the parser must report failure, not
  // wrap or clamp.
  EXPECT_FALSE(TextFormat::ParseInt("99999999999999999999", i));
  EXPECT_FALSE(TextFormat::ParseInt("+-1", i));
}

TEST(TextFormat, Dates) {
  DateTime t = DateTime::FromUnixMs(1709622489123);  // 2024-03-05 07:08:09.123 UTC, a Tuesday
  EXPECT_EQ(TextFormat::FormatDate(t, "yyyy-MM-dd HH:mm:ss"), "2024-03-05 07:08:09");
  // Case matters: MMM is the month and mm the minutes. Quoted text is copied as it stands.
  EXPECT_EQ(TextFormat::FormatDate(t, "ddd d MMM yy, h:mm tt 'at' fff"), "Tue 5 Mar 24, 7:08 AM at 123");
  EXPECT_EQ(TextFormat::FormatDate(t, "dddd, MMMM"), "Tuesday, March");
  EXPECT_EQ(TextFormat::Format("{0:yyyy/MM/dd}", t), "2024/03/05");
  EXPECT_EQ(t.ToUnixMs(), 1709622489123);
  // One millisecond before the epoch belongs to 1969, so the conversion has to round down; cutting
  // towards zero would give 1970.
  EXPECT_EQ(DateTime::FromUnixMs(-1).year, 1969);
  // The added millisecond carries through every field and over the leap day into March.
  DateTime leap = DateTime::FromUnixMs(DateTime{2024, 2, 29, 23, 59, 59, 999}.ToUnixMs() + 1);
  EXPECT_EQ(TextFormat::FormatDate(leap, "yyyy-MM-dd HH:mm"), "2024-03-01 00:00");
}

}  // namespace
}  // namespace engine
