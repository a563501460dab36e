#pragma once
// The ladder half of a climbing character. The ladder zone says when the character is in a ladder's volume
// and which way the ladder faces; from the vertical movement input this decides when climbing starts and
// ends, moves the character along the ladder at the climb speed, and announces every change. It owns the
// climb speed: 3 units a second raised by the wing and skin energies, scaled by the world's climb
// multiplier, then by the fatigue factor. After a forced exit (jump-off, top-out) no climb starts or ends
// by input for climbCooldown seconds.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace engine {
class CharacterController;
}

namespace game {

class CharacterMotor;
class VanterCharacter;
class IClimbEnergyConfig;

class ClimbController : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ClimbController>& fields);

  bool IsClimbing() const { return isClimbing; }
  bool IsInLadderZone() const { return isInLadderZone; }
  float ClimbSpeed() const { return climbSpeed; }
  float BaseCalculatedSpeed() const { return baseCalculatedSpeed; }
  const glm::vec3& LadderDirection() const { return ladderDirection; }
  bool IsActivelyClimbing() const { return isActivelyClimbing; }
  bool HasJustClimbed() const { return _hasJustClimbed; }
  void HasJustClimbed(bool value) { _hasJustClimbed = value; }
  const glm::vec2& MoveInput() const { return _moveInput; }

  void SetInLadderZone(bool inZone, glm::vec3 ladderDir);
  void HandleMovementInput(glm::vec2 moveInput);
  void HandleClimbing(float verticalInput);
  void ForceExitClimbing();
  void TryStartClimb();
  bool CanStartClimbing() const;
  bool CanExitClimbing() const;
  float GetClimbCooldownRemaining() const;
  float GetClimbAnimationSpeed(float climbInput) const;
  void RecalculateBaseSpeed();
  void SetSpeedMultiplier(float multiplier);
  void SetClimbSpeed(float newSpeed) { climbSpeed = std::max(0.0f, newSpeed); }
  void SetClimbCooldown(float newCooldown) { climbCooldown = std::max(0.0f, newCooldown); }
  void SetClimbThresholds(float inputThreshold, float exitThreshold);
  void SetAnimationSpeedParameters(float minSpeed, float maxSpeed);
  /// Energies of the equipped wing and skin (their loaded events hand them in).
  void SetWingEnergy(double energy);
  void SetSkinEnergy(double energy);
  /// Handlers of the wing holder's and the skin holder's loaded events, bound while enabled.
  void OnChangeWing(const IClimbEnergyConfig& newConfig);
  void OnChangeSkin(const IClimbEnergyConfig& newConfig);

  engine::Event<bool> OnClimbingStateChanged;
  engine::Event<bool> OnLadderZoneChanged;
  engine::Event<> OnClimbStart;
  engine::Event<> OnClimbEnd;
  engine::Event<> OnForceExit;

  float baseClimbSpeed = 3;
  float maxClimbSpeed = 200;
  float climbCooldown = 1;
  float climbInputThreshold = 0.1f;
  float climbExitThreshold = -0.1f;
  float animSpeedOffset = 0.2f;
  float minAnimationSpeed = 0.5f;
  float maxAnimationSpeed = 2;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool InCooldown() const;
  void SetClimbingState(bool climbing);

  bool _hasJustClimbed = false;
  glm::vec2 _moveInput{0};
  engine::Ref<engine::Component> skinContainer;    // an ISkinLoadedSource, found when created
  engine::Ref<engine::Component> boundWingHolder;  // the IWingLoadedSource bound while enabled
  engine::Ref<engine::Component> boundSkinHolder;
  engine::Ref<VanterCharacter> vanterCharacter;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<CharacterMotor> motor;
  float lastJumpOffTime = -1;
  glm::vec3 ladderDirection{0};
  bool isClimbing = false;
  bool isInLadderZone = false;
  double wingEnergy = 1;
  double skinEnergy = 1;
  float baseCalculatedSpeed = 0;
  float currentSpeedMultiplier = 1;
  float climbSpeed = 0;
  float animSpeed = 1;
  bool isActivelyClimbing = false;
};

}  // namespace game
