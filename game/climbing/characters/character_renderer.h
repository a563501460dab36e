#pragma once
// Loads a kinematic character's look: instantiates the skin template of a Character_SkinConfig under the
// character, replaces the previous skin, lets only the latest load install its skin, and announces the skin.

#include "engine/object/event.h"
#include "engine/tasks/task.h"
#include "game/climbing/characters/character_base.h"

namespace engine {
class Transform;
}

namespace game {

class Character_SkinConfig;
namespace Game {
class CharacterSkin;
}

class CharacterRenderer : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterRenderer>& fields);

  Game::CharacterSkin* Skin() const;
  void Skin(Game::CharacterSkin* value);

  /// Releases the held skin and loads `config`'s; a later call cancels this one's wait.
  engine::Task<> LoadSkin(Character_SkinConfig* config);

  engine::Event<Game::CharacterSkin*> OnSkinLoaded;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Transform> _root;
  engine::Ref<Game::CharacterSkin> _skin;
  engine::Ref<Character_SkinConfig> _config;
  engine::CancellationSource _skinLoadCTS;
  uint64_t _busToken = 0;
};

}  // namespace game
