#pragma once
// UTF-8 decoding and the rich-text colour tags of interface texts. `<color=#RRGGBB>` and `<color=#RRGGBBAA>`
// (also a few names: red, green, blue, yellow, white, black, orange) colour the text up to the matching
// `</color>`; tags nest. Tolerated: an unmatched `</color>` is dropped, an unclosed tag colours to the end, and
// `<b>`, `<i>` and their closing forms are dropped (the face is bold already). Anything else that looks like a
// tag is shown as written.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichChar {
  char32_t codePoint = 0;
  glm::vec4 color{1};
  bool operator==(const RichChar&) const = default;
};

/// Decodes UTF-8; an invalid or cut sequence gives U+FFFD per bad byte, never reads past the end.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The characters of `text` with their colours. With rich false the text is taken literally.
std::vector<RichChar> ParseRichText(std::string_view text, glm::vec4 baseColor, bool rich = true);
/// The text without its tags (what the driver's `texts` reports).
std::string StripRichText(std::string_view text);

}  // namespace engine
