#pragma once
// The ledge climb-up of a kinematic character: a box cast during a jump finds a ledge whose top is near 60% of the
// capsule's height, and a scripted tween sequence lifts the character onto it, riding the ledge if it moves.

#include <glm/glm.hpp>

#include "engine/object/object.h"
#include "engine/physics/physics_types.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
template <class T>
class Fields;
}  // namespace engine

namespace game {

class CharacterKC;

class CharacterKCClimbUp {
 public:
  static void Describe(engine::Fields<CharacterKCClimbUp>& fields);

  float RayOffset = 0.5f;
  float RayOffsetBackExtra = 0.5f;
  engine::LayerMask DetectLayer = 0;
  float DetectionArea = 0.6f;
  float ClimbableDstGrace = 0.3f;
  float ClimbUpStandOffset = 0.2f;
  float DelayCompleteDuration = 0.1f;

  void Init(CharacterKC& controller);
  /// The character's position + up × capsule height × DetectionArea.
  glm::vec3 DetectClimbPoint() const;
  /// The ledge cast; a climbable ledge puts the controller in ClimbUp.
  void DetectClimbUp();
  /// Starts the sequence (the ClimbUp entry).
  void ClimbUp();
  /// Kills a running sequence.
  void Kill();

 private:
  glm::vec3 _offsetCharacterToHit{0};
  glm::vec3 _offsetTargetToCharacter{0};
  glm::vec3 _fallOffset{0};
  engine::RaycastHit _hit;
  engine::Ref<engine::Collider> _hitCollider;  // _hit's collider, kept alive-checked past the cast
  engine::Ref<engine::Transform> _hitTrans;
  CharacterKC* _controller = nullptr;
  engine::Sequence _sequence;
};

}  // namespace game
