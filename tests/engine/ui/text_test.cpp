/*
 * Follows text from bytes to quads: UTF-8 is decoded, colour tags become a colour per character,
 * the characters are laid out in a rectangle, and the Text component caches that layout and fills
 * a mesh from it. The parser tests need no engine and the layout tests need only a font, while the
 * component tests run on the UiTest fixture. Bad input is expected to degrade, to literal text,
 * replacement characters or skipped glyphs, and not to fail.
 */
#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

namespace {
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

// Drops the colours and encodes the characters back to UTF-8, so that a parse result can be
// compared with a plain literal.
std::string Letters(const std::vector<RichChar>& chars) {
  std::u32string s;
  for (const RichChar& c : chars) s.push_back(c.codePoint);
  return EncodeUtf8(s);
}
}  // namespace

TEST(RichTextTest, ColourTagsNestAndBadOnesAreTolerated) {
  struct Case {
    const char* text;
    const char* letters;
    std::vector<glm::vec4> colors;  // per letter
  };
  // A closing tag returns to the enclosing colour, so in the nested row "c" is red again and "d"
  // white. A rejected tag costs one entry per character, hence the 16 whites.
  const Case cases[] = {
      {"ab", "ab", {kWhite, kWhite}},
      {"a<color=#FF0000>b</color>c", "abc", {kWhite, kRed, kWhite}},
      {"<color=#ff0000>a<color=#00FF00>b</color>c</color>d", "abcd", {kRed, kGreen, kRed, kWhite}},
      {"a</color>b", "ab", {kWhite, kWhite}},                                        // unmatched close: dropped
      {"<color=#FF0000>ab", "ab", {kRed, kRed}},                                     // unclosed: to the end
      {"<b>a</b>", "a", {kWhite}},                                                   // bold face already
      {"<colour=#FF0000>", "<colour=#FF0000>", std::vector<glm::vec4>(16, kWhite)},  // unknown: literal
      {"<color=#GG0000>a", "<color=#GG0000>a", std::vector<glm::vec4>(16, kWhite)},  // bad colour: literal
      {"1 < 2", "1 < 2", std::vector<glm::vec4>(5, kWhite)},
  };
  for (const Case& c : cases) {
    auto chars = ParseRichText(c.text, kWhite);
    EXPECT_EQ(Letters(chars), c.letters) << c.text;
    // Stops the test on a length mismatch, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(chars.size(), c.colors.size()) << c.text;
    for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, c.colors[i]) << c.text << " at " << i;
  }
  // A tag's colour keeps the text's own alpha, so fades still work on tagged words.
  EXPECT_FLOAT_EQ(ParseRichText("<color=#FF0000>a", {1, 1, 1, 0.5f})[0].color.a, 0.5f);
  // With the third argument false, tags are not parsed and come out as ordinary characters.
  EXPECT_EQ(Letters(ParseRichText("<color=#FF0000>a", kWhite, false)), "<color=#FF0000>a");
  EXPECT_EQ(StripRichText("Get <color=#FFD000>500</color> coins"), "Get 500 coins");
}

// In the malformed cases here every undecodable byte becomes one U+FFFD: the two bytes of a cut
// sequence give two, and the three of an encoded surrogate give three.
TEST(RichTextTest, Utf8DecodingNeverFailsOnBadBytes) {
  EXPECT_EQ(DecodeUtf8("it\xE2\x80\x99s"), std::u32string(U"it\u2019s"));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
  EXPECT_EQ(DecodeUtf8("a\xE2\x80"), std::u32string(U"a\uFFFD\uFFFD"));  // cut at the end
  EXPECT_EQ(DecodeUtf8("\xC0"), std::u32string(U"\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // a surrogate is not a character
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("h\xC3\xA9llo \xE2\x80\x99 \xF0\x9F\x98\x80")),
            "h\xC3\xA9llo \xE2\x80\x99 \xF0\x9F\x98\x80");
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // Loaded on the first call and shared by all tests of the fixture, so the face is read once.
  static Font& SharedFont() {
    static Font font(UiSystem::kDefaultFontPath);
    return font;
  }
  // The text goes through the tag parser first, with white as its base colour.
  TextLayout Lay(std::string_view text, UiRect rect, TextSettings s = {}) {
    return LayoutText(SharedFont(), ParseRichText(text, kWhite), rect, s);
  }
};

TEST_F(TextLayoutTest, TheFaceLoadsAndMissingGlyphsAreSkipped) {
  ASSERT_TRUE(SharedFont().IsLoaded());
  UiRect wide{{0, 0}, {2000, 100}};
  EXPECT_EQ(Lay("its", wide).glyphs.size(), 3u);
  EXPECT_EQ(Lay("it\xE2\x80\x99s", wide).glyphs.size(), 4u);  // U+2019 is in the face
  // The literal is split because "\x80b" would be read as a single hex escape. The same holds for
  // "\xFE" below.
  auto withEmoji =
      Lay("a\xF0\x9F\x98\x80"
          "b",
          wide);  // the emoji is not: skipped, no crash
  EXPECT_EQ(withEmoji.glyphs.size(), 2u);
  EXPECT_EQ(Lay("a\xFF\xFE"
                "b",
                wide)
                .glyphs.size(),
            2u);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
  TextSettings s;
  s.fontSize = 30;
  float width = Lay("climb", {{0, 0}, {5000, 100}}).extent.x;
  // One and a half words wide: one word fits on a line but two do not, so three words take three
  // lines.
  UiRect narrow{{0, 0}, {width * 1.5f, 500}};
  EXPECT_EQ(Lay("climb climb climb", narrow, s).lineCount, 3);
  EXPECT_EQ(Lay("climb\nclimb", {{0, 0}, {5000, 500}}, s).lineCount, 2);
  // With no space to wrap at, the word itself has to be broken.
  auto longWord = Lay("climbclimbclimb", narrow, s);
  EXPECT_GE(longWord.lineCount, 2);
  for (const LaidGlyph& g : longWord.glyphs) EXPECT_LE(g.max.x, narrow.max.x + 10);  // outline room only
  s.wrap = false;
  EXPECT_EQ(Lay("climb climb climb", narrow, s).lineCount, 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLine) {
  UiRect rect{{-200, -50}, {200, 50}};
  TextSettings s;
  s.alignment = TextAnchor::MiddleLeft;
  auto left = Lay("Hi", rect, s);
  s.alignment = TextAnchor::MiddleRight;
  auto right = Lay("Hi", rect, s);
  s.alignment = TextAnchor::UpperCenter;
  auto top = Lay("Hi", rect, s);
  EXPECT_NEAR(left.glyphs.front().min.x, rect.min.x, 12);
  EXPECT_NEAR(right.glyphs.back().max.x, rect.max.x, 12);
  // The y axis points up, so the upper line has the greater y.
  EXPECT_GT(top.glyphs.front().max.y, left.glyphs.front().max.y);
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  UiRect box{{0, 0}, {300, 80}};
  auto shortText = Lay("OK", box, s);
  EXPECT_EQ(shortText.fontSize, 60);
  auto longText = Lay("Collect every coin on the way to the top of the tower", box, s);
  EXPECT_LT(longText.fontSize, 60);
  EXPECT_GE(longText.fontSize, 10);
  EXPECT_TRUE(longText.fits);
  // With best fit off, fontSize is used as given. Failing at one size above the result shows that
  // the search did not stop too early.
  s.fontSize = longText.fontSize + 1;
  s.bestFit = false;
  EXPECT_FALSE(Lay("Collect every coin on the way to the top of the tower", box, s).fits);  // one size up overflows
}

using TextComponentTest = UiTest;

TEST_F(TextComponentTest, LaysOutInItsRectangleAndCachesTheLayout) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& label = MakeRect(canvas, "Label", {0, 0}, {400, 100});
  auto& text = label.AddComponent<Text>();
  text.SetText("Get <color=#FFD000>500</color> coins");
  EXPECT_EQ(text.PlainText(), "Get 500 coins");
  // The address is kept to show that a second call returns the same cached object; the glyph count
  // after SetText shows that the cache is refreshed.
  const TextLayout* first = &text.Layout();
  // "Get 500 coins" has 13 characters, and its two spaces produce no glyphs.
  EXPECT_EQ(first->glyphs.size(), 11u);
  EXPECT_EQ(&text.Layout(), first);
  text.SetText("Go");
  EXPECT_EQ(text.Layout().glyphs.size(), 2u);
  UiMesh mesh;
  text.Populate(mesh, {ui, 1});
  // Four vertices for each of the two glyphs.
  EXPECT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.texture, nullptr);  // the glyph atlas is bound for every batch
}

}  // namespace engine::test

namespace engine::test {

TEST_F(TextComponentTest, AFitterGrowsAWrappingTextDownwardsAtOnce) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& toast = MakeRect(canvas, "Toast", {0, 0}, {300, 10});
  auto& text = toast.AddComponent<Text>();
  text.SetFontSize(30);
  text.SetText("You reached the top of the tower and earned a golden cup");
  toast.AddComponent<ContentSizeFitter>();
  // Lays out this subtree at once, without waiting for a frame. The width stays 300, while the
  // height must grow from 10 to hold the wrapped lines.
  UiSystem::RebuildLayout(toast);
  float height = Rect(toast).Size().y;
  EXPECT_EQ(Rect(toast).Size().x, 300);
  EXPECT_GT(height, 2 * 30);
  EXPECT_GE(text.Layout().lineCount, 3);
  EXPECT_TRUE(text.Layout().fits);
}

}  // namespace engine::test
