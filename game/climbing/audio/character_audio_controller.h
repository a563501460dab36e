#pragma once
// A climbing character's footsteps (by the ground's surface and walking speed), a wind loop that swells with
// the speed of a fast fall, rhythmic climbing sounds, and jump, landing and climb-jump one-shots (its own
// sounds, else the factory's). Polls its motor and climb controller each frame and listens to their events.
// Footsteps and climbing sounds play at their stored volumes; the wind starts silent and fades in. Sounds
// go through the framework's pooled players.

#include <vector>

#include "engine/object/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class AudioSource;
}
namespace ostrel {
class AudioConfig;
class AudioScript;
}  // namespace ostrel

namespace game {

class CharacterAnimationStateMachine;
class CharacterMotor;
class ClimbController;
class PlayerMovement;
class CharacterAnimationStateMachine;
class SurfaceDetector;
class IInputProvider;

class CharacterAudioController : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CharacterAudioController>& fields);

  void SetFootstepVolume(float v);
  void SetWindVolume(float v);
  void SetClimbVolume(float v);
  void SetFootstepInterval(float min, float max);
  /// Seconds between steps at normalised walking speed v (0..1).
  float FootstepInterval(float v) const;
  /// The wind's target volume at vertical velocity vy (units/s).
  float WindTargetVolume(float vy) const;
  bool IsPlayingWind() const { return isPlayingWindSound; }
  engine::AudioSource* CurrentWind() const;
  int LastFootstepIndex() const { return lastFootstepIndex; }
  /// Picks an index in a set of `count` sounds: 0 for one, else random but never `last` again.
  static int PickIndex(int count, int last);

  std::vector<engine::Ref<ostrel::AudioConfig>> footstepSounds;
  float footstepVolume = 0.7f;
  float minFootstepInterval = 0.3f;
  float maxFootstepInterval = 0.6f;
  engine::Ref<ostrel::AudioConfig> windFallSound;
  float windStartVelocity = -8;
  float windVolumeMultiplier = 1;
  float windFadeTime = 0.5f;
  std::vector<engine::Ref<ostrel::AudioConfig>> climbSounds;
  float climbSoundInterval = 0.8f;
  float climbVolume = 0.6f;
  engine::Ref<ostrel::AudioConfig> jumpSound, landSound, climbJumpSound;

 protected:
  void OnAwake() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void HandleJump();
  void HandleLanded(bool hasJustClimbed);
  void HandleClimbStart();
  void HandleClimbJump();
  void UpdateFootsteps();
  void UpdateWind();
  void UpdateClimbSounds();
  void StopWind();
  void PlayFootstep();
  /// Plays a one-shot at the character, its volume scaled by `volume`; none without a sound.
  ostrel::AudioScript* PlayAt(ostrel::AudioConfig* sound, float volume = 1);
  IInputProvider* ClimbInputProvider() const;

  engine::Ref<CharacterMotor> motor;
  engine::Ref<ClimbController> climbController;
  engine::Ref<PlayerMovement> movement;
  engine::Ref<SurfaceDetector> surfaceDetector;
  engine::Ref<CharacterAnimationStateMachine> stateMachine;  // footsteps only in its ground state
  double lastFootstepTime = 0;
  double lastClimbSoundTime = 0;
  engine::Ref<ostrel::AudioScript> currentWindSound;
  bool isPlayingWindSound = false;
  int lastFootstepIndex = -1;
  int lastClimbSoundIndex = -1;
};

}  // namespace game
