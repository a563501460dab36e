/*
 * Hands each message unchanged to the toast and keeps no state.
 */
#include "game/climbing/notify.h"

#include "framework/presentation/toast/ui_notification_text.h"

namespace game {

void Notify(std::string_view message) {
  ostrel::UINotificationText::Push(message);
}

}  // namespace game
