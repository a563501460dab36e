#pragma once
// Colour helpers.

#include "engine/content/field_codec.h"

namespace ostrel::ExtensionsColor {

/// The plain sum of the four channels: 0 for clear black, 4 for opaque white.
inline float Magnitude(const engine::Color& c) {
  return c.r + c.g + c.b + c.a;
}

}  // namespace ostrel::ExtensionsColor
