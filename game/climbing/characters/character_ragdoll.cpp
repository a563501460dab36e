/*
 * Collects the physics bodies of a model and later lets them loose. Preparation leaves each body
 * kinematic with its collider off; the explosion walks the same stored list and reverses both, so
 * a body missing from the list stays as it was.
 */
#include "game/climbing/characters/character_ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace game {

VANTER_RECORD(game::CharacterRagdoll::Part, "Game.CharacterRagdoll.Part");
VANTER_TYPE(game::CharacterRagdoll, "Game.CharacterRagdoll", ostrel::MonoCached);

void CharacterRagdoll::Part::Describe(engine::Fields<Part>& f) {
  f.Add("transform", &Part::transform).Add("rigidbody", &Part::rigidbody).Add("collider", &Part::collider);
}

void CharacterRagdoll::Describe(engine::Fields<CharacterRagdoll>& f) {
  f.Add("_parts", &CharacterRagdoll::_parts)
      .Add("_explodeForce", &CharacterRagdoll::_explodeForce)
      .Add("_explodeRadius", &CharacterRagdoll::_explodeRadius);
}

void CharacterRagdoll::Explode() {
  engine::Animator* animator = Owner().GetComponentInParent<engine::Animator>();
  if (!animator) animator = Owner().GetComponentInChildren<engine::Animator>(true);
  // A running animator would keep writing its poses over bones that physics now moves.
  if (animator) animator->SetEnabled(false);
  // Limbs are rigid models on their own objects, so there is no deformed mesh to keep updating off screen.
  glm::vec3 origin = GetTransform().Position();
  for (const Part& part : _parts) {
    if (engine::Collider* collider = part.collider.Get()) collider->SetEnabled(true);
    if (engine::Rigidbody* body = part.rigidbody.Get()) {
      // The body becomes dynamic before the push, since a kinematic body does not react to forces.
      body->SetKinematic(false);
      body->AddExplosionForce(_explodeForce, origin, _explodeRadius);
    }
    // Leaving the bone hierarchy keeps a flying limb from dragging the bones that were below it.
    if (engine::Transform* bone = part.transform.Get()) bone->Owner().SetParent(&Owner(), true);
  }
}

void CharacterRagdoll::GetParts() {
  // Clearing first lets the list be rebuilt without duplicate parts.
  _parts.clear();
  for (engine::Rigidbody* body : Owner().GetComponentsInChildren<engine::Rigidbody>()) {
    Part part;
    part.transform = engine::Ref<engine::Transform>(&body->GetTransform());
    part.rigidbody = engine::Ref<engine::Rigidbody>(body);
    part.collider = engine::Ref<engine::Collider>(body->Owner().GetComponent<engine::Collider>());
    body->SetKinematic(true);
    if (engine::Collider* collider = part.collider.Get()) collider->SetEnabled(false);
    _parts.push_back(std::move(part));
  }
}

}  // namespace game
