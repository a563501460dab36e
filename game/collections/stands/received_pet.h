#pragma once
// How a pet that a stand gave is shown to the player, once it is in the inventory.

namespace game {

class Pet_Config;

/// Shows `pet` to the player: its reveal, or in the air the toast "You received a new pet: {name}!".
void PresentReceivedPet(Pet_Config* pet);

}  // namespace game
