#pragma once
// The player's effects: speed lines shown while it falls fast (after 0.4 s, so a hop never shows them),
// sparkles while it climbs, and on landing after a climb a dust burst, plus a ground crack after a jump-off
// above 250 units, both scaled 1 to 3 by the height of the jump-off; big landings shake the camera too.
// The landing effects are the shared templates of FactoryPrefab (`VfxSmoke`, `VfxGroundCrack`), which remove
// themselves; a missing one is reported once and skipped. Does nothing on a computer climber.

#include <string>

#include "game/climbing/characters/vanter_character.h"

namespace game {

class Character_Vfx : public VanterCharacter_Component {
 public:
  static void Describe(engine::Fields<Character_Vfx>& fields);

  float VfxScale() const { return _vfxScale; }
  bool IsGroundCrackEnabled() const { return _isEnabledGroundCrack; }
  /// The last landing's dust and crack (none when not made or already gone).
  engine::SceneObject* LastSmoke() const { return lastSmoke.Get(); }
  engine::SceneObject* LastGroundCrack() const { return lastCrack.Get(); }

  engine::Ref<engine::SceneObject> _vfxFalldown;
  engine::Ref<engine::SceneObject> _vfxClimb;  ///< Sparkles while climbing.
  uint32_t _groundLayer = 0xFFFFFFFFu;
  /// Camera shake at effect scale 3 (world units); none up to `shakeFromScale`.
  float shakeAmplitude = 0.9f;
  float shakeFromScale = 1.2f;
  float shakeDuration = 0.6f;

  static constexpr float kFallEffectDelay = 0.4f;   ///< Seconds of fast fall before the lines show.
  static constexpr float kGroundCrackHeight = 250;  ///< Display metres of jump-off above which the ground cracks.

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void HandleLanded(bool hasJustClimbed);
  void HandleForceExit();
  engine::SceneObject* Spawn(const std::string& templatePath, const glm::vec3& position);

  engine::Ref<engine::Component> motor;
  engine::Ref<engine::Component> climbController;
  engine::Ref<engine::SceneObject> lastSmoke, lastCrack;
  float _vfxScale = 0;
  float _fastFallElapsedTime = 0;
  bool _isEnabledGroundCrack = false;
  bool warnedMissingTemplate = false;  // a missing template is reported once
};

}  // namespace game
