/*
 * Turns characters into glyph quads in two stages: BreakLines splits the text, with x counted from
 * each line's start, then LayoutOnce aligns those lines in the rectangle and emits the quads.
 * LayoutStable repeats that pair if the atlas changes midway, and both public functions reach the
 * font's glyphs through it. Best fit runs it once per size tried, then again for the size chosen.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {

namespace {
constexpr float kFitTolerance = 0.01f;  // units; rounding must not make a text that fits look too big
constexpr int kMaxAtlasRetries = 2;

// index leads back to the character, for its colour and the blank test; x includes kerning.
struct Placed {
  size_t index;
  float x;
  const Glyph* glyph;
};
struct Line {
  std::vector<Placed> items;
  float width = 0;
};

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x00A0;
}

// Measures to the right edge of the last item that is not blank, so trailing spaces neither shift
// centred or right-aligned lines nor count as overflow.
float LineWidth(const Line& line, const std::vector<RichChar>& chars, float scale) {
  for (size_t k = line.items.size(); k-- > 0;) {
    const Placed& p = line.items[k];
    if (!IsSpace(chars[p.index].codePoint)) return p.x + p.glyph->advance * scale;
  }
  return 0;
}

// Returns at least one line, even for empty text; LayoutOnce relies on that when it subtracts one
// from the count.
std::vector<Line> BreakLines(Font& font, const std::vector<RichChar>& chars, float scale, float maxWidth, bool wrap) {
  std::vector<Line> lines(1);
  float x = 0;
  const Glyph* previous = nullptr;
  int lastSpace = -1;  // item index of the last space on the current line
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t cp = chars[i].codePoint;
    if (cp == '\n') {
      lines.emplace_back();
      x = 0;
      previous = nullptr;
      lastSpace = -1;
      continue;
    }
    const Glyph* glyph = font.GetGlyph(cp == '\t' ? U' ' : cp);
    if (!glyph) continue;  // not in the face (emoji, control characters): skipped
    float kern = previous ? font.Kerning(*previous, *glyph) * scale : 0;
    float advance = glyph->advance * scale;
    bool space = IsSpace(cp);
    Line* line = &lines.back();
    // Blanks never cause a break, so they may hang past the edge, and a line's first glyph is
    // accepted however narrow the rectangle is.
    if (wrap && !space && !line->items.empty() && x + kern + advance > maxWidth + kFitTolerance) {
      Line next;
      if (lastSpace >= 0) {
        // Move the word after the last space to the next line and drop the space itself.
        next.items.assign(line->items.begin() + lastSpace + 1, line->items.end());
        line->items.resize(static_cast<size_t>(lastSpace));
      }
      // Rebase the moved word to zero: items at 60 and 75 become 0 and 15, and x continues after
      // the last. With nothing to move, the glyph opens the line without kerning.
      float shift = next.items.empty() ? 0 : next.items.front().x;
      for (Placed& p : next.items) p.x -= shift;
      x = next.items.empty() ? 0 : next.items.back().x + next.items.back().glyph->advance * scale;
      kern = next.items.empty() ? 0 : kern;
      lines.push_back(std::move(next));
      line = &lines.back();
      lastSpace = -1;
    }
    if (space && line->items.empty() && lines.size() > 1 && wrap && chars[i - 1].codePoint != '\n') {
      previous = glyph;  // a wrapped line does not start with the space that ended the one above
      continue;
    }
    line->items.push_back({i, x + kern, glyph});
    x += kern + advance;
    if (space) lastSpace = static_cast<int>(line->items.size()) - 1;
    previous = glyph;
  }
  for (Line& line : lines) line.width = LineWidth(line, chars, scale);
  return lines;
}

TextLayout LayoutOnce(Font& font, const std::vector<RichChar>& chars, const UiRect& rect, const TextSettings& s,
                      float fontSize) {
  TextLayout out;
  out.fontSize = fontSize;
  float scale = fontSize / static_cast<float>(Font::kBasePixels);
  std::vector<Line> lines = BreakLines(font, chars, scale, rect.Width(), s.wrap);
  float ascent = font.Ascender() * scale;
  float descent = -font.Descender() * scale;
  float lineHeight = font.LineHeight() * scale * s.lineSpacing;
  out.lineCount = static_cast<int>(lines.size());
  // Line height counts only between baselines: ascent 30, descent 10, line height 48 and three
  // lines give 40 + 96 = 136.
  float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  out.extent = {widest, blockHeight};
  out.fits = blockHeight <= rect.Height() + kFitTolerance && widest <= rect.Width() + kFitTolerance;

  // Depends on the declaration order of TextAnchor: LowerCenter is 7, giving column 1 and row 2.
  int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float top = row == 0 ? rect.max.y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
  float baseline = top - ascent;
  for (const Line& line : lines) {
    float left = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - line.width * 0.5f : rect.max.x - line.width;
    for (const Placed& p : line.items) {
      const Glyph& g = *p.glyph;
      if (g.size.x <= 0) continue;  // blanks advance only
      LaidGlyph laid;
      laid.min = glm::vec2(left + p.x, baseline) + g.offset * scale;
      laid.max = laid.min + g.size * scale;
      laid.uvMin = g.uvMin;
      laid.uvMax = g.uvMax;
      laid.color = chars[p.index].color;
      out.glyphs.push_back(laid);
    }
    baseline -= lineHeight;
  }
  return out;
}

// Lays out again when a glyph fetched during the layout started a new atlas generation.
TextLayout LayoutStable(Font& font, const std::vector<RichChar>& chars, const UiRect& rect, const TextSettings& s,
                        float fontSize) {
  TextLayout out;
  for (int attempt = 0; attempt <= kMaxAtlasRetries; ++attempt) {
    // Quads copy their atlas coordinates, so a pass that spans two generations may mix them. After
    // three passes the last result is returned regardless.
    uint64_t generation = font.Generation();
    out = LayoutOnce(font, chars, rect, s, fontSize);
    if (generation == font.Generation()) break;
  }
  return out;
}
}  // namespace

TextLayout LayoutText(Font& font, const std::vector<RichChar>& chars, const UiRect& rect, const TextSettings& s) {
  if (!font.IsLoaded()) return {};
  if (!s.bestFit) return LayoutStable(font, chars, rect, s, s.fontSize);
  // Rounded inward to whole sizes: 10.5 to 40.8 becomes 11 to 40. A maximum below the minimum is
  // raised to it, so one size is still tried.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, s.minSize)));
  int hi = static_cast<int>(std::floor(std::max(s.maxSize, static_cast<float>(lo))));
  // Largest size that fits; fitting shrinks monotonically with size, so bisect.
  int best = lo;
  // With 10 to 40 and 27 the largest fit, the probes are 25, 33, 29, 27, 28. If none fits, best
  // stays at the minimum and the result has fits false.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (LayoutStable(font, chars, rect, s, static_cast<float>(mid)).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return LayoutStable(font, chars, rect, s, static_cast<float>(best));
}

glm::vec2 PreferredTextSize(Font& font, const std::vector<RichChar>& chars, float fontSize, float lineSpacing) {
  if (!font.IsLoaded()) return glm::vec2(0);
  TextSettings s;
  // Without wrapping, the rectangle affects positions and fits but not extent, so a default one
  // will do.
  s.wrap = false;
  s.lineSpacing = lineSpacing;
  return LayoutStable(font, chars, UiRect{}, s, fontSize).extent;
}

}  // namespace engine
