#include "game/climbing/notify.h"

#include "engine/core/log.h"

namespace game {

void Notify(std::string_view message) {
  engine::Log::Info("toast: {}", message);
}

}  // namespace game
