#pragma once
// The root component of a kinematic skin template: its animator, model and renderers and its configuration.
// Computer-driven characters' skins cast and receive no shadows.

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/mono_cached.h"

namespace engine {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterBase;
class Character_SkinConfig;

namespace Game {

class CharacterSkin : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<CharacterSkin>& fields);

  engine::Animator* Animator() const;
  engine::Transform* Model() const;
  Character_SkinConfig* Config() const;

  void Init(CharacterBase& character);
  void TurnOffShadow();
  /// The configuration's avatar sprite path; empty without a configuration.
  std::string GetAvatar() const;
  void RestoreTransform();
  /// Collects the renderers and the first animator of the skin's active objects.
  void Load();
  template <class T>
  T* GetComponentCached();
  template <class T>
  T* GetComponentInChildrenCached();

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Transform> _model;
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> _cachedComponents;
  engine::Ref<Character_SkinConfig> _config;
};

template <class T>
T* CharacterSkin::GetComponentCached() {
  // The two lookups share one cache: an entry the children search found below the skin does not answer here.
  auto& slot = _cachedComponents[typeid(T)];
  if (!slot || &slot->Owner() != &Owner()) slot = engine::Ref<engine::Component>(Owner().GetComponent<T>());
  return dynamic_cast<T*>(slot.Get());
}
template <class T>
T* CharacterSkin::GetComponentInChildrenCached() {
  auto& slot = _cachedComponents[typeid(T)];
  if (!slot) slot = engine::Ref<engine::Component>(Owner().GetComponentInChildren<T>());
  return dynamic_cast<T*>(slot.Get());
}

}  // namespace Game
}  // namespace game
