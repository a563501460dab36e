#pragma once
// Where the course brings its runner back after a fall: the last checkpoint reached (at first `_checkpoint` as
// authored). The revive itself is the character's own, after its respawn wait; as soon as the revived runner is
// announced, it is placed at the checkpoint, facing along the checkpoint's forward axis, before anything is drawn.

#include "engine/scene/behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class Character;
struct Event_Character_PostRevive;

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
  void StaticBus_PostRevive(const Event_Character_PostRevive* e);

  engine::Ref<engine::Transform> _checkpoint;
};

}  // namespace game
