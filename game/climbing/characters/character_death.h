#pragma once
// A kinematic character's death as the player sees it: the skin disappears and leaves either an exploding copy
// of itself (when the skin carries a ragdoll) or a death effect, a death sound plays, and the death and the wish
// to be revived after the respawn wait go out on the bus. The revive takes the copy away and shows the skin.

#include <string>
#include <vector>

#include "game/climbing/characters/character_base.h"

namespace ostrel {
class AudioConfig;
}

namespace game {

class CharacterDeath : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterDeath>& fields);

  /// The current skin's root object, looked up again once the kept one is gone; none without a skin.
  engine::SceneObject* RootObject();
  engine::SceneObject* Ragdoll() const { return _objRagdoll.Get(); }
  engine::SceneObject* Effect() const { return _objVfx.Get(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnCharacterDeath();
  void OnCharacterRevive();

  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxDeaths;
  std::string _vfx;  ///< Template path of the effect used when the skin has no ragdoll; empty for none.
  engine::Ref<engine::SceneObject> _objRagdoll;
  engine::Ref<engine::SceneObject> _objRootCached;
  engine::Ref<engine::SceneObject> _objVfx;
  engine::Ref<CharacterBase> _subscribed;
};

}  // namespace game
