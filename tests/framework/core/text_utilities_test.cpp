#include "framework/core/text_utilities.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(TextUtilitiesTest, ColorizeWrapsInAnRgbTag) {
  struct Case {
    std::optional<engine::Color> color;
    const char* expected;
  };
  for (const Case& c : {
           Case{std::nullopt, "<color=#FFFFFF>Big</color>"},                  // no colour is white
           Case{engine::Color(1, 0, 0, 0.2f), "<color=#FF0000>Big</color>"},  // alpha is never written
           Case{engine::Color(2, -1, 0.5f), "<color=#FF0080>Big</color>"},    // clamped; 127.5 rounds to even
           Case{engine::Color(1, 0.92156863f, 0.015686275f), "<color=#FFEB04>Big</color>"},
       })
    EXPECT_EQ(TextUtilities::ColorizeText("Big", c.color), c.expected);
  EXPECT_EQ(TextUtilities::ColorizeText(42, engine::Color(0, 0, 1)), "<color=#0000FF>42</color>");
}

}  // namespace
}  // namespace ostrel
