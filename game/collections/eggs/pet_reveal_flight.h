#pragma once
// The reveal flight of a hatched or received pet: the model is moved onto the hatch stage, then flies from
// where the egg vanished to 3 units in front of the camera, spinning and growing, plays the reveal sound of
// its rarity and turns to face the player. Game time.

#include <functional>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Pet_Config;

class PetRevealFlight {
 public:
  /// Re-parents `pet` under `parent` keeping its world pose and puts every object of it on `layer`.
  static void Spawn(engine::SceneObject& pet, engine::Transform& parent, int layer);
  /// The flight; returns the point 3 units in front of the main camera (`startPos` without one).
  static glm::vec3 FlyToCenter(engine::SceneObject& pet, Pet_Config* config, glm::vec3 startPos, float flightTime,
                               float startScale, float endScale, int rotateRounds, std::function<void()> onComplete);
  /// Centre of the pet's models in world space (its position when it has none).
  static glm::vec3 Center(const engine::SceneObject& pet);
};

}  // namespace game
