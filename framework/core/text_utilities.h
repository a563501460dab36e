#pragma once
// Rich-text helpers: wrapping a text in a colour tag that the text renderer honours.

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/field_codec.h"

namespace ostrel {

class TextUtilities {
 public:
  /// "<color=#RRGGBB>" + msg + "</color>": components clamped to 0..1, times 255, rounded half to even; alpha is
  /// never written. No colour is white.
  static std::string ColorizeText(std::string_view msg, std::optional<engine::Color> color = std::nullopt);
  static std::string ColorizeText(int msg, std::optional<engine::Color> color = std::nullopt);
};

}  // namespace ostrel
