#pragma once
// Pictures of pets, wings and skins for cells, cards and popups. A configured sprite wins; without one the
// picture is drawn from the item's own model template, once per template, so icons cannot drift from models.
// Drawing one costs a few milliseconds on a software rasteriser, so at most one is drawn a frame: a grid that
// asks for dozens at once shows them over the next frames, each image left as authored until its turn. The
// drawings share texture pages, so a grid of different items draws in one call.

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class ModelThumbnails {
 public:
  /// Shows `thumbnail` (a sprite path) on `image`, or when it is empty the cached drawing of the first models
  /// of `templatePath`: at once when it is cached or is the first drawing of this frame, else on a later frame
  /// (unless the image is given another picture first). An unreadable template, or no renderer, leaves the image
  /// as authored. Call it from game code (a cell's set-up), not while the interface is being drawn: a drawing
  /// copies the template.
  static void Apply(engine::Image& image, const std::string& thumbnail, const std::string& templatePath);
  /// Draws the picture of `templatePath` ahead of its first Apply, in a later frame that draws no other (nothing
  /// when `thumbnail` names a sprite, or it is drawn or queued already). Lets a screen that will show many
  /// pictures at once open without drawing them in its first frames.
  static void Prepare(const std::string& thumbnail, const std::string& templatePath);
  /// The texture holding the cached drawing of `templatePath`, a page shared with other drawings; null when it
  /// was never drawn or had nothing to draw.
  static engine::TextureHandle TextureOf(const std::string& templatePath);
  /// The cached drawing as the interface shows it: its page and its square there (uvMin, uvMax).
  static std::shared_ptr<engine::Sprite> SpriteOf(const std::string& templatePath);
  /// Images still waiting for their drawing.
  static size_t PendingCount();
};

}  // namespace game
