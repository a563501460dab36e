// Until the model drawing is linked in, a picture is its configured sprite; the drawing, where linked,
// replaces this weak definition.
#include "engine/ui/image.h"
#include "game/foundation/model_thumbnails.h"

namespace game {

[[gnu::weak]] void ModelThumbnails::Apply(engine::Image& image, const std::string& thumbnail, const std::string&) {
  if (!thumbnail.empty()) image.SetSprite(thumbnail);
}

}  // namespace game
