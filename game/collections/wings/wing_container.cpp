/*
 * Puts a wing model on a character and swaps it when an update event arrives. The start-up choice
 * and later events both end in Load, which first clears the old wing through ReleaseWing, then
 * awaits the model's template and builds the new one. Two cancellation sources guard this: one for
 * the start task, and one made afresh by each Load, which the next ReleaseWing cancels. The wing
 * component on the model only sets up its renderers.
 */
#include "game/collections/wings/wing_container.h"

#include "engine/content/asset_reference.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/collections/wings/wing_config.h"

namespace game {

VANTER_TYPE(game::Wing_Container, "Game.Wing_Container", engine::Behaviour);
VANTER_TYPE(game::Wing, "Game.Wing", engine::Behaviour);

void Wing_Container::Describe(engine::Fields<Wing_Container>& f) {
  f.Add("_character", &Wing_Container::_character).Add("_root", &Wing_Container::_root);
}

void Wing::Describe(engine::Fields<Wing>& f) {
  f.Add("_root", &Wing::_root);
}

void Wing::Optimize() {
  for (auto* r : Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
    r->castShadows = true;
    r->receiveShadows = false;
  }
}

void Wing_Container::OnAwake() {
  ostrel::StaticBus<Event_Wing_Updated>::Subscribe(this, &Wing_Container::StaticBus_Wing_Updated);
}

void Wing_Container::OnStart() {
  if (!_character) return;
  StartLoad(engine::Ref<Wing_Container>(this), _handeStartCTS.Token()).Forget();
}

engine::Task<> Wing_Container::StartLoad(engine::Ref<Wing_Container> self, engine::CancellationToken token) {
  Wing_Config* wing = nullptr;
  if (self->_character->IsPlayer()) {
    wing = FactoryWing::GetCurrent();
  } else if (const auto* set = FactoryWing::GetForNpc(); set && !set->empty()) {
    wing = (*set)[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(set->size())))].Get();
  }
  if (token.IsCancellationRequested()) co_return;
  co_await self->Load(wing);
}

engine::Task<> Wing_Container::Load(Wing_Config* config) {
  engine::Ref<Wing_Container> self(this);
  // Must come before the new source is stored in _cts, because it cancels whatever source it finds
  // there; the other way round, this load would cancel itself.
  ReleaseWing();
  // Shared between the member and this coroutine, so the flag can still be read after the await
  // when ReleaseWing has already dropped the member.
  auto cts = std::make_shared<engine::CancellationSource>();
  _cts = cts;
  _config = engine::Ref<Wing_Config>(config);
  if (!config || !config->AssetReference.RuntimeKeyIsValid()) co_return;
  engine::Ref<Wing_Config> wing(config);
  engine::TemplateHandle handle = co_await engine::LoadTemplateAsync(config->AssetReference);
  // A newer load, a release or the holder's end cancels this one: it then touches nothing of theirs.
  if (cts->IsCancellationRequested() || !self || !wing || !handle.Succeeded()) {
    handle.Release();
    co_return;
  }
  // Without a _root the model hangs directly on this object, and ReleaseWing then finds it only
  // through _wingInstance.
  engine::Transform* parent = self->_root ? self->_root.Get() : &self->GetTransform();
  engine::SceneObject& instance = handle.Instantiate(&parent->Owner());
  handle.Release();
  instance.GetTransform().SetLocalPosition(glm::vec3(0));
  instance.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  instance.GetTransform().SetLocalScale(glm::vec3(1));
  self->_wingInstance = engine::Ref<engine::SceneObject>(&instance);
  if (Wing* w = instance.GetComponent<Wing>()) w->Optimize();
  // Drawn, and hidden, with its wearer.
  instance.SetLayerRecursively(self->_character ? self->_character->Owner().Layer() : self->Owner().Layer());
  // Raised last, so listeners find the model placed and Config() already set.
  self->onWingLoaded.Raise(*wing);
}

void Wing_Container::ReleaseWing() {
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
  if (engine::SceneObject* instance = _wingInstance.Get()) engine::Engine().Destroy(*instance);
  _wingInstance = nullptr;
  // Clears everything under _root, so nothing but the wing should be parented there.
  if (engine::Transform* root = _root.Get())
    for (engine::SceneObject* child : root->Owner().Children()) engine::Engine().Destroy(*child);
  _config = nullptr;
}

void Wing_Container::StaticBus_Wing_Updated(const Event_Wing_Updated* e) {
  if (!e || !_character) return;
  // An event that names no character is meant for the player; one that names a character reaches
  // that wearer alone.
  if (!e->Character && !_character->IsPlayer()) return;
  if (e->Character && e->Character != _character.Get()) return;
  Load(e->Config).Forget();
}

void Wing_Container::OnDestroy() {
  // Stops a start task that has not reached Load yet; ReleaseWing then cancels a load that is
  // waiting for its template.
  _handeStartCTS.Cancel();
  ReleaseWing();
  ostrel::StaticBus<Event_Wing_Updated>::Unsubscribe(this, &Wing_Container::StaticBus_Wing_Updated);
}

}  // namespace game
