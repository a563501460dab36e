#pragma once
// Pictures of pets, wings and skins for cells, cards and popups. A configured sprite wins; without one the
// picture is drawn from the item's own model template, once per template, so icons cannot drift from models.

#include <string>

#include "engine/render/texture.h"

namespace engine {
class Image;
}

namespace game {

class ModelThumbnails {
 public:
  /// Shows `thumbnail` (a sprite path) on `image`, or when it is empty the cached drawing of the first models
  /// of `templatePath`. An unreadable template, or no renderer, leaves the image as authored. Call it from game
  /// code (a cell's set-up), not while the interface is being drawn: the first call copies the template.
  static void Apply(engine::Image& image, const std::string& thumbnail, const std::string& templatePath);
  /// The cached drawing of `templatePath`; null when it was never drawn or had nothing to draw.
  static engine::TextureHandle TextureOf(const std::string& templatePath);
};

}  // namespace game
