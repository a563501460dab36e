#pragma once
// The kinematic character's sounds: the footstep loop, heard while it walks on stable ground faster than the
// threshold, and one-shot jump, landing and boost sounds through the pooled sound player (a light haptic when the
// player lands).

#include <vector>

#include "game/climbing/characters/character_base.h"

namespace ostrel {
class AudioConfig;
class AudioScript;
}  // namespace ostrel

namespace game {

class KCCharacterSfx : public CharacterComponent {
 public:
  static void Describe(engine::Fields<KCCharacterSfx>& fields);

  void PlayJump();
  void PlayLanding();
  void PlayBoost();
  void StopFootSteps();

  /// The footstep loop's pooled player (none before the start, after StopFootSteps or without a sound).
  ostrel::AudioScript* FootstepsPlayer() const;
  /// Whether the footstep loop is heard now.
  bool IsFootstepsHeard() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Ref<ostrel::AudioConfig> _sfxFootsteps;
  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxJumps;
  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxLandings;
  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxBoosts;
  ostrel::AudioScript* PlayOnce(const std::vector<engine::Ref<ostrel::AudioConfig>>& list);

  float _footstepThreshold = 0.5f;
  engine::Ref<ostrel::AudioScript> _asFootsteps;
};

}  // namespace game
