#include "game/climbing/notify.h"

#include "engine/core/log.h"
#include "framework/presentation/toast/ui_notification_text.h"

namespace game {

void Notify(std::string_view message) {
  engine::Log::Info("toast: {}", message);  // the console keeps what the player was told
  ostrel::UINotificationText::Push(message);
}

}  // namespace game
