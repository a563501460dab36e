/*
 * Converts between UTF-8 and code points, and splits tagged text into characters that each carry a
 * colour. ParseRichText decodes first, then scans with a stack of colours whose bottom entry is
 * the base colour; a recognised tag acts on the stack or is dropped, and other characters are
 * copied out. StripRichText runs the same parser and encodes the result, so both agree on what
 * counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <optional>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 fits no pattern and gives 0.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: 0xC3 0xA9 becomes (3 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Steps over one byte, not the announced length, so in 0xC3 0x41 the letter A after the bad
      // lead byte is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // 0x20AC comes here and becomes 0xE2 0x82 0xAC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

namespace {
int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

std::optional<glm::vec4> ParseColor(std::u32string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    // Alpha starts at 1 because the six-digit form fills only the first three entries.
    std::array<float, 4> c{1, 1, 1, 1};
    for (size_t k = 0; k < value.size() / 2; ++k) {
      int hi = HexDigit(value[2 * k]), lo = HexDigit(value[2 * k + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
  }
  struct Named {
    std::u32string_view name;
    glm::vec4 color;
  };
  static constexpr Named kNames[] = {{U"red", {1, 0, 0, 1}},       {U"green", {0, 0.5f, 0, 1}},
                                     {U"blue", {0, 0, 1, 1}},      {U"yellow", {1, 0.92f, 0.016f, 1}},
                                     {U"white", {1, 1, 1, 1}},     {U"black", {0, 0, 0, 1}},
                                     {U"orange", {1, 0.65f, 0, 1}}};
  // Names must match exactly, in lower case, while hex digits are taken in either case.
  for (const Named& n : kNames)
    if (n.name == value) return n.color;
  return std::nullopt;
}
}  // namespace

std::vector<RichChar> ParseRichText(std::string_view text, glm::vec4 baseColor, bool rich) {
  std::u32string chars = DecodeUtf8(text);
  std::vector<RichChar> out;
  out.reserve(chars.size());
  std::vector<glm::vec4> stack{baseColor};
  for (size_t i = 0; i < chars.size(); ++i) {
    if (rich && chars[i] == '<') {
      size_t close = chars.find('>', i + 1);
      if (close != std::u32string::npos) {
        std::u32string_view tag(chars.data() + i + 1, close - i - 1);
        bool handled = true;
        if (tag.starts_with(U"color=")) {
          if (auto c = ParseColor(tag.substr(6))) {
            stack.push_back(*c);
          } else {
            handled = false;
          }
        } else if (tag == U"/color") {
          // The base colour stays at the bottom, so stack.back() below is valid even after
          // unmatched closing tags.
          if (stack.size() > 1) stack.pop_back();
        } else if (tag != U"b" && tag != U"/b" && tag != U"i" && tag != U"/i") {
          handled = false;
        }
        // An unhandled tag falls through with i still on '<', so only that character is copied and
        // the scan goes on inside the tag. In "1 < 2 <b>" the text from the first '<' is no tag,
        // but the later <b> is still found.
        if (handled) {
          // Leaves i on '>', and the loop's increment steps past it.
          i = close;
          continue;
        }
      }
    }
    glm::vec4 color = stack.back();
    // Base alpha 0.5 and tag alpha 0.5 give 0.25. With no tag open the colour is the base itself,
    // and multiplying would apply its alpha twice.
    if (stack.size() > 1) color.a *= baseColor.a;  // a tag's alpha multiplies the text's, so fades still apply
    out.push_back({chars[i], color});
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::u32string plain;
  for (const RichChar& c : ParseRichText(text, glm::vec4(1), true)) plain.push_back(c.codePoint);
  return EncodeUtf8(plain);
}

}  // namespace engine
