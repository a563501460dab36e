/*
 * Splits a frame's movement into two controller moves: Move walks by the input, ApplyGravity moves
 * by the stored velocity. UpdateGroundState derives the landed and left-ground events from the
 * change between two updates; it runs from Move normally and from ApplyGravity during a fast fall,
 * so a caller that skips one of them can miss a landing. The ClimbController on the same object is
 * tied in twice: its start event rearms the near-ground check, and its just-climbed flag decides
 * what a landing reports.
 */
#include "game/climbing/movement/character_motor.h"

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "game/climbing/camera/main_camera.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::CharacterMotor, "Torvane.Character.Movement.CharacterMotor", engine::Behaviour);

void CharacterMotor::Describe(engine::Fields<CharacterMotor>& fields) {
  fields.Add("moveSpeed", &CharacterMotor::moveSpeed)
      .Add("jumpForce", &CharacterMotor::jumpForce)
      .Add("gravity", &CharacterMotor::gravity)
      .Add("fallGravity", &CharacterMotor::fallGravity)
      .Add("rotationSpeed", &CharacterMotor::rotationSpeed)
      .Add("fastFallThreshold", &CharacterMotor::fastFallThreshold)
      .Add("groundCheckDistance", &CharacterMotor::groundCheckDistance)
      .Add("groundLayerMask", &CharacterMotor::groundLayerMask)
      .Add("groundDetectionOffset", &CharacterMotor::groundDetectionOffset);
}

void CharacterMotor::OnAwake() {
  controller = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
  if (!controller)
    engine::Log::Error("CharacterMotor on \"{}\" needs a CharacterController on the same object", Owner().Name());
  if (ClimbController* climb = GetClimbController())
    climb->OnClimbStart.Add(this, &CharacterMotor::ResetNearGroundTrigger);
}

void CharacterMotor::OnDestroy() {
  if (ClimbController* climb = climbController.Get())
    climb->OnClimbStart.Remove(this, &CharacterMotor::ResetNearGroundTrigger);
}

ClimbController* CharacterMotor::GetClimbController() {
  // Looked up on first demand, so a caller gets the controller even before OnAwake has run here.
  if (!climbController) climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  return climbController.Get();
}

float CharacterMotor::GetNormalizedSpeed() const {
  // A moveSpeed of 0 would divide by zero. The clamp matters when the walking direction is longer
  // than 1: a current speed of 6 over a moveSpeed of 5 gives 1, not 1.2.
  return moveSpeed > 0 ? glm::clamp(currentMoveSpeed / moveSpeed, 0.0f, 1.0f) : 0.0f;
}

void CharacterMotor::Move(glm::vec2 input) {
  if (velocity.y < fastFallThreshold) {
    // No steering while falling fast; the ground update runs in ApplyGravity then.
    currentMoveSpeed = 0;
    lastMoveDirection = glm::vec3(0);
    return;
  }
  UpdateGroundState();
  glm::vec3 forward, right;
  MainCameraFlatAxes(forward, right);
  glm::vec3 direction = forward * input.y + right * input.x;
  lastMoveDirection = engine::Normalized(direction);
  currentMoveSpeed = glm::length(direction) * moveSpeed;
  float dt = engine::GameTime().deltaTime;
  engine::Transform& t = GetTransform();
  // Compares the squared length, so directions shorter than about 0.00001 count as none. The
  // character then keeps its facing, as there is no direction to look along.
  if (glm::dot(direction, direction) >= 1e-10f) {
    glm::quat target = engine::LookRotation(engine::Normalized(direction));
    // The factor is a share of the remaining turn: at rotationSpeed 10 and a 0.02 second frame, it
    // covers a fifth of what is left, so the turn slows as it nears the target.
    t.SetRotation(engine::Slerp(t.Rotation(), target, rotationSpeed * dt));
  }
  if (controller) controller->Move(direction * moveSpeed * dt);
}

void CharacterMotor::Jump() {
  if (!isGrounded) return;
  velocity.y = jumpForce;
  OnJump.Raise();
}

void CharacterMotor::JumpWithCustomForce(float customJumpForce) {
  velocity.y = customJumpForce;
}

void CharacterMotor::ApplyGravity() {
  float dt = engine::GameTime().deltaTime;
  // Move returns early in a fast fall, so the ground update has to happen here or the character
  // would not land. Both gravities apply in this branch: from -9 with a 0.02 second frame, -50
  // takes off 1 and -20 takes off 0.4, giving -10.4. If the update finds ground, the velocity is
  // first set back to the small press value.
  if (velocity.y < fastFallThreshold) {
    velocity.y += fallGravity * dt;
    UpdateGroundState();
  }
  velocity.y += gravity * dt;
  if (controller) controller->Move(velocity * dt);
}

void CharacterMotor::UpdateGroundState() {
  if (!controller) return;  // misconfigured (logged when created): the character never moves or lands
  wasGrounded = isGrounded;
  isGrounded = controller->IsGrounded();
  if (!wasGrounded && isGrounded) {
    bool low = GetTransform().Position().y < kLowLandingHeight;
    if (!low) low = !controller->IsGrounded();
    ClimbController* climb = GetClimbController();
    // The climb flag is read before the next line clears it, so one climb is reported by one low
    // landing. A landing that does not count as low reports false and leaves the flag set for a
    // later one.
    bool flag = climb && climb->HasJustClimbed() && low;
    if (low && climb) climb->HasJustClimbed(false);
    OnLanded.Raise(flag);
  } else if (wasGrounded && !isGrounded) {
    OnLeftGround.Raise();
  }
  // A slight downward speed keeps the controller in contact with the ground, so the grounded state
  // does not flicker on the next check. A positive velocity is left alone, otherwise a jump would
  // be cancelled while the controller still reports ground.
  if (isGrounded && velocity.y < 0) velocity.y = kGroundedPressVelocity;
}

void CharacterMotor::OnUpdate() {
  CheckNearGround();
}

void CharacterMotor::CheckNearGround() {
  if (velocity.y > fastFallThreshold) {
    isNearGround = false;
    return;
  }
  // The event goes out at most once until the next climb start resets the latch. Until then
  // isNearGround keeps its value, and it drops once the velocity is above the threshold again.
  if (nearGroundTriggered) return;
  auto* physics = engine::Engine().FindModule<engine::PhysicsWorld>();
  if (!physics) return;
  // The ray starts a little above the character's position, so a surface right at the feet is
  // still in front of it. With an offset of 0.1 and a length of 2, it reaches 1.9 below the
  // position.
  glm::vec3 origin = GetTransform().Position() + glm::vec3(0, groundDetectionOffset, 0);
  engine::QueryFilter filter;
  filter.mask = groundLayerMask;
  if (physics->Raycast(origin, glm::vec3(0, -1, 0), groundCheckDistance, filter)) {
    isNearGround = true;
    nearGroundTriggered = true;
    OnNearGround.Raise();
  } else {
    isNearGround = false;
  }
}

void CharacterMotor::ResetNearGroundTrigger() {
  isNearGround = false;
  nearGroundTriggered = false;
}

}  // namespace game
