/*
 * Turns a screen size into one scale factor and hands it to the canvas, which uses it when it is
 * next fitted.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

VANTER_TYPE(engine::CanvasScaler, "Engine.CanvasScaler", engine::Component);

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
  fields.Add("mode", &CanvasScaler::mode)
      .Add("referenceResolution", &CanvasScaler::referenceResolution)
      .Add("screenMatchMode", &CanvasScaler::matchMode)
      .Add("matchWidthOrHeight", &CanvasScaler::match)
      .Add("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::FactorFor(glm::vec2 screenSize) const {
  if (mode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
  // An empty screen or reference would make the logarithms below meaningless, so the factor stays
  // neutral.
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  if (matchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
  if (matchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logWidth, logHeight));
  float t = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms treats doubling and halving evenly: 2560x720 against 1280x720 gives 1 and
  // 0, so match 0.5 yields 2^0.5, about 1.41, not 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Apply(Canvas& canvas, glm::vec2 screenSize) const {
  canvas.SetScaleFactor(FactorFor(screenSize));
}

}  // namespace engine
