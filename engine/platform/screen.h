#pragma once
// The screen the game draws to: size in pixels, density, safe area and orientation. The application updates
// it from the window (or the driver's --size); everything else reads it. Without a Screen module in the
// runtime (tests) the screen reads as 1280 x 720 at density 1.

#include <glm/glm.hpp>

#include "engine/scene/runtime.h"

namespace engine {

enum class ScreenOrientation { Landscape, Portrait };

class Screen : public RuntimeModule {
 public:
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  static glm::ivec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  /// Pixels per window point: 1 on an ordinary monitor, 2 on a high-density one.
  static float Density();
  /// Dots per inch, from the density (96 per point).
  static float Dpi() { return Density() * 96.0f; }
  /// The part of the screen free of notches and rounded corners, in pixels from the bottom left
  /// (x, y, width, height). The whole screen on the desktop.
  static glm::vec4 SafeArea();
  static ScreenOrientation Orientation() {
    return Width() >= Height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
  }

  /// Sizes below 1 x 1 (a minimised window) are kept at 1 x 1 so nothing divides by zero.
  void Set(glm::ivec2 pixels, float density = 1);
  /// An inset safe area (a phone's notch); cleared by the next Set().
  void SetSafeArea(const glm::vec4& rect) { safeArea = rect; }

 private:
  static const Screen* Current();
  glm::ivec2 size = kDefaultSize;
  float density = 1;
  glm::vec4 safeArea{0, 0, kDefaultSize.x, kDefaultSize.y};
};

}  // namespace engine
