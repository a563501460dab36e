#pragma once
// Reads the character's motor, climb controller, input and fatigue each frame, smooths what it reads and
// feeds the animation parameters. Nothing here moves the character: animation follows movement only.
// The near-ground flag is set by the motor's OnNearGround and cleared only by the next climb start, so a
// landing keeps it set.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"

namespace game {

class ICharacterAnimator;
class IInputProvider;
class CharacterMotor;
class ClimbController;
class ClimbFatigueSystem;
class CharacterAnimationStateMachine;

class CharacterAnimationIntegrator : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CharacterAnimationIntegrator>& fields);

  /// The parameter pass: speed, vertical velocity, climbing and climb speed, airborne flag.
  void UpdateAnimationParameters();
  void ForceUpdateParameters() { UpdateAnimationParameters(); }
  /// Chooses the input provider again: auto-climb's when present, else the first provider on the object.
  void UpdateInputProvider();

  void ManualTriggerNearGround();
  void ResetNearGround();
  /// The motor's own near-ground flag; false without a motor.
  bool IsNearGround() const;

  void TriggerAnimation(std::string_view triggerName);
  bool IsPlayingAnimation(std::string_view animationName, int layerIndex);
  float GetCurrentAnimationLength(int layerIndex);
  void ResetSmoothingValues();
  /// (speed, vertical velocity, climb speed) as last smoothed.
  glm::vec3 GetSmoothedValues() const { return {smoothedSpeed, smoothedVerticalVelocity, smoothedClimbSpeed}; }

  float speedSmoothTime = 0.1f;        ///< Seconds.
  float velocitySmoothTime = 0.1f;     ///< Seconds.
  float climbSpeedSmoothTime = 0.05f;  ///< Seconds.

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  static constexpr float kInputDeadZone = 0.01f;
  ICharacterAnimator* Sink() const;
  IInputProvider* Input() const;
  void HandleNearGround();
  void HandleClimbStart();

  engine::Ref<engine::Component> characterAnimator;  // the ICharacterAnimator on the object
  engine::Ref<CharacterMotor> motor;
  engine::Ref<ClimbController> climbController;
  engine::Ref<CharacterAnimationStateMachine> stateMachine;
  engine::Ref<engine::Component> inputProvider;  // an IInputProvider
  engine::Ref<ClimbFatigueSystem> fatigueSystem;
  bool providerChecked = false;  ///< The provider was chosen again on the first frame.
  float smoothedSpeed = 0;
  float smoothedVerticalVelocity = 0;
  float smoothedClimbSpeed = 0;
  float speedVelocity = 0;
  float verticalVelocityVelocity = 0;
  float climbSpeedVelocity = 0;
};

}  // namespace game
