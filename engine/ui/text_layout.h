#pragma once
// Lays out a run of coloured characters in a rectangle: line breaks at "\n", word wrapping (a word longer than the
// line breaks between letters), alignment and best fit (the largest whole font size between the minimum and the
// maximum at which the text fits). Positions are in the rectangle's local units.

#include <glm/glm.hpp>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;  ///< Multiplies the face's line height.
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
};

struct LaidGlyph {
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
  glm::vec4 color{1};
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  float fontSize = 0;   ///< The size used (best fit picks it).
  glm::vec2 extent{0};  ///< Width of the widest line and height of the block.
  int lineCount = 0;
  bool fits = true;  ///< False when the text overflows the rectangle at the size used.
};

TextLayout LayoutText(Font& font, const std::vector<RichChar>& chars, const UiRect& rect, const TextSettings& settings);
/// The size the text wants without wrapping at `fontSize` (layout groups and fitters).
glm::vec2 PreferredTextSize(Font& font, const std::vector<RichChar>& chars, float fontSize, float lineSpacing);

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<TextAnchor, const char*> values[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

}  // namespace engine
