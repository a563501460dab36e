#pragma once
// Sits inside a skin model: its prepared bones follow the animated body as kinematic bodies with their colliders
// off, until Explode frees them into loose physics bodies thrown apart from the ragdoll's origin.

#include <vector>

#include "framework/core/mono_cached.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class CharacterRagdoll : public ostrel::MonoCached {
 public:
  /// One loose bone.
  struct Part {
    static void Describe(engine::Fields<Part>& fields);
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;  ///< May be empty.
  };

  static void Describe(engine::Fields<CharacterRagdoll>& fields);

  /// Stops the animation, then frees every part: collider on, body dynamic and pushed by the explosion, bone
  /// moved directly under the ragdoll's object in its world pose.
  void Explode();
  /// Fills the parts from the bodies of the active objects below (own object included), making each body
  /// kinematic and switching its collider off. Content carries the filled list; nothing calls this at run time.
  void GetParts();
  void DealDamage() {}
  const std::vector<Part>& Parts() const { return _parts; }

 private:
  std::vector<Part> _parts;
  float _explodeForce = 1000;
  float _explodeRadius = 10;  ///< World units.
};

}  // namespace game
