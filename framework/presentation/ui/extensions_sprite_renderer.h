#pragma once
// Size changes of a sliced picture in the world (a picture on a world-space canvas, sized by its rectangle's
// size delta in canvas units): at once, or as a tween that dies with the picture.

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace ostrel {

struct ExtensionsSpriteRenderer {
  /// Moves the picture's size from what it is now to `size` over `duration` seconds of game time (linear unless
  /// the caller sets an ease). A duration of 0 or less sets the size at once and returns no tween.
  static engine::Tween TweenSizeDelta(engine::Image& sprite, glm::vec2 size, float duration = 0);
  /// The picture's size now.
  static glm::vec2 SizeDelta(const engine::Image& sprite);
};

}  // namespace ostrel
