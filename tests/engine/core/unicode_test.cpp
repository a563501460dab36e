/*
 * Checks how code points are classified and that UTF-8 text survives a round trip through
 * AppendUtf8 and DecodeUtf8. Decoding advances a byte position owned by the caller, so damaged
 * input must still move it forward or a loop over the text would never end.
 */
#include "engine/core/unicode.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Unicode, LettersAndWhiteSpace) {
  // Scripts without upper and lower case count as letters too; digits, signs and emoji do not.
  const std::pair<char32_t, bool> letters[] = {
      {U'a', true},  {U'Z', true},   {U'é', true},  {U'ß', true},  {U'Ж', true},       {U'λ', true},
      {U'あ', true}, {U'中', true},  {U'한', true}, {U'0', false}, {U'.', false},      {U'€', false},
      {U'’', false}, {U'😀', false}, {U' ', false}, {U'×', false}, {U'\u0660', false},
  };
  for (auto [c, expected] : letters) EXPECT_EQ(IsLetter(c), expected) << static_cast<uint32_t>(c);
  for (char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u2009', U'\u3000'}) EXPECT_TRUE(IsWhiteSpace(c));
  for (char32_t c : {U'a', U'\u200B', U'0'}) EXPECT_FALSE(IsWhiteSpace(c));
}

TEST(Unicode, DecodingIsSafeOnMalformedText) {
  std::string text;
  for (char32_t c : {U'A', U'é', U'’', U'😀'}) AppendUtf8(text, c);
  size_t pos = 0;
  std::u32string decoded;
  while (pos < text.size()) decoded.push_back(DecodeUtf8(text, pos));
  EXPECT_EQ(decoded, U"Aé’😀");
  // Cut, overlong and stray bytes each give one replacement character and decoding moves on.
  for (std::string bad :
       {std::string("\xE2\x80"), std::string("\xC0\xAF"), std::string("\x80"), std::string("\xED\xA0\x80")}) {
    size_t p = 0;
    EXPECT_EQ(DecodeUtf8(bad, p), kReplacementCharacter);
    // Only the first byte is consumed, even when the bad sequence is three bytes long.
    EXPECT_EQ(p, 1u);
  }
  // The result is a byte offset: the K follows five single-byte characters.
  EXPECT_EQ(FindFirstLetter("12.5 Kx"), 5u);
  EXPECT_EQ(FindFirstLetter("1,5"), std::string_view::npos);
  EXPECT_EQ(FindFirstLetter("3\xC3\xA9"), 1u);
}

}  // namespace
}  // namespace engine
