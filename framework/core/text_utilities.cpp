#include "framework/core/text_utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {
int Channel(float value) {
  // nearbyint rounds in the current mode, which is to nearest with halves to even.
  return static_cast<int>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::string TextUtilities::ColorizeText(std::string_view msg, std::optional<engine::Color> color) {
  engine::Color c = color.value_or(engine::Color(1, 1, 1, 1));
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(c.r), Channel(c.g), Channel(c.b), msg);
}

std::string TextUtilities::ColorizeText(int msg, std::optional<engine::Color> color) {
  return ColorizeText(std::to_string(msg), color);
}

}  // namespace ostrel
