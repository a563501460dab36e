#pragma once
// Objects that look after themselves. AutoDestructObject removes (or only deactivates) its object `_delay`
// real seconds after each enable and then raises eventDestruct. AutoSpawnObject keeps one copy of a template
// at its place: it spawns at creation and, `_spawnTime` game seconds after the copy is gone, spawns again.
// VfxAutoPlay plays its particle system on enable and removes its object once the effect and the minimum
// time are over; it raises OnCompleted when disabled and again when destroyed.

#include <functional>
#include <string>

#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class ParticleSystem;
}

namespace ostrel {

class AutoDestructObject : public MonoCached {
 public:
  static void Describe(engine::Fields<AutoDestructObject>& fields);
  void Destruct();
  engine::Event<> eventDestruct;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float _delay = 0;  ///< Real seconds.
  bool _deactiveOnly = false;
  engine::Tween _tween;
};

class AutoSpawnObject : public engine::Behaviour {
 public:
  static constexpr const char* kNoTemplate = "Please add a item to spawn.";
  static void Describe(engine::Fields<AutoSpawnObject>& fields);
  /// Replaces the current copy with a new one at this object's position and rotation, without a parent.
  void SpawnTheItem();
  engine::SceneObject* currentItem() const { return _currentItem.Get(); }

 protected:
  void OnAwake() override;
  void OnFixedUpdate() override;

 private:
  std::string _template;  ///< Template path.
  float _spawnTime = 4;   ///< Game seconds after the copy is gone.
  bool _spawnAtStart = true;
  engine::Ref<engine::SceneObject> _currentItem;
  float _timer = 0;
};

class VfxAutoPlay : public MonoCached {
 public:
  static void Describe(engine::Fields<VfxAutoPlay>& fields);
  std::function<void()> OnCompleted;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::ParticleSystem> _particle;
  float _duration = 0;  ///< The particle system's duration, seconds.
  float _autoDestructDuration = 3;
  bool _disableOnDestruct = false;
  engine::Tween _tween;
};

}  // namespace ostrel
