/*
 * Places a randomly chosen landing effect at the character and returns it to the caller. The
 * component listens to the character's renderer from awake to destruction, and each skin that
 * loads sets the scale used by later landings. Until a skin has loaded, the authored scale
 * applies.
 */
#include "game/climbing/characters/kc_character_vfx.h"

#include "engine/content/content_loader.h"
#include "engine/scene/transform.h"
#include "framework/core/extensions_list.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/game_character_skin.h"

namespace game {

VANTER_TYPE(game::KCCharacterVfx, "Game.KCCharacterVfx", game::CharacterComponent);

void KCCharacterVfx::Describe(engine::Fields<KCCharacterVfx>& fields) {
  fields.Add("_vfxLandings", &KCCharacterVfx::_vfxLandings)
      .Add("_enabledForNpc", &KCCharacterVfx::_enabledForNpc)
      .Add("_scale", &KCCharacterVfx::_scale)
      .Method("PlayLanding", &KCCharacterVfx::PlayLandingFromContent);
}

void KCCharacterVfx::OnAwake() {
  if (CharacterBase* character = Character())
    if (CharacterRenderer* renderer = character->Renderer())
      renderer->OnSkinLoaded.Add(this, &KCCharacterVfx::OnSkinLoaded);
}

void KCCharacterVfx::OnDestroy() {
  if (CharacterBase* character = Character())
    if (CharacterRenderer* renderer = character->Renderer())
      renderer->OnSkinLoaded.Remove(this, &KCCharacterVfx::OnSkinLoaded);
}

void KCCharacterVfx::OnSkinLoaded(Game::CharacterSkin* skin) {
  // One axis stands for all three, so a skin is expected to be scaled evenly. A null skin keeps
  // the previous scale.
  if (skin) _scale = skin->GetTransform().LocalScale().x;
}

engine::SceneObject* KCCharacterVfx::PlayLanding() {
  CharacterBase* character = Character();
  if (!character) return nullptr;
  if (!character->IsPlayer() && !_enabledForNpc) return nullptr;
  if (_vfxLandings.empty()) return nullptr;
  engine::SceneObject& effect = engine::ContentLoader::Instantiate(ostrel::ExtensionsList::GetRandom(_vfxLandings));
  engine::Transform& t = effect.GetTransform();
  // Read before SetPosition overwrites it, since the template's position is the offset. At scale
  // 2, an offset of (0, 0.1, 0) becomes (0, 0.2, 0).
  glm::vec3 authored = t.LocalPosition();
  t.SetLocalScale(glm::vec3(_scale));
  t.SetPosition(character->GetTransform().TransformPoint(authored * _scale));
  return &effect;
}

}  // namespace game
