/*
 * Lays out a string with the UI system's default font and emits a quad per glyph. Setters only
 * store values; Layout compares them with the inputs of its last run and lays out again when one
 * differs, so no setter has to invalidate anything. Populate draws from that cached layout, while
 * the two Preferred methods measure afresh and leave the cache alone.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::Text, "Engine.Text", engine::Graphic);

void Text::Describe(Fields<Text>& fields) {
  fields.Add("text", &Text::text)
      .Add("fontSize", &Text::fontSize)
      .Add("alignment", &Text::alignment)
      .Add("wrap", &Text::wrap)
      .Add("lineSpacing", &Text::lineSpacing)
      .Add("bestFit", &Text::bestFit)
      .Add("minSize", &Text::minSize)
      .Add("maxSize", &Text::maxSize)
      .Add("richText", &Text::richText)
      .Add("outlineColor", &Text::outlineColor)
      .Add("outlineWidth", &Text::outlineWidth);
}

void Text::SetText(std::string_view value) {
  text = value;
}
void Text::SetFontSize(float value) {
  fontSize = value;
}
void Text::SetAlignment(TextAnchor value) {
  alignment = value;
}
void Text::SetWrap(bool value) {
  wrap = value;
}
void Text::SetLineSpacing(float value) {
  lineSpacing = value;
}
void Text::SetBestFit(bool value, float min, float max) {
  bestFit = value;
  minSize = min;
  maxSize = max;
}
void Text::SetRichText(bool value) {
  richText = value;
}
void Text::SetOutline(const Color& colorValue, float width) {
  outlineColor = colorValue;
  outlineWidth = width;
}

std::string Text::PlainText() const {
  return richText ? StripRichText(text) : text;
}

TextSettings Text::Settings() const {
  TextSettings s;
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  return s;
}

Font* Text::GetFont() const {
  // The runtime is checked first because Engine() is reached only when one exists. Callers must
  // handle a null font.
  UiSystem* system = Runtime::Exists() ? Engine().FindModule<UiSystem>() : nullptr;
  return system ? &system->DefaultFont() : nullptr;
}

namespace {
// Must compare every field that Settings fills in; one left out would let Layout return a stale
// result after that field changed.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize;
}
}  // namespace

const TextLayout& Text::Layout() {
  Font* font = GetFont();
  if (!font) {
    layout = {};
    return layout;
  }
  UiRect rect = Rect().Rect();
  TextSettings settings = Settings();
  glm::vec4 base = color.Vec();
  // The key holds everything that goes into the laid glyphs, including the base colour, which is
  // handed to the rich text parser. The outline is absent because Populate adds it per quad, so
  // changing it needs no new layout.
  if (layoutValid && layoutText == text && layoutRect == rect && layoutGeneration == font->Generation() &&
      SameSettings(layoutSettings, settings) && layoutColor == base && layoutRich == richText)
    return layout;
  layout = LayoutText(*font, ParseRichText(text, base, richText), rect, settings);
  layoutText = text;
  layoutRect = rect;
  layoutSettings = settings;
  layoutColor = base;
  layoutRich = richText;
  // Read after LayoutText, so a generation change during the layout itself does not force another
  // one next time.
  layoutGeneration = font->Generation();
  layoutValid = true;
  return layout;
}

glm::vec2 Text::PreferredSize() {
  Font* font = GetFont();
  // Measures at fontSize without a rectangle, so wrapping and best fit play no part.
  return font ? PreferredTextSize(*font, ParseRichText(text, color.Vec(), richText), fontSize, lineSpacing)
              : glm::vec2(0);
}

float Text::PreferredHeight(float width) {
  Font* font = GetFont();
  if (!font) return 0;
  TextSettings s = Settings();
  // Best fit is turned off so the height is measured at fontSize, and the box is made 1e6 units
  // tall so that its height sets no practical limit; only the width constrains the lines.
  s.bestFit = false;
  UiRect box{glm::vec2(0), glm::vec2(width, 1e6f)};
  return LayoutText(*font, ParseRichText(text, color.Vec(), richText), box, s).extent.y;
}

void Text::Populate(UiMesh& mesh, const UiPopulateContext& context) {
  Font* font = GetFont();
  if (!font || text.empty()) return;
  const TextLayout& laid = Layout();
  // The glyph atlas is bound on its own unit for every batch, so text never breaks one.
  // Outline width in distance-field units: local units -> base pixels -> field (0.5 is the glyph edge).
  float basePixelsPerUnit = static_cast<float>(Font::kBasePixels) / std::max(laid.fontSize, 1.0f);
  // Uses the size that was laid out, which best fit may have chosen. At a laid size of
  // kBasePixels, a width of kSpread / 2 gives 0.25.
  float field = outlineWidth * basePixelsPerUnit / (2.0f * static_cast<float>(Font::kSpread));
  // The cap stays below 0.5, the distance from the glyph edge to the end of the field: a width of
  // kSpread in that example would give 0.5 and becomes 0.45. Negative widths become 0.
  field = std::clamp(field, 0.0f, 0.45f);
  for (const LaidGlyph& g : laid.glyphs)
    mesh.AddQuad(g.min, g.max, g.uvMin, g.uvMax, g.color, UiShade::Text, outlineColor.Vec(), field);
}

}  // namespace engine
