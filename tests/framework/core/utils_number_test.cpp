/*
 * Pins how UtilsNumber turns numbers into short texts with a unit and reads such texts back, and
 * how CompactNumberMath calculates on the texts themselves. The unit grows by a factor of 1000 per
 * step: K, M, B, T, then a to z, then aa and on. Format, FormatVN and FormatVN_CompactRounded
 * differ in rounding, grouping and the decimal mark. That mark is a static setting shared by all
 * callers, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "framework/core/utils_number.h"

namespace ostrel::test {

// Below 999 the value becomes a whole number with ties to even (2.5 is 2, 3.5 is 4); from 999 on
// it keeps up to two decimals without trailing zeros. The unit is chosen before rounding, hence
// 999999 is 1000K and not 1M. 9995 gives 9.99K because the double nearest to 9.995 lies just below
// the tie. DBL_MAX is 179.77 * 1000^102, and unit 102 is ct. Finite negative numbers get no unit.
TEST(UtilsNumberTest, FormatWorkedExamples) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {2.5, "2"},
      {3.5, "4"},
      {998.5, "998"},
      {998.6, "999"},
      {999, "999"},
      {999.25, "999.25"},
      {999.995, "1000"},
      {1000, "1K"},
      {1234, "1.23K"},
      {1235, "1.24K"},
      {1500, "1.5K"},
      {-5, "-5"},
      {-1234.5, "-1234"},
      {9995, "9.99K"},
      {9999, "10K"},
      {999994, "999.99K"},
      {999999, "1000K"},
      {1e6, "1M"},
      {1234567, "1.23M"},
      {123456789, "123.46M"},
      {999999999, "1000M"},
      {1e12, "1T"},
      {1e15, "1a"},
      {1.5e15, "1.5a"},
      {1e18, "1b"},
      {1e90, "1z"},
      {1e93, "1aa"},
      {DBL_MAX, "179.77ct"},
      {-1e15, "-1E+15"},
      {-0.4, "0"},
      {-0.0, "0"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
      {NAN, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilsNumber::Format(c.value), c.text) << c.value;
  EXPECT_EQ(UtilsNumber::Format(-0.4, 2), "0");
  EXPECT_EQ(UtilsNumber::Format(1234.5, 1), "1.2K");
  EXPECT_EQ(UtilsNumber::Format(5.5, 16), "6");  // below 999 the decimals are not used
}

TEST(UtilsNumberTest, OnlyTheStandardPrinterFromAThousandWritesTheCulturesDecimalMark) {
  UtilsNumber::SetCultureDecimalSeparator(",");
  EXPECT_EQ(UtilsNumber::Format(1500.0), "1,5K");
  EXPECT_EQ(UtilsNumber::Format(1000.0), "1K");
  EXPECT_EQ(UtilsNumber::Format(999.25), "999,25");  // the unit branch starts at 999
  // The overload with a decimals argument keeps the point whatever the separator is.
  EXPECT_EQ(UtilsNumber::Format(1500.0, 2), "1.5K");
  EXPECT_EQ(UtilsNumber::FormatVN(1500, 2), "1.5K");
  EXPECT_EQ(UtilsNumber::FormatVN(1.5, 2), "1.5");
  // The parser accepts only the point, so a text printed with a comma does not survive the round
  // trip and reads as 0.
  EXPECT_EQ(UtilsNumber::ParseCompactNumber(UtilsNumber::Format(1500.0)), 0);
  // Restored because the setting would otherwise leak into later tests of the same process.
  UtilsNumber::SetCultureDecimalSeparator(".");
  EXPECT_EQ(UtilsNumber::Format(1500.0), "1.5K");
}

// Case matters for the four named units: 1K is 1000, while 1k is the letter unit k, 1000^15. Other
// capitals count as letters, so 5A equals 5a. In two letters the first weighs 26: ba is 1000^57.
// Exponents are not read: 1e3 is 1 followed by a unit text with a digit in it, which counts as
// 1000^5.
TEST(UtilsNumberTest, ParseWorkedExamples) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"40", 40},    {"999", 999}, {"1aa", 1e93}, {"1K", 1000},   {"1.5K", 1500}, {"  12.5M ", 12.5e6}, {"1 T", 1e12},
      {"-2B", -2e9}, {"2a", 2e15}, {"3z", 3e90},  {"1ba", 1e171}, {"1k", 1e45},   {"5A", 5e15},         {"K", 0},
      {"abc", 0},    {"1,5K", 0},  {"1K5", 1e15}, {"1e3", 1e15},  {"", 0},        {"   ", 0},           {"1b", 1e18},
      {"1A", 1e15},  {"+5", 5},    {"+-5", 0},    {"-", 0},       {"1.5.2K", 0},
  };
  for (const Case& c : cases) {
    double got = UtilsNumber::ParseCompactNumber(c.text);
    // The tolerance is relative, so a case that expects 0 has to match exactly.
    EXPECT_NEAR(got, c.value, std::abs(c.value) * 1e-12) << '"' << c.text << '"';
  }
  // 1e93 fits a double but exceeds the float range.
  EXPECT_TRUE(std::isinf(UtilsNumber::ParseCompactNumberFloat("1aa")));
  // A unit of many letters (found by fuzzing: it overflowed the unit count) is beyond any double.
  EXPECT_TRUE(std::isinf(UtilsNumber::ParseCompactNumber("5HHHHHHHH")));
  EXPECT_TRUE(std::isinf(UtilsNumber::ParseCompactNumber("1zzzzzzzzzzzzzzzzzzzzzzzz")));
}

TEST(UtilsNumberTest, VnPrinters) {
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(998.4, 2), "998");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(999, 2), "999");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(1500, 2), "1.5K");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(10000, 2), "10K");
  // The compact printer gives 12.34 for 12.345, while FormatVN below gives 2.35 for 2.345: the two
  // do not settle the last digit alike.
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(12345, 2), "12.34K");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(1234567, 2), "1.23M");
  // Negative numbers stay without a unit here too, rounded and grouped with points.
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(-1234.4, 2), "-1.234");
  EXPECT_EQ(UtilsNumber::FormatVN(1.5, 2), "1.5");
  EXPECT_EQ(UtilsNumber::FormatVN(2.345, 2), "2.35");
  EXPECT_EQ(UtilsNumber::FormatVN(12, 2), "12");
  // With no decimals there is no mark to stop at, so the removal of trailing zeros must not eat
  // the zero of 20.
  EXPECT_EQ(UtilsNumber::FormatVN(20000, 0), "20K");
  EXPECT_EQ(UtilsNumber::FormatVN(10000, 0), "10K");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(10000, 0), "10K");
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(-0.4, 2), "0");
  EXPECT_EQ(UtilsNumber::FormatVN(-0.001, 2), "0");
  EXPECT_EQ(UtilsNumber::FormatPriceVN(1234567), "1.234.567");
  EXPECT_THROW(UtilsNumber::Format(5000, 16), std::invalid_argument);
  // FormatVN refuses a bad decimals count even for a small number, whereas the compact printer
  // checks it only when a unit is used.
  EXPECT_THROW(UtilsNumber::FormatVN(5, -1), std::invalid_argument);
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(5, 16), "5");  // only from 999 on
  EXPECT_THROW(UtilsNumber::FormatVN_CompactRounded(5000, 16), std::invalid_argument);
  EXPECT_EQ(UtilsNumber::FormatVN_CompactRounded(20000, 0), "20K");
}

TEST(UtilsNumberTest, UnitIndexIsRightForEveryExactPowerOfAThousand) {
  for (int k = 1; k <= 102; ++k) {
    std::string text = UtilsNumber::Format(std::pow(1000.0, k));
    EXPECT_EQ(text.substr(0, 1), "1") << k << ": " << text;
    // A unit index one too low would print 1000 of the smaller unit, which starts with 1 as well,
    // so the second character must not be a digit.
    EXPECT_FALSE(text.size() > 1 && text[1] >= '0' && text[1] <= '9') << k << ": " << text;
  }
}

// Subtraction stops at 0 and division by 0 answers 0 instead of failing. Comparison goes by value,
// so 1000K and 1M are equal.
TEST(CompactNumberMathTest, Rules) {
  EXPECT_EQ(CompactNumberMath::Add("1K", "500"), "1.5K");
  EXPECT_EQ(CompactNumberMath::Subtract("5", "1K"), "0");
  EXPECT_EQ(CompactNumberMath::Divide("1K", 0), "0");
  EXPECT_EQ(CompactNumberMath::Multiply("2K", 1.5f), "3K");
  EXPECT_FALSE(CompactNumberMath::GreaterThan("1000K", "1M"));
}

}  // namespace ostrel::test
