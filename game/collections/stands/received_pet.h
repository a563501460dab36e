#pragma once
// How a pet that a stand gave is shown to the player, once it is in the inventory.

namespace game {

class Pet_Config;

/// Tells the player about `pet`: "You received a new pet: {name}!".
void PresentReceivedPet(Pet_Config* pet);

}  // namespace game
