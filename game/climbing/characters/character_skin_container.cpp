/*
 * Swaps the body a character wears. The start and the skin-updated event both go through Load,
 * which parks the wings on this object, destroys the old body, waits for the template and then
 * puts the new body in place. A cancellation source held both by the member and by the running
 * load decides which of several overlapping loads may still touch the object. The animator is
 * rebound right after the body appears and once more after a short delay.
 */
#include "game/climbing/characters/character_skin_container.h"

#include "engine/animation/animator.h"
#include "engine/content/asset_reference.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/collections/wings/wing_container.h"

namespace game {

VANTER_TYPE(game::CharacterSkin_Container, "Torvane.CharacterSkin_Container", engine::Behaviour);

namespace {
constexpr double kRebindDelaySeconds = 0.2;  ///< Game time; the new body's rest pose has settled by then.
}

void CharacterSkin_Container::Describe(engine::Fields<CharacterSkin_Container>& f) {
  f.Add("_character", &CharacterSkin_Container::_character)
      .Add("_root", &CharacterSkin_Container::_root)
      .Add("_wingContainer", &CharacterSkin_Container::_wingContainer)
      .Add("_wingPosition", &CharacterSkin_Container::_wingPosition);
}

void CharacterSkin_Container::OnAwake() {
  _animController = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!_wingContainer)
    if (auto* wings = Owner().GetComponentInChildren<Wing_Container>(true))
      _wingContainer = engine::Ref<engine::Transform>(&wings->GetTransform());
  ostrel::StaticBus<Event_CharacterSkin_Updated>::Subscribe(this,
                                                            &CharacterSkin_Container::StaticBus_CharacterSkin_Updated);
}

void CharacterSkin_Container::OnStart() {
  if (!_character) return;
  CharacterSkin_Config* skin = nullptr;
  if (_character->IsPlayer()) {
    skin = FactoryCharacterSkin::GetCurrent();
  } else if (const auto& all = FactoryCharacterSkin::Configs(); !all.empty()) {
    // Computer climbers wear any skin of the catalogue, bought or not.
    skin = all[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(all.size())))].Get();
  }
  // A missing current skin or an empty catalogue still goes through Load, which then strips the
  // old body and stops there.
  Load(skin).Forget();
}

engine::Transform& CharacterSkin_Container::Parent() {
  return _root ? *_root.Get() : GetTransform();
}

engine::Task<> CharacterSkin_Container::Load(CharacterSkin_Config* config) {
  // The component can be destroyed while the load waits, so everything after the wait goes through
  // this reference instead of `this`.
  engine::Ref<CharacterSkin_Container> self(this);
  SetParentWing(&GetTransform());
  ReleaseSkin();
  // The local copy keeps the source alive after ReleaseSkin resets the member. After the wait this
  // load therefore reads its own flag, not that of a newer load that has since filled `_cts`.
  auto cts = std::make_shared<engine::CancellationSource>();
  _cts = cts;
  if (!config || !config->AssetReference.RuntimeKeyIsValid()) co_return;
  engine::Ref<CharacterSkin_Config> skin(config);
  engine::TemplateHandle handle = co_await engine::LoadTemplateAsync(config->AssetReference);
  // A newer load, a release or the holder's end cancels this one, silently: it then touches nothing of theirs.
  if (cts->IsCancellationRequested() || !self || !skin || !handle.Succeeded()) {
    handle.Release();
    co_return;
  }
  try {
    engine::SceneObject& instance = handle.Instantiate(&self->Parent().Owner());
    handle.Release();
    // The body is drawn on its character's layer, so a hatch that hides the player hides all of him.
    instance.SetLayerRecursively(self->Owner().Layer());
    engine::Transform& t = instance.GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1));
    // Instance and config are stored before the event is raised, so a listener that asks this
    // object for them sees the new skin. RebindAnimator below also reads the instance.
    self->_skinInstance = engine::Ref<engine::SceneObject>(&instance);
    self->_config = skin;
    self->onSkinLoaded.Raise(*skin);
    // A model without a wing anchor leaves the wings on this object, where the load put them.
    if (auto* model = instance.GetComponent<CharacterSkin>(); model && model->WingFollower())
      self->SetParentWing(model->WingFollower());
    self->RebindAnimator();
  } catch (const std::exception& e) {
    // A failure while placing the body is logged here instead of leaving the task, and the delayed
    // rebind below still runs.
    engine::Log::Error("CharacterSkin_Container on \"{}\": {}", self->Owner().Name(), e.what());
  }
  // Not awaited, so Load is finished once the body is in place. The token belongs to this load, so
  // a newer load or a release cancels the wait as well.
  RebindLater(self, cts->Token()).Forget();
}

engine::Task<> CharacterSkin_Container::RebindLater(engine::Ref<CharacterSkin_Container> self,
                                                    engine::CancellationToken token) {
  co_await engine::Seconds(kRebindDelaySeconds, token);
  if (self) self->RebindAnimator();
}

// The first call after a load normally finds the animator on another root and points it at the new
// body. The delayed call then finds the root already right and takes the plain rebind. With no
// body worn it also just rebinds.
void CharacterSkin_Container::RebindAnimator() {
  engine::Animator* animator = _animController.Get();
  if (!animator) return;
  // The clips name the joints below the body; the body is the worn model's root.
  engine::SceneObject* body = _skinInstance.Get();
  if (body && animator->Root().Get() != body) {
    animator->SetRoot(engine::Ref<engine::SceneObject>(body));
  } else {
    animator->Rebind();
  }
}

// Cancels a load still under way, then destroys the worn body. With a root assigned, its other
// children go too, which clears a body authored in the scene that `_skinInstance` does not track;
// the wing holder is spared. Without a root nothing but the tracked body is destroyed, since this
// object's own children may be something else.
void CharacterSkin_Container::ReleaseSkin() {
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
  if (engine::SceneObject* instance = _skinInstance.Get()) engine::Engine().Destroy(*instance);
  _skinInstance = nullptr;
  if (engine::Transform* root = _root.Get())
    for (engine::SceneObject* child : root->Owner().Children())
      if (!_wingContainer || child != &_wingContainer->Owner()) engine::Engine().Destroy(*child);
  _config = nullptr;
}

void CharacterSkin_Container::SetParentWing(engine::Transform* parent) {
  engine::Transform* wings = _wingContainer.Get();
  if (!wings || !parent) return;
  wings->Owner().SetParent(&parent->Owner(), true);
  // Set after the reparenting because the authored position is relative to the new parent.
  wings->SetLocalPosition(_wingPosition);
}

void CharacterSkin_Container::StaticBus_CharacterSkin_Updated(const Event_CharacterSkin_Updated* e) {
  if (!e || !_character) return;
  // An event that names no character is meant for the player, so computer climbers drop it; one
  // that names a character is taken by that character alone.
  if (!e->Character && !_character->IsPlayer()) return;
  if (e->Character && e->Character != _character.Get()) return;
  Load(e->Config).Forget();
}

void CharacterSkin_Container::OnDestroy() {
  // Also cancels a pending load, so a template that arrives later is released instead of being
  // instantiated.
  ReleaseSkin();
  ostrel::StaticBus<Event_CharacterSkin_Updated>::Unsubscribe(
      this, &CharacterSkin_Container::StaticBus_CharacterSkin_Updated);
}

}  // namespace game
