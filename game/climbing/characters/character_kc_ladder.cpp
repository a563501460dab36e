// Ladders of the kinematic controller: a short box cast ahead finds a ladder; walking toward it starts a climb
// in three phases (step onto the ladder's line, climb with the stick, step off over the top). Collision solving
// is off while on the ladder, so the ladder's own collider never blocks the climb.

#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_kc.h"
#include "game/foundation/character_records.h"

namespace game {

namespace {

constexpr glm::vec3 kLadderCastLift{0, 0.35f, 0};
constexpr glm::vec3 kLadderCastHalfExtents{0.1f, 0.1f, 0.1f};
constexpr float kLadderCastReachExtra = 0.1f;  ///< Beyond the capsule's radius.
constexpr float kLadderEnterTolerance = 0.01f;
constexpr float kLadderExitTolerance = 0.1f;
constexpr float kLadderExitStepExtra = 0.1f;  ///< Past the padding, onto the top.
constexpr float kLadderTurnRate = 10;         ///< Radians per second toward the ladder.

float Clamp01(float v) {
  return glm::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void CharacterKC::DetectLadder() {
  engine::KinematicCharacterMotor& motor = *_motor;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!physics) return;
  engine::QueryFilter filter;
  filter.mask = FactoryCharacter::LayerMaskLadder();
  filter.triggers = engine::QueryTriggers::Ignore;
  filter.ignore = &motor;
  std::optional<engine::RaycastHit> hit =
      physics->BoxCast(motor.TransientPosition() + kLadderCastLift, kLadderCastHalfExtents, motor.CharacterForward(),
                       motor.TransientRotation(), motor.CapsuleRadius() + kLadderCastReachExtra, filter);
  if (!hit || !hit->collider) return;

  Ladder* ladder = hit->collider->GetComponent<Ladder>();
  _ladder = engine::Ref<Ladder>(ladder);
  if (!ladder) return;

  glm::vec3 n = hit->normal;
  _ladderClimbDirection = glm::vec3(-n.x, 0, -n.z);
  _ladderClimbLocalPoint = ladder->GetTransform().InverseTransformPoint(hit->point + n * _ladderClimbPadding);

  if (glm::dot(_moveInputVector, _moveInputVector) > 0 && engine::Angle(_moveInputVector, _ladderClimbDirection) < 90) {
    _stateClimb = StateClimb::Enter;
    _stateMachine.CurrentState(State::ClimbingLadder);
  }
}

void CharacterKC::CheckLadderPhase() {
  Ladder* ladder = _ladder.Get();
  if (!ladder) {
    // The ladder went away under the climber: let go and fall.
    _stateMachine.CurrentState(State::Default);
    return;
  }
  if (_stateClimb != StateClimb::Middle) return;
  float y = ladder->GetTransform().InverseTransformPoint(_motor->TransientPosition()).y;
  if (_animator) _animator->SetClimbY(y);
  if (y <= 0) {
    _stateMachine.CurrentState(State::Default);
  } else if (y > ladder->height()) {
    _stateClimb = StateClimb::Exit;
    if (_animator) {
      _animator->SetJumping(false);
      _animator->SetClimbing(false);
    }
  }
}

void CharacterKC::FaceLadder(glm::quat& rotation, float deltaTime) {
  glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  glm::vec3 turned = engine::RotateTowards(forward, _ladderClimbDirection, kLadderTurnRate * deltaTime, 0);
  turned.y = 0;
  if (glm::dot(turned, turned) > 0) rotation = engine::LookRotation(turned, glm::vec3(0, 1, 0));
}

bool CharacterKC::UpdateLadderVelocity(glm::vec3& velocity, float deltaTime) {
  engine::KinematicCharacterMotor& motor = *_motor;
  velocity = glm::vec3(0);
  Ladder* ladder = _ladder.Get();
  if (!ladder) {
    _stateMachine.CurrentState(State::Default);
    return true;
  }
  engine::Transform& frame = ladder->GetTransform();

  if (_jumpRequested) {
    // Off the ladder backwards, at walking speed: the climber pushes away from the wall.
    _jumpRequested = false;
    velocity = frame.Forward() * -_stableMoveSpeedMax;
    if (_animator) _animator->SetJumping(true);
    _stateMachine.CurrentState(State::Default);
    return false;
  }

  glm::vec3 position = motor.TransientPosition();
  switch (_stateClimb) {
    case StateClimb::Enter: {
      glm::vec3 p = frame.TransformPoint(_ladderClimbLocalPoint);
      float base = frame.Position().y;
      p.y = glm::clamp(position.y, base, base + ladder->height());
      float t = Clamp01(_ladderEnterSpeed * deltaTime);
      motor.MoveCharacter(position + (p - position) * t);
      if (glm::distance(motor.TransientPosition(), p) <= kLadderEnterTolerance) _stateClimb = StateClimb::Middle;
      break;
    }
    case StateClimb::Middle: {
      float z = (glm::inverse(motor.TransientRotation()) * _moveInputVector).z;
      velocity = glm::vec3(0, z * _ladderClimbSpeed * Clamp01(1 - std::exp(-_stableMoveSharpness * deltaTime)), 0);
      break;
    }
    case StateClimb::Exit: {
      _ladderClimbLocalPoint.y = ladder->height();
      glm::vec3 p = frame.TransformPoint(_ladderClimbLocalPoint) +
                    _ladderClimbDirection * (_ladderClimbPadding + kLadderExitStepExtra);
      float t = Clamp01(_ladderExitSpeed * deltaTime);
      motor.MoveCharacter(position + (p - position) * t);
      if (glm::distance(motor.TransientPosition(), p) <= kLadderExitTolerance)
        _stateMachine.CurrentState(State::Default);
      break;
    }
  }
  return true;
}

}  // namespace game
