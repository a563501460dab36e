#include "game/foundation/model_thumbnails.h"

#include "engine/ui/image.h"

namespace game {

// Until the model drawing arrives: a configured sprite only.
void ModelThumbnails::Apply(engine::Image& image, const std::string& thumbnail, const std::string&) {
  if (!thumbnail.empty()) image.SetSprite(thumbnail);
}

}  // namespace game
