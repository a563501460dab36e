#include "game/collections/stands/received_pet.h"

#include "game/collections/eggs/gacha_manager.h"

namespace game {

void PresentReceivedPet(Pet_Config* pet) {
  // The reveal on the hatch stage when the player stands on the ground, otherwise the toast that names it.
  if (pet) Gacha_Manager::ShowReceivePet(pet);
}

}  // namespace game
