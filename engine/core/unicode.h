#pragma once
// UTF-8 decoding and the two character tests texts need: letters (Unicode general category L) and white space
// (the Unicode White_Space property). The letter table covers the scripts the game can meet (Latin, Greek,
// Cyrillic, Armenian, Hebrew, Arabic, Indic, Thai, the CJK blocks, Hangul, kana); rarer scripts read as
// non-letters.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The code point at `pos`, advancing `pos` past it. A malformed or cut sequence gives U+FFFD and advances by one
/// byte, so decoding always ends.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsLetter(char32_t c);
bool IsWhiteSpace(char32_t c);

/// The byte offset of the first letter in `text`, or npos.
size_t FindFirstLetter(std::string_view text);

}  // namespace engine
