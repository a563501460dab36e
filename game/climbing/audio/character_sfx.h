#pragma once
// The climber's sounds: footsteps while the player walks, a climbing loop while a character moves on a
// ladder (pitch and volume follow slow climbing), a wind loop during long falls, a jump sound, and after a
// climb a landing sound whose loudness grows with the height of the jump-off (0.2 to 1, full from 3900 units).
// The three loops start silently on pooled players on the first frame and are switched on and off through
// their sources from then on. Without a character root on the object the component disables itself.

#include <vector>

#include "engine/object/object.h"
#include "framework/core/mono_cached.h"

namespace engine {
class AudioSource;
}
namespace ostrel {
class AudioConfig;
class AudioScript;
}  // namespace ostrel

namespace game {

class VanterCharacter;

class Character_Sfx : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Character_Sfx>& fields);

  void StopFootSteps();
  /// Volume of the next landing sound, 0.2 to 1, set at the forced climb exit.
  float LandingVolume() const { return _landingVolumn; }
  bool IsWindOn() const;
  bool IsClimbLoopOn() const;
  bool IsFootstepsOn() const;
  /// The last landing sound's player (none when none played).
  engine::AudioSource* LastLanding() const;
  engine::AudioSource* ClimbLoop() const;

  engine::Ref<ostrel::AudioConfig> _sfxFootsteps;
  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxJumps;
  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxLandings;
  engine::Ref<ostrel::AudioConfig> _sfxClimb;
  engine::Ref<ostrel::AudioConfig> _sfxWind;
  float _footstepThreshold = 1;  ///< Move speed (units/s) above which footsteps sound.

  /// The climbing loop's pitch for climb speed `s` (units/s): 0.2 when still, 1 from 1 unit a second.
  static float ClimbLoopPitch(float s);

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  VanterCharacter* Root();
  void HandleJump();
  void HandleLanded(bool hasJustClimbed);
  void HandleNearGround();
  void HandleClimbStart() { _isClimbing = true; }
  void HandleClimbEnd() { _isClimbing = false; }
  void HandleForceExit();
  void UpdateClimbLoop(float speed);
  void PlayLanding();
  static engine::Ref<ostrel::AudioScript> StartSilentLoop(ostrel::AudioConfig* config);
  static engine::AudioSource* Source(const engine::Ref<ostrel::AudioScript>& player);
  static void SetOn(const engine::Ref<ostrel::AudioScript>& player, bool on);
  static bool IsOn(const engine::Ref<ostrel::AudioScript>& player);
  void ReleaseLoop(engine::Ref<ostrel::AudioScript>& loop);
  ostrel::AudioScript* PlayOnce(const std::vector<engine::Ref<ostrel::AudioConfig>>& list);

  engine::Ref<VanterCharacter> _vanterCharacter;
  engine::Ref<engine::Component> motor;            // the CharacterMotor listened to
  engine::Ref<engine::Component> climbController;  // the ClimbController listened to
  engine::Ref<ostrel::AudioScript> _asFootsteps, _asClimb, _asWind;
  engine::Ref<ostrel::AudioScript> lastLanding;
  float _landingVolumn = 0;
  bool _isClimbing = false;
};

}  // namespace game
