/*
 * Finds and remembers the components and behaviours around a character, and switches its motor and
 * layer. The template getters in the header hand a type key and a match callback to FindCached or
 * FindInterface, which try the kept reference first and walk the scene tree only when it is empty.
 * Add-ons look the other way: Character() climbs from their own object to the root character and
 * keeps it. The motor, renderer, animator and fall detector are references registered as fields,
 * so their getters return null while nothing is set.
 */
#include "game/climbing/characters/character_base.h"

#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/rigidbody.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_fall_detector.h"
#include "game/climbing/characters/character_renderer.h"

namespace game {

VANTER_TYPE(game::CharacterBase, "Game.CharacterBase", ostrel::MonoCached);
VANTER_TYPE(game::CharacterComponent, "Game.CharacterComponent", ostrel::MonoCached);

namespace {

/// The own object first, then its active descendants depth first (nothing below an inactive object).
engine::Component* FindInActiveChildren(engine::SceneObject& object,
                                        const std::function<engine::Component*(engine::SceneObject&)>& match) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (engine::Component* found = match(object)) return found;
  for (engine::SceneObject* child : object.Children())
    if (engine::Component* found = FindInActiveChildren(*child, match)) return found;
  return nullptr;
}

// Tests the object itself before its parents, so the nearest match wins. Unlike the search
// downwards, it does not look at the active state.
engine::Component* FindInParents(engine::SceneObject& object,
                                 const std::function<engine::Component*(engine::SceneObject&)>& match) {
  for (engine::SceneObject* o = &object; o; o = o->Parent())
    if (engine::Component* found = match(*o)) return found;
  return nullptr;
}

// An interface such as ICharacterCollidable is not a component type, so each behaviour is put to
// the callback, a dynamic_cast in the header's templates, instead of being asked for by type.
engine::Behaviour* FirstBehaviour(engine::SceneObject& object, const std::function<bool(engine::Behaviour&)>& match) {
  for (engine::Behaviour* b : object.GetComponents<engine::Behaviour>())
    if (match(*b)) return b;
  return nullptr;
}

/// Every behaviour of the object and its descendants, inactive ones included, own object first.
engine::Behaviour* FirstBehaviourInChildren(engine::SceneObject& object,
                                            const std::function<bool(engine::Behaviour&)>& match) {
  if (engine::Behaviour* found = FirstBehaviour(object, match)) return found;
  for (engine::SceneObject* child : object.Children())
    if (engine::Behaviour* found = FirstBehaviourInChildren(*child, match)) return found;
  return nullptr;
}

}  // namespace

void CharacterBase::Describe(engine::Fields<CharacterBase>& f) {
  f.Add("_motor", &CharacterBase::_motor)
      .Add("_renderer", &CharacterBase::_renderer)
      .Add("_animator", &CharacterBase::_animator)
      .Add("_fallDetector", &CharacterBase::_fallDetector)
      .Add("_type", &CharacterBase::_type);
}

void CharacterComponent::Describe(engine::Fields<CharacterComponent>& f) {
  f.Add("_character", &CharacterComponent::_character);
}

void CharacterBase::OnAwake() {
  // A plain layer number, not a bit mask: layer 8 is kept as 8, not 256. SetLayer does not update
  // it.
  _layerMask = Owner().Layer();
}

engine::Rigidbody* CharacterBase::Rigidbody() {
  // Looked up on first use. A missing body is not remembered as missing, so one added later is
  // found by the next call.
  if (!_rb) _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  return _rb.Get();
}

engine::KinematicCharacterMotor* CharacterBase::Motor() const {
  return _motor.Get();
}
CharacterRenderer* CharacterBase::Renderer() const {
  return _renderer.Get();
}
CharacterAnimator* CharacterBase::Animator() const {
  return _animator.Get();
}
CharacterFallDetector* CharacterBase::FallDetector() const {
  return _fallDetector.Get();
}

void CharacterBase::SetLayer(int layer) {
  // The object must be on the new layer before the motor works out again what it collides with.
  Owner().SetLayer(layer);
  if (engine::KinematicCharacterMotor* motor = Motor()) motor->SetupCollisionLayersFromCollisionMatrix();
}

void CharacterBase::SetEnabled(bool isEnabled) {
  engine::KinematicCharacterMotor* motor = Motor();
  // Without a motor the body is left alone too. The body is taken from the motor's object, whereas
  // Rigidbody() looks on the character's own.
  if (!motor) return;
  motor->SetEnabled(isEnabled);
  // A disabled motor leaves the body where it is: physics must not push it meanwhile.
  if (auto* body = motor->Owner().GetComponent<engine::Rigidbody>()) body->SetKinematic(!isEnabled);
}

// The type is the whole key, so the three kinds of search share one entry per type.
engine::Component* CharacterBase::FindCached(std::type_index type, Search search,
                                             const std::function<engine::Component*(engine::SceneObject&)>& match) {
  auto it = _cachedComponents.find(type);
  // Only a live component counts as a hit. An entry left empty by a failed search, or whose
  // component was destroyed, leads to a new search.
  if (it != _cachedComponents.end() && it->second) return it->second.Get();
  engine::Component* found = nullptr;
  switch (search) {
    case Search::Near:
      // The own object is tested directly because FindInActiveChildren gives up at once on an
      // inactive one; this way an inactive character still finds its own components.
      found = match(Owner());
      if (!found) found = FindInActiveChildren(Owner(), match);
      if (!found) found = FindInParents(Owner(), match);
      break;
    case Search::Children:
      found = FindInActiveChildren(Owner(), match);
      break;
    case Search::Parents:
      found = FindInParents(Owner(), match);
      break;
  }
  _cachedComponents[type] = engine::Ref<engine::Component>(found);
  return found;
}

engine::Behaviour* CharacterBase::FindInterface(std::type_index type, bool children,
                                                const std::function<bool(engine::Behaviour&)>& match) {
  // A kept entry whose object has been destroyed reads as empty and is searched for again, so no caller ever
  // gets a destroyed behaviour.
  auto it = _cachedInterfaces.find(type);
  if (it != _cachedInterfaces.end() && it->second) return it->second.Get();
  engine::Behaviour* found = nullptr;
  if (children) {
    found = FirstBehaviourInChildren(Owner(), match);
  } else {
    // Climbs from the own object towards the root and stops at the first object with a match.
    for (engine::SceneObject* o = &Owner(); o && !found; o = o->Parent()) found = FirstBehaviour(*o, match);
  }
  _cachedInterfaces[type] = engine::Ref<engine::Behaviour>(found);
  return found;
}

// ---- add-ons ----

CharacterBase* CharacterComponent::Character() {
  // A reference set as a field wins over the search. A failed search leaves the reference empty,
  // so the next call tries again and the caller must cope with null until then.
  if (!_character) {
    CharacterBase* found = Owner().GetComponent<CharacterBase>();
    if (!found) found = Owner().GetComponentInParent<CharacterBase>();
    _character = engine::Ref<CharacterBase>(found);
  }
  return _character.Get();
}

bool CharacterExtensions::IsValid(const CharacterBase* character) {
  // The test for none has to come first, since the second operand dereferences the character.
  return !engine::IsNone(character) && character->Owner().ActiveInHierarchy();
}

bool CharacterExtensions::IsAlive(const CharacterBase* character) {
  // IsValid guards the state query against a null character. An inactive character counts as not
  // alive whatever its state.
  return IsValid(character) && !character->IsState("Death");
}

}  // namespace game
