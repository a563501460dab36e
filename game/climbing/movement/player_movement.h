#pragma once
// The player's per-frame movement coordinator: polls the input provider once, lets the climb controller
// decide about climbing while in a ladder zone, then climbs (or jumps off the ladder when jump is pressed) or
// walks, jumps and falls through the motor. Its movement-allowed flag is how game flow freezes the player.
// The jump off a ladder launches the character up, pushes it climbPushDistance back over pushDuration while
// it turns away from the ladder, and locks walking for fallMovementLockTime.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class CharacterMotor;
class ClimbController;
class IInputProvider;
class IAutoClimbController;

class PlayerMovement : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<PlayerMovement>& fields);

  void JumpOffLadder();
  bool CanMove() const;
  void SetCanMove(bool value) { canMove = value; }
  void SetMovementLock(float lockDuration);
  void ClearMovementLock() { fallLockEndTime = -1; }
  bool IsClimbing() const;
  bool IsInLadderZone() const;
  bool IsGrounded() const;
  bool IsMoving() const;
  bool IsFastFalling() const;
  float GetCurrentSpeed() const;
  glm::vec3 GetVelocity() const;
  bool IsAutoClimbing() const;
  bool CanStartAutoClimb() const;
  void StartAutoClimb();
  void StopAutoClimb();
  void ToggleAutoClimb();
  IAutoClimbController* AutoClimbController() const;
  game::ClimbController* ClimbController() const { return climbController.Get(); }
  CharacterMotor* Motor() const { return motor.Get(); }

  engine::Event<bool> OnClimbingStateChanged;
  engine::Event<> OnClimbJump;

  float climbJumpForce = 8;
  float climbPushDistance = 2;
  float pushDuration = 1;
  float fallMovementLockTime = 1;
  bool enableAutoClimb = true;

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  void SetUpAutoClimb();
  IInputProvider* Input() const;
  static engine::Task<> PushBack(engine::Ref<PlayerMovement> self, glm::vec3 target, glm::quat turnTo, bool turn);

  engine::Ref<CharacterMotor> motor;
  engine::Ref<engine::Component> inputProvider;
  engine::Ref<game::ClimbController> climbController;
  engine::Ref<engine::Component> autoClimbController;
  bool canMove = true;
  float fallLockEndTime = -1;
};

}  // namespace game
