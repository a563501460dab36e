#pragma once
// Kills a kinematic character that has dropped more than `_threshold` units below the height where it last
// stood on stable ground, held a ladder or was revived, and plays a falling sound on request. A fall event for
// its character lifts it off the ground for a moment, so a push over an edge really falls.

#include <vector>

#include "engine/tasks/task.h"
#include "framework/presentation/audio/audio_playback.h"
#include "game/climbing/characters/character_base.h"

namespace engine {
class KinematicCharacterMotor;
}
namespace ostrel {
class AudioConfig;
}

namespace game {

struct Event_Character_Fall;

class CharacterFallDetector : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterFallDetector>& fields);

  /// Stops the falling sound held, then plays a random one of `sfx` (not placed, not looping) and holds it.
  void FallingSfx();
  /// World height the drop is measured from.
  float GroundY() const { return _groundY; }

 protected:
  void OnAwake() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnCharacterRevive();
  void StaticBus_Character_Fall(const Event_Character_Fall* e);
  engine::Task<> RestoreGroundSolving(engine::Ref<engine::KinematicCharacterMotor> motor);

  float _threshold = 10;  ///< World units.
  std::vector<engine::Ref<ostrel::AudioConfig>> sfx;
  ostrel::AudioPlayback _asFall;
  float _groundY = 0;                      ///< World units.
  engine::Ref<CharacterBase> _subscribed;  ///< The character whose revive event this listens to.
  engine::RoutineHandle _groundSolvingWait;
  engine::Ref<engine::KinematicCharacterMotor> _groundSolvingMotor;  ///< Ground solving is off on it meanwhile.
};

}  // namespace game
