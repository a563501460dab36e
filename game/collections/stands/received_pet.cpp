#include "game/collections/stands/received_pet.h"

#include <string>

#include "framework/presentation/toast/ui_notification_text.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_config.h"

namespace game {

void PresentReceivedPet(Pet_Config* pet) {
  if (!pet) return;
  std::string message = GameConstants::MsgReceivePet;
  if (size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, pet->Name);
  ostrel::UINotificationText::Push(message);
}

}  // namespace game
