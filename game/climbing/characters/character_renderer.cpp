#include "game/climbing/characters/character_renderer.h"

#include "engine/content/asset_reference.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/foundation/character_records.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::CharacterRenderer, "Game.CharacterRenderer", game::CharacterComponent);

void CharacterRenderer::Describe(engine::Fields<CharacterRenderer>& f) {
  f.Add("_root", &CharacterRenderer::_root);
}

Game::CharacterSkin* CharacterRenderer::Skin() const {
  return _skin.Get();
}

void CharacterRenderer::Skin(Game::CharacterSkin* value) {
  _skin = engine::Ref<Game::CharacterSkin>(value);
}

void CharacterRenderer::OnAwake() {
  _busToken = ostrel::StaticBus<Event_Character_SkinUpdate>::Subscribe([this](const Event_Character_SkinUpdate* e) {
    if (!e) return;
    CharacterBase* own = Character();
    if (e->Character ? e->Character != own : !(own && own->IsPlayer())) return;
    LoadSkin(e->Config).Forget();
  });
}

void CharacterRenderer::OnDestroy() {
  ostrel::StaticBus<Event_Character_SkinUpdate>::Unsubscribe(_busToken);
  // The skin goes with the renderer; a load still on its way finds the renderer gone and keeps nothing.
  if (Game::CharacterSkin* skin = _skin.Get()) engine::Engine().Destroy(skin->Owner());
  _skin = nullptr;
}

engine::Task<> CharacterRenderer::LoadSkin(Character_SkinConfig* config) {
  // No configuration (an empty catalogue) keeps whatever the character wears.
  if (!config) co_return;
  // Only the latest load may install its skin: every earlier one sees its source cancelled.
  _skinLoadCTS.Cancel();
  _skinLoadCTS = engine::CancellationSource();
  engine::CancellationToken token = _skinLoadCTS.Token();
  engine::Ref<CharacterRenderer> self(this);
  if (Game::CharacterSkin* old = _skin.Get()) engine::Engine().Destroy(old->Owner());
  _skin = nullptr;
  engine::Ref<Character_SkinConfig> skinConfig(config);
  engine::TemplateHandle handle;
  try {
    handle = co_await engine::LoadTemplateAsync(config->Prefab);
    if (token.IsCancellationRequested() || !self || !skinConfig || !handle.Succeeded()) {
      handle.Release();
      co_return;
    }
    engine::Transform& parent = self->_root ? *self->_root.Get() : self->GetTransform();
    engine::SceneObject& instance = handle.Instantiate(&parent.Owner());
    handle.Release();
    auto* skin = instance.GetComponent<Game::CharacterSkin>();
    if (!skin) co_return;  // not a skin template: the copy is left as it is, unannounced
    self->_skin = engine::Ref<Game::CharacterSkin>(skin);
    if (CharacterBase* character = self->Character()) skin->Init(*character);
    skin->GetTransform().SetLocalPosition(glm::vec3(0));
    skin->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    self->_config = skinConfig;
    self->OnSkinLoaded.Raise(skin);
  } catch (const engine::OperationCanceled&) {
    handle.Release();
  } catch (const std::exception& e) {
    handle.Release();
    engine::Log::Error("CharacterRenderer on \"{}\": {}", self ? self->Owner().Name() : std::string("?"), e.what());
  }
}

}  // namespace game
