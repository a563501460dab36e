/*
 * Wraps text in colour tags and writes seconds as clock text. Segment colouring decodes the text
 * to code points so that positions count characters, while keyword colouring searches the raw
 * bytes. Both insert tags into a growing buffer and must then shift their position past what they
 * inserted.
 */
#include "framework/core/text_utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/saturating_cast.h"
#include "engine/core/text_format.h"
#include "engine/core/unicode.h"

namespace ostrel {

namespace {
constexpr std::string_view kCloseTag = "</color>";

// The clamp keeps a channel within two hex digits: 1.7 gives 255, and 0.5 gives 127.5, which
// rounds to 128.
int Channel(float value) {
  // nearbyint rounds in the current mode, which is to nearest with halves to even.
  return static_cast<int>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::string OpenTag(const engine::Color& c) {
  return fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(c.r), Channel(c.g), Channel(c.b));
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // The loop has no step of its own: DecodeUtf8 moves pos forward.
  for (size_t pos = 0; pos < text.size();) out += engine::DecodeUtf8(text, pos);
  return out;
}

std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) engine::AppendUtf8(out, c);
  return out;
}

void Insert(std::u32string& buffer, long long index, std::string_view tag) {
  // An index equal to the size is allowed and appends, which a segment reaching the end of the
  // text needs for its closing tag.
  if (index < 0 || index > static_cast<long long>(buffer.size()))
    throw std::out_of_range("colour segment outside the text");
  // Widening byte by byte works because the tags are ASCII.
  buffer.insert(static_cast<size_t>(index), std::u32string(tag.begin(), tag.end()));
}
}  // namespace

std::string TextUtilities::ColorizeText(std::string_view text, std::vector<ColorSegment>& colorSegments) {
  // The running offset below counts every tag inserted so far, which is right only if those tags
  // lie before the next start. Segments with equal starts come in no fixed order.
  std::sort(colorSegments.begin(), colorSegments.end(),
            [](const ColorSegment& a, const ColorSegment& b) { return a.start < b.start; });
  std::u32string buffer = Decode(text);
  long long offset = 0;
  for (const ColorSegment& segment : colorSegments) {
    if (segment.length < 0) throw std::out_of_range("colour segment of negative length");
    std::string open = OpenTag(segment.color);
    Insert(buffer, offset + segment.start, open);
    offset += static_cast<long long>(open.size());
    // The offset already includes the opening tag. With start 2 and length 3, the 15-character
    // opening tag goes in at 2 and the closing tag at 20; later segments shift by 23.
    Insert(buffer, static_cast<long long>(segment.start) + segment.length + offset, kCloseTag);
    offset += static_cast<long long>(kCloseTag.size());
  }
  return Encode(buffer);
}

std::string TextUtilities::ColorizeText(std::string_view msg, std::optional<engine::Color> color) {
  return OpenTag(color.value_or(engine::Color(1, 1, 1, 1))) + std::string(msg) + std::string(kCloseTag);
}

std::string TextUtilities::ColorizeText(int msg, std::optional<engine::Color> color) {
  return ColorizeText(std::to_string(msg), color);
}

std::string TextUtilities::ColorizeByKeyword(std::string_view text, const std::vector<KeywordHighlight>& highlights,
                                             bool onlyFirstMatch) {
  // Byte offsets serve here: tags are ASCII, and a whole UTF-8 keyword only matches at character boundaries.
  std::string buffer(text);
  for (const KeywordHighlight& highlight : highlights) {
    if (highlight.keyword.empty()) continue;  // it would match forever at the same place
    std::string open = OpenTag(highlight.color);
    size_t p = 0;
    while (p < buffer.size()) {
      size_t found = buffer.find(highlight.keyword, p);
      if (found == std::string::npos) break;
      // The closing tag goes in first, because inserting at the front would move the keyword's
      // end.
      buffer.insert(found + highlight.keyword.size(), kCloseTag);
      buffer.insert(found, open);
      // Continues behind the closing tag, so the match just wrapped is not found again.
      p = found + open.size() + highlight.keyword.size() + kCloseTag.size();
      if (onlyFirstMatch) break;
    }
  }
  return buffer;
}

std::string TextUtilities::ToClockFormatMMSS(float time) {
  int minutes = engine::SaturatingCast<int>(std::floor(time / 60.0f));
  // The remainder drops whole minutes: 125.9 gives 2 minutes and 5 seconds, "02:05".
  int seconds = engine::SaturatingCast<int>(std::floor(std::fmod(time, 60.0f)));
  return engine::TextFormat::Format("{0:00}:{1:00}", minutes, seconds);
}

std::string TextUtilities::ToClockFormatHHMMSS(float time) {
  int hours = engine::SaturatingCast<int>(std::floor(time / 3600.0f));
  // Whole hours are removed before minutes are counted: 3725 leaves 125, so 2 minutes.
  int minutes = engine::SaturatingCast<int>(std::floor(std::fmod(time, 3600.0f) / 60.0f));
  int seconds = engine::SaturatingCast<int>(std::floor(std::fmod(time, 60.0f)));
  return engine::TextFormat::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

}  // namespace ostrel
