/*
 * Holds the parts of a skin that other code asks for and adjusts them to the character wearing it.
 * The references come from the authored fields or from Load, which collects them again from the
 * object's hierarchy, and the shadow switch works on whatever renderer list is held at that
 * moment.
 */
#include "game/climbing/characters/game_character_skin.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/climbing/characters/character_base.h"
#include "game/foundation/character_records.h"

namespace game::Game {

VANTER_TYPE(game::Game::CharacterSkin, "Game.CharacterSkin", ostrel::MonoCached);

void CharacterSkin::Describe(engine::Fields<CharacterSkin>& f) {
  f.Add("_animator", &CharacterSkin::_animator)
      .Add("_model", &CharacterSkin::_model)
      .Add("_renderers", &CharacterSkin::_renderers)
      .Add("_config", &CharacterSkin::_config);
}

engine::Animator* CharacterSkin::Animator() const {
  return _animator.Get();
}

engine::Transform* CharacterSkin::Model() const {
  return _model.Get();
}

Character_SkinConfig* CharacterSkin::Config() const {
  return _config.Get();
}

void CharacterSkin::Init(CharacterBase& character) {
  // Computer-driven characters are many and small on screen; only the player's skin keeps its shadows.
  if (character.IsType(CharacterType::Npc)) TurnOffShadow();
}

// Renderers that Load collects after this call keep their own shadow settings until it is called
// again.
void CharacterSkin::TurnOffShadow() {
  for (const auto& renderer : _renderers)
    if (engine::MeshRenderer* r = renderer.Get()) {
      r->castShadows = false;
      r->receiveShadows = false;
    }
}

std::string CharacterSkin::GetAvatar() const {
  const Character_SkinConfig* config = _config.Get();
  return config ? config->Avatar : std::string();
}

// Resets the scale of this object and of its first child; position, rotation and deeper objects
// keep their values.
void CharacterSkin::RestoreTransform() {
  GetTransform().SetLocalScale(glm::vec3(1));
  const auto& children = Owner().Children();
  if (!children.empty()) children.front()->GetTransform().SetLocalScale(glm::vec3(1));
}

void CharacterSkin::Load() {
  // Cleared first so that a second call does not list renderers twice. The model and configuration
  // references are left as authored, while the animator is replaced even when none is found.
  _renderers.clear();
  for (engine::MeshRenderer* r : Owner().GetComponentsInChildren<engine::MeshRenderer>()) _renderers.emplace_back(r);
  _animator = engine::Ref<engine::Animator>(Owner().GetComponentInChildren<engine::Animator>());
}

}  // namespace game::Game
