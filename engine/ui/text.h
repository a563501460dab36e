#pragma once
// A label: UTF-8 text with colour tags, drawn from the interface font's distance-field atlas, so it stays sharp at
// every scale, on screen and on world canvases alike. The outline is drawn from the same field: outlineWidth is in
// the text's local units. Layout is cached and redone only when the text, its settings or its size change.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class Text : public Graphic {
 public:
  static void Describe(Fields<Text>& fields);

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value);
  float FontSize() const { return fontSize; }
  void SetFontSize(float value);
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor value);
  bool Wrap() const { return wrap; }
  void SetWrap(bool value);
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value);
  bool BestFit() const { return bestFit; }
  /// Shrink to fit: the largest whole size in [minSize, maxSize] at which the text fits its rectangle.
  void SetBestFit(bool value, float minSize, float maxSize);
  bool RichText() const { return richText; }
  void SetRichText(bool value);
  const Color& OutlineColor() const { return outlineColor; }
  void SetOutline(const Color& colorValue, float width);
  float OutlineWidth() const { return outlineWidth; }

  /// The text without tags.
  std::string PlainText() const;
  /// Lays out now (if needed) and returns the result: size used, extent, glyph quads.
  const TextLayout& Layout();
  /// Unwrapped size at the current font size.
  glm::vec2 PreferredSize();
  /// Height of the text wrapped at `width` (its own wrap setting), at the current font size.
  float PreferredHeight(float width);

  void Populate(UiMesh& mesh, const UiPopulateContext& context) override;

 private:
  Font* GetFont() const;
  TextSettings Settings() const;
  std::string text;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
  bool richText = true;
  Color outlineColor{0.12f, 0.1f, 0.18f, 1};
  float outlineWidth = 0;
  // The last layout and what it was made from; authored fields may change under it, so they are compared too.
  TextLayout layout;
  std::string layoutText;
  TextSettings layoutSettings;
  glm::vec4 layoutColor{-1};
  UiRect layoutRect{glm::vec2(-1), glm::vec2(-2)};
  uint64_t layoutGeneration = 0;
  bool layoutRich = true;
  bool layoutValid = false;
};

}  // namespace engine
