#pragma once
// The root of a kinematic character (the capsule-motor stack that scenes such as the obstacle course carry): its
// motor and main add-ons, whether it is the player, caches of components and interfaces around it, the death and
// revive events, and the operations through which add-ons, player code and cameras address any such character.
// `Character` is the concrete root; add-ons derive from `CharacterComponent`. No code creates one: scenes and
// templates do, with every reference set in the content.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/object/event.h"
#include "engine/scene/scene_object.h"
#include "framework/core/mono_cached.h"

namespace engine {
class KinematicCharacterMotor;
class Rigidbody;
}  // namespace engine

namespace game {

class Character;
class CharacterRenderer;
class CharacterAnimator;
class CharacterFallDetector;

enum class CharacterType : int32_t { Npc = 0, Player = 1 };
enum class CharacterState : int32_t { Normal = 0, Death = 1 };

/// World objects that hear of a kinematic character's contacts. Nothing in the game implements it yet.
class ICharacterCollidable {
 public:
  virtual ~ICharacterCollidable() = default;
  virtual void OnCollisionEnterFunc(Character& character) = 0;
  virtual void OnCollisionExitFunc(Character& character) = 0;
  virtual void OnTriggerEnterFunc(Character& character) = 0;
  virtual void OnTriggerExitFunc(Character& character) = 0;
};

class CharacterBase : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<CharacterBase>& fields);

  bool IsPlayer() const { return _type == CharacterType::Player; }
  void IsPlayer(bool value) { _type = value ? CharacterType::Player : CharacterType::Npc; }
  /// The character's type (Type() is the engine's type information of the component).
  CharacterType Kind() const { return _type; }
  void Kind(CharacterType value) { _type = value; }
  bool IsType(CharacterType type) const { return _type == type; }
  engine::Rigidbody* Rigidbody();
  engine::KinematicCharacterMotor* Motor() const;
  CharacterRenderer* Renderer() const;
  CharacterAnimator* Animator() const;
  CharacterFallDetector* FallDetector() const;

  virtual void Kill() = 0;
  virtual void Revive(const glm::vec3& position, const glm::quat& rotation) = 0;
  virtual void Stop() = 0;
  virtual void Unstop() = 0;
  virtual void Victory() = 0;
  virtual glm::vec3 BaseVelocity() const = 0;
  virtual void AddSpeedBoostMultiplier(float multiple, float duration) = 0;
  virtual bool IsState(const std::string& stateName) const = 0;
  virtual bool IsStableOnGround() const = 0;
  virtual bool IsClimbingLadder() const = 0;
  /// Moves the object to `layer` and has the motor read the layers it collides with again.
  virtual void SetLayer(int layer);

  /// Enables or disables the motor; the motor's rigid body is kinematic exactly while the motor is off.
  void SetEnabled(bool isEnabled);

  /// A component near the character: the own object, then its active children, then its parents. Cached by type
  /// (an empty answer too) and looked up again once the cached one is destroyed.
  template <class T>
  T* GetComponentCached();
  template <class T>
  T* GetComponentInChildrenCached();
  template <class T>
  T* GetComponentInParentCached();
  /// The first behaviour implementing T on the own object and its children (or parents), inactive ones included.
  /// A found one is kept without a liveness test; no answer is searched for again next time.
  template <class T>
  T* GetInterfaceInChildrenCached();
  template <class T>
  T* GetInterfaceInParentCached();

  engine::Event<> EventDeath;
  engine::Event<> EventRevive;

 protected:
  void OnAwake() override;
  virtual void Death() = 0;

  engine::Ref<engine::KinematicCharacterMotor> _motor;
  engine::Ref<CharacterRenderer> _renderer;
  engine::Ref<CharacterAnimator> _animator;
  engine::Ref<CharacterFallDetector> _fallDetector;
  CharacterType _type = CharacterType::Npc;
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> _cachedComponents;
  std::unordered_map<std::type_index, engine::Ref<engine::Behaviour>> _cachedInterfaces;
  int32_t _layerMask = 0;  ///< The object's layer number when created.
  engine::Ref<engine::Rigidbody> _rb;

 private:
  enum class Search { Near, Children, Parents };
  engine::Component* FindCached(std::type_index type, Search search,
                                const std::function<engine::Component*(engine::SceneObject&)>& match);
  engine::Behaviour* FindInterface(std::type_index type, bool children,
                                   const std::function<bool(engine::Behaviour&)>& match);
};

/// Base of a kinematic character's add-ons: finds the root on its own object, else among its parents.
class CharacterComponent : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<CharacterComponent>& fields);
  CharacterBase* Character();

 protected:
  engine::Ref<CharacterBase> _character;
};

struct CharacterExtensions {
  /// The character exists and its object is active in the hierarchy.
  static bool IsValid(const CharacterBase* character);
  /// Valid and not in the state "Death".
  static bool IsAlive(const CharacterBase* character);
};

template <class T>
T* CharacterBase::GetComponentCached() {
  return dynamic_cast<T*>(FindCached(typeid(T), Search::Near,
                                     [](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<T>(); }));
}
template <class T>
T* CharacterBase::GetComponentInChildrenCached() {
  return dynamic_cast<T*>(FindCached(typeid(T), Search::Children,
                                     [](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<T>(); }));
}
template <class T>
T* CharacterBase::GetComponentInParentCached() {
  return dynamic_cast<T*>(FindCached(typeid(T), Search::Parents,
                                     [](engine::SceneObject& o) -> engine::Component* { return o.GetComponent<T>(); }));
}
template <class T>
T* CharacterBase::GetInterfaceInChildrenCached() {
  return dynamic_cast<T*>(
      FindInterface(typeid(T), true, [](engine::Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; }));
}
template <class T>
T* CharacterBase::GetInterfaceInParentCached() {
  return dynamic_cast<T*>(
      FindInterface(typeid(T), false, [](engine::Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; }));
}

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::CharacterType> {
  static constexpr std::pair<game::CharacterType, const char*> values[] = {{game::CharacterType::Npc, "Npc"},
                                                                           {game::CharacterType::Player, "Player"}};
};
}  // namespace engine
