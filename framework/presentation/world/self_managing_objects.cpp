/*
 * Runs three components whose objects remove or replace themselves by timer. AutoDestructObject
 * and VfxAutoPlay start a delayed call on enable, and its callback deactivates or destroys the
 * owner. AutoSpawnObject counts down in the fixed update instead, and just while it has no living
 * copy. The delayed calls hold a checked reference to their component, so a late callback finds it
 * gone and does nothing.
 */
#include "framework/presentation/world/self_managing_objects.h"

#include <algorithm>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"

namespace ostrel {

VANTER_TYPE(ostrel::AutoDestructObject, "Ostrel.AutoDestructObject", engine::Behaviour);
VANTER_TYPE(ostrel::AutoSpawnObject, "Ostrel.AutoSpawnObject", engine::Behaviour);
VANTER_TYPE(ostrel::VfxAutoPlay, "Ostrel.VfxAutoPlay", engine::Behaviour);

// Self-destruction.

void AutoDestructObject::Describe(engine::Fields<AutoDestructObject>& fields) {
  fields.Add("_delay", &AutoDestructObject::_delay).Add("_deactiveOnly", &AutoDestructObject::_deactiveOnly);
}

void AutoDestructObject::OnEnable() {
  // A new enable restarts the full delay instead of adding a second countdown.
  _tween.Kill();
  engine::Ref<AutoDestructObject> self(this);
  // The trailing true selects real seconds. VfxAutoPlay leaves this argument out.
  _tween = engine::tween::DelayedCall(
               _delay,
               [self] {
                 if (self) self->Destruct();
               },
               true)
               .SetTarget(*this);
}

// Disabling before the delay is over cancels the removal until the next enable.
void AutoDestructObject::OnDisable() {
  _tween.Kill();
}

void AutoDestructObject::OnDestroy() {
  _tween.Kill();
}

// Public, so other code can trigger the removal before the delay has passed.
void AutoDestructObject::Destruct() {
  if (_deactiveOnly) {
    Owner().SetActive(false);
  } else {
    engine::Engine().Destroy(Owner());
  }
  // Raised last: with _deactiveOnly set, listeners run after the object was deactivated.
  eventDestruct.Raise();
}

// Spawner.

void AutoSpawnObject::Describe(engine::Fields<AutoSpawnObject>& fields) {
  fields.Add("_template", &AutoSpawnObject::_template)
      .Add("_spawnTime", &AutoSpawnObject::_spawnTime)
      .Add("_spawnAtStart", &AutoSpawnObject::_spawnAtStart);
}

void AutoSpawnObject::OnAwake() {
  _timer = _spawnTime;
  if (_spawnAtStart) SpawnTheItem();
}

void AutoSpawnObject::SpawnTheItem() {
  // The old copy goes even when the template is empty, so such a call leaves no copy at all.
  if (_currentItem) engine::Engine().Destroy(*_currentItem);
  _currentItem = nullptr;
  if (_template.empty()) {
    engine::Log::Warning("{}", kNoTemplate);
    return;
  }
  engine::SceneObject& item = engine::ContentLoader::Instantiate(_template, nullptr);
  item.GetTransform().SetPosition(GetTransform().Position());
  item.GetTransform().SetRotation(GetTransform().Rotation());
  _currentItem = engine::Ref<engine::SceneObject>(&item);
}

void AutoSpawnObject::OnFixedUpdate() {
  // While a copy lives the timer stands still, so the wait starts once it is gone. At 4 seconds
  // and steps of 0.02 that takes about 200 updates.
  if (_currentItem) return;
  _timer -= engine::GameTime().deltaTime;
  if (_timer > 0) return;
  // Reset before spawning, so an empty template repeats its warning once per _spawnTime and not on
  // every update.
  _timer = _spawnTime;
  SpawnTheItem();
}

// Effect.

void VfxAutoPlay::Describe(engine::Fields<VfxAutoPlay>& fields) {
  fields.Add("_particle", &VfxAutoPlay::_particle)
      .Add("_duration", &VfxAutoPlay::_duration)
      .Add("_autoDestructDuration", &VfxAutoPlay::_autoDestructDuration)
      .Add("_disableOnDestruct", &VfxAutoPlay::_disableOnDestruct);
}

void VfxAutoPlay::OnEnable() {
  if (!_particle) _particle = engine::Ref<engine::ParticleSystem>(Owner().GetComponent<engine::ParticleSystem>());
  if (_particle) {
    // Play() below starts the effect on each enable, so the particle system must not also start
    // itself.
    _particle->playOnAwake = false;
    _particle->Play();
  }
  _tween.Kill();
  engine::Ref<VfxAutoPlay> self(this);
  // The longer time wins: 0 and 3 wait 3 seconds, 5 and 3 wait 5. The countdown runs even when no
  // particle system was found.
  _tween = engine::tween::DelayedCall(std::max(_duration, _autoDestructDuration), [self] {
             if (!self) return;
             if (self->_disableOnDestruct) {
               self->Owner().SetActive(false);
             } else {
               engine::Engine().Destroy(self->Owner());
             }
           }).SetTarget(*this);
}

// Raised for any disable, also one that comes before the effect is over. The tween is not killed
// here, just by the next enable or by OnDestroy. Handlers must cope with a second call when the
// object is destroyed.
void VfxAutoPlay::OnDisable() {
  if (OnCompleted) OnCompleted();
}

void VfxAutoPlay::OnDestroy() {
  if (OnCompleted) OnCompleted();
  _tween.Kill();
}

}  // namespace ostrel
