#pragma once
// The kinematic character's landing effect: a random template placed at the character, sized and offset by the
// skin's scale, so a big skin raises a big puff of dust. Computer-driven characters get none unless enabled.

#include <string>
#include <vector>

#include "game/climbing/characters/character_base.h"

namespace game {

namespace Game {
class CharacterSkin;
}

class KCCharacterVfx : public CharacterComponent {
 public:
  static void Describe(engine::Fields<KCCharacterVfx>& fields);

  /// Spawns one landing effect at the scene root and returns it (none when nothing is spawned). The effect's
  /// template removes it; this component keeps nothing.
  engine::SceneObject* PlayLanding();
  void OnSkinLoaded(Game::CharacterSkin* skin);
  float Scale() const { return _scale; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void PlayLandingFromContent() { PlayLanding(); }

  std::vector<std::string>
      _vfxLandings;  ///< Effect templates; each one's position is an offset in the character's space.
  bool _enabledForNpc = false;
  float _scale = 1;  ///< The skin's scale.
};

}  // namespace game
