#pragma once
// Scales a screen-space canvas so a layout designed for one reference resolution fits every screen. With
// ScaleWithScreenSize the factor blends, in log space, between the width ratio (match 0) and the height ratio
// (match 1); landscape layouts designed at 1280x720 use match 1 so 4:3 gains width room and 21:9 keeps height.
// Expand instead takes the smaller ratio, so the whole reference rectangle fits on any screen (a 1280-wide popup
// stays on a 4:3 screen, with room to spare above and below); Shrink takes the larger.

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
 public:
  static void Describe(Fields<CanvasScaler>& fields);

  CanvasScaleMode Mode() const { return mode; }
  void SetMode(CanvasScaleMode value) { mode = value; }
  glm::vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }
  float MatchWidthOrHeight() const { return match; }
  void SetMatchWidthOrHeight(float value) { match = value; }
  ScreenMatchMode MatchMode() const { return matchMode; }
  void SetMatchMode(ScreenMatchMode value) { matchMode = value; }
  void SetScaleFactor(float value) { scaleFactor = value; }

  /// The factor for a screen of this size (pixels).
  float FactorFor(glm::vec2 screenSize) const;
  /// Sets the canvas's scale factor for the screen.
  void Apply(Canvas& canvas, glm::vec2 screenSize) const;

 private:
  CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280, 720};
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float match = 1;        ///< MatchWidthOrHeight only.
  float scaleFactor = 1;  ///< ConstantPixelSize only.
};

template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::pair<CanvasScaleMode, const char*> values[] = {
      {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::pair<ScreenMatchMode, const char*> values[] = {
      {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {ScreenMatchMode::Expand, "Expand"},
      {ScreenMatchMode::Shrink, "Shrink"}};
};

}  // namespace engine
