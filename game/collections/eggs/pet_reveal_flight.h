#pragma once
// The reveal flight of a hatched or received pet once it is on the hatch stage (Pet::Spawn): it flies from
// where the egg vanished to 3 units in front of the camera, spinning and growing, plays the reveal sound of
// its rarity and turns to face the player. Game time.

#include <functional>

#include <glm/glm.hpp>

namespace game {

class Pet;
class Pet_Config;

class PetRevealFlight {
 public:
  /// Binds `pet` to `config`, then flies it; returns the point 3 units in front of the main camera (`startPos`
  /// without one). `onComplete` runs when it has landed and turned to the camera.
  static glm::vec3 FlyToCenter(Pet& pet, Pet_Config* config, glm::vec3 startPos, float flightTime, float startScale,
                               float endScale, int rotateRounds, std::function<void()> onComplete);
};

}  // namespace game
