#pragma once
// Where the course brings its player back after a death: the last checkpoint reached (at first `_checkpoint`
// as authored). When the respawn wait of a death is over (the revive event for the character, or one naming no
// character), it asks for the revive at the checkpoint, facing the checkpoint's forward axis.

#include "engine/scene/behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class Character;
struct Event_Character_Revive;

class RespawnPoint : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<RespawnPoint>& fields);

  engine::Ref<Character> character;  ///< The runner it brings back.

  engine::Transform* Checkpoint() const { return _checkpoint.Get(); }
  void SetCheckpoint(engine::Transform& checkpoint) { _checkpoint = engine::Ref<engine::Transform>(&checkpoint); }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void StaticBus_Revive(const Event_Character_Revive* e);

  engine::Ref<engine::Transform> _checkpoint;
};

}  // namespace game
