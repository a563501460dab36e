/*
 * Compares complete output strings of the text helpers: colour tags around a whole text, around
 * character ranges and around keywords, and clock texts from seconds. The helpers are static and
 * need no engine. Of the inputs, the segment list is the one that a call changes.
 */
#include "framework/core/text_utilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ostrel {
namespace {

TEST(TextUtilitiesTest, ColorizeWrapsInAnRgbTag) {
  struct Case {
    std::optional<engine::Color> color;
    const char* expected;
  };
  // A channel becomes a byte by scaling with 255 and rounding: 0.92156863 x 255 = 235, which is
  // EB, and 0.015686275 x 255 = 4, which is 04.
  for (const Case& c : {
           Case{std::nullopt, "<color=#FFFFFF>Big</color>"},                  // no colour is white
           Case{engine::Color(1, 0, 0, 0.2f), "<color=#FF0000>Big</color>"},  // alpha is never written
           Case{engine::Color(2, -1, 0.5f), "<color=#FF0080>Big</color>"},    // clamped; 127.5 rounds to even
           Case{engine::Color(1, 0.92156863f, 0.015686275f), "<color=#FFEB04>Big</color>"},
       })
    EXPECT_EQ(TextUtilities::ColorizeText("Big", c.color), c.expected);
  EXPECT_EQ(TextUtilities::ColorizeText(42, engine::Color(0, 0, 1)), "<color=#0000FF>42</color>");
}

constexpr engine::Color kRed(1, 0, 0);
constexpr engine::Color kBlue(0, 0, 1);

TEST(TextUtilitiesTest, ColorizeSegmentsInAnyOrder) {
  // Given back to front. The space at position 3 belongs to neither segment and is copied without
  // a tag.
  std::vector<ColorSegment> segments = {{4, 2, kBlue}, {0, 3, kRed}};
  EXPECT_EQ(TextUtilities::ColorizeText("abc de", segments), "<color=#FF0000>abc</color> <color=#0000FF>de</color>");
  // Sorting happens in place, so indexes into the list that were taken before the call no longer
  // fit.
  EXPECT_EQ(segments[0].start, 0);  // the caller's list is sorted

  // Positions count characters, not bytes.
  std::vector<ColorSegment> accented = {{2, 1, kRed}};
  // The accented letter takes two bytes in UTF-8, so character 2 is the first l, while byte 2
  // would fall inside that letter.
  EXPECT_EQ(TextUtilities::ColorizeText("h\u00e9llo", accented), "h\u00e9<color=#FF0000>l</color>lo");
  std::vector<ColorSegment> none;
  EXPECT_EQ(TextUtilities::ColorizeText("abc", none), "abc");
  // Start + length may equal the text length, 0 + 3 = 3; one more is out of range.
  std::vector<ColorSegment> toTheEnd = {{0, 3, kRed}};
  EXPECT_EQ(TextUtilities::ColorizeText("abc", toTheEnd), "<color=#FF0000>abc</color>");

  // In a text of 3 characters: an end at 7, a negative start, a start past the end even with
  // length 0, and a negative length.
  for (ColorSegment bad :
       {ColorSegment{2, 5, kRed}, ColorSegment{-1, 1, kRed}, ColorSegment{4, 0, kRed}, ColorSegment{1, -2, kRed}}) {
    std::vector<ColorSegment> list = {bad};
    EXPECT_THROW(TextUtilities::ColorizeText("abc", list), std::out_of_range) << bad.start << " " << bad.length;
  }
}

TEST(TextUtilitiesTest, ColorizeByKeyword) {
  struct Case {
    std::vector<KeywordHighlight> highlights;
    // The limit counts per highlight and not for the whole call; the last check of this test tags
    // one match for each of its two highlights.
    bool onlyFirst;
    const char* expected;
  };
  const char* text = "gold and more gold";
  for (const Case& c : {
           Case{{{"gold", kRed}}, false, "<color=#FF0000>gold</color> and more <color=#FF0000>gold</color>"},
           Case{{{"gold", kRed}}, true, "<color=#FF0000>gold</color> and more gold"},
           Case{{}, false, "gold and more gold"},
           Case{{{"", kRed}, {"and", kBlue}}, false, "gold <color=#0000FF>and</color> more gold"},  // empty skipped
           Case{{{"silver", kRed}}, false, "gold and more gold"},
           Case{{{"Gold", kRed}}, false, "gold and more gold"},  // case-sensitive
       })
    EXPECT_EQ(TextUtilities::ColorizeByKeyword(text, c.highlights, c.onlyFirst), c.expected);
  // Non-overlapping occurrences; later highlights search the tagged text, tags included.
  EXPECT_EQ(TextUtilities::ColorizeByKeyword("aaa", {{"aa", kRed}}, false), "<color=#FF0000>aa</color>a");
  // The first pass gives <color=#FF0000>x</color>. The second finds "color" first in the opening
  // tag and, limited to one match, leaves the closing tag alone. The order of the highlights
  // therefore changes the result.
  EXPECT_EQ(TextUtilities::ColorizeByKeyword("x", {{"x", kRed}, {"color", kBlue}}, true),
            "<<color=#0000FF>color</color>=#FF0000>x</color>");
}

TEST(TextUtilitiesTest, ClockTexts) {
  struct Case {
    float time;
    const char* mmss;
    const char* hhmmss;
  };
  // Fractions are dropped, not rounded: 65.9 is 01:05. Minutes do not wrap in the short form, so
  // 7230 / 60 gives 120, and hours may grow past two digits. For -5 the minutes are floor(-5 / 60)
  // = -1 while the seconds stay -5.
  for (const Case& c : {
           Case{65.9f, "01:05", "00:01:05"},
           Case{0, "00:00", "00:00:00"},
           Case{7230, "120:30", "02:00:30"},
           Case{3725.9f, "62:05", "01:02:05"},
           Case{-5, "-01:-05", "-01:-01:-05"},  // floors of the negative parts; remainders keep the sign
           Case{360000, "6000:00", "100:00:00"},
           Case{std::numeric_limits<float>::quiet_NaN(), "00:00", "00:00:00"},
       }) {
    EXPECT_EQ(TextUtilities::ToClockFormatMMSS(c.time), c.mmss) << c.time;
    EXPECT_EQ(TextUtilities::ToClockFormatHHMMSS(c.time), c.hhmmss) << c.time;
  }
  // The minutes stop at the largest int rather than overflow in the conversion.
  EXPECT_EQ(TextUtilities::ToClockFormatMMSS(std::numeric_limits<float>::infinity()), "2147483647:00");
}

}  // namespace
}  // namespace ostrel
