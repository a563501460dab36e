#pragma once
// Walks a climbing character relative to the main camera, turns it toward its walking direction, jumps,
// applies gravity (much stronger once it falls fast) and tracks the grounded state over the engine's
// character controller on the same object. It has no movement of its own: the player's movement coordinator
// or a computer climber's states call Move, Jump, JumpWithCustomForce and ApplyGravity, at most once each a
// frame. The only thing it does by itself is the near-ground check during a fast fall.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace engine {
class CharacterController;
}

namespace game {

class ClimbController;

class CharacterMotor : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CharacterMotor>& fields);

  bool IsGrounded() const { return isGrounded; }
  bool WasGrounded() const { return wasGrounded; }
  const glm::vec3& Velocity() const { return velocity; }
  const glm::vec3& LastMoveDirection() const { return lastMoveDirection; }
  float CurrentMoveSpeed() const { return currentMoveSpeed; }
  bool IsMoving() const { return currentMoveSpeed > 0.1f; }
  bool JustLanded() const { return !wasGrounded && isGrounded; }
  bool JustLeftGround() const { return wasGrounded && !isGrounded; }
  bool IsFastFalling() const { return velocity.y < fastFallThreshold; }
  bool IsNearGround() const { return isNearGround; }
  ClimbController* GetClimbController();

  /// Walks one frame; input x is right, y forward, each in -1..1.
  void Move(glm::vec2 input);
  /// Jumps only when grounded, then raises OnJump.
  void Jump();
  /// Sets the vertical velocity whatever the ground state; raises nothing.
  void JumpWithCustomForce(float customJumpForce);
  /// One frame of gravity and vertical movement.
  void ApplyGravity();
  void ForceResetYVelocity() { velocity.y = 0; }
  void ForceResetAllVelocity() { velocity = glm::vec3(0); }
  void SetYVelocity(float yVel) { velocity.y = yVel; }
  float GetNormalizedSpeed() const;
  float MoveSpeed() const { return currentMoveSpeed; }
  bool IsFalling() const { return !isGrounded && velocity.y < fastFallThreshold; }
  bool IsRising() const { return !isGrounded && velocity.y > 0; }

  /// Landed(hasJustClimbed): true only for a low landing after a climb.
  engine::Event<bool> OnLanded;
  engine::Event<> OnLeftGround;
  engine::Event<> OnJump;
  engine::Event<> OnNearGround;

  float moveSpeed = 5;
  float jumpForce = 8;
  float gravity = -20;
  float fallGravity = -50;
  float rotationSpeed = 10;
  float fastFallThreshold = -8;
  float groundCheckDistance = 2;
  uint32_t groundLayerMask = 0xFFFFFFFFu;
  float groundDetectionOffset = 0.1f;

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  static constexpr float kLowLandingHeight = 5;
  static constexpr float kGroundedPressVelocity = -2;
  void ResetNearGroundTrigger();
  void UpdateGroundState();
  void CheckNearGround();

  engine::Ref<engine::CharacterController> controller;
  glm::vec3 velocity{0};
  bool isGrounded = false;
  bool wasGrounded = false;
  glm::vec3 lastMoveDirection{0};
  float currentMoveSpeed = 0;
  bool isNearGround = false;
  bool nearGroundTriggered = false;
  engine::Ref<ClimbController> climbController;
};

}  // namespace game
