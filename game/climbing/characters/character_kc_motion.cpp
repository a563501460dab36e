// The kinematic controller's answers to its motor each physics step: the state's switches before the move,
// landing and take-off, the facing, and the velocity of walking, air control, gravity, jumps with their grace
// times and the jetpack's thrust and refuelling.

#include <cmath>

#include "engine/math/math.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/kc_character_sfx.h"

namespace game {

namespace {

constexpr float kUngroundTime = 0.1f;  ///< Seconds a jump or a jetpack thrust keeps the motor off the ground.
constexpr float kLookEpsilon = 1e-5f;

// Turns a sharpness into the share of the remaining gap to close in this step, so smoothing does
// not depend on the step's length: sharpness 10 over 0.02 s gives 1 - e^-0.2, about 0.18, and two
// steps of 0.01 s close the same share.
float Sharpen(float sharpness, float dt) {
  return glm::clamp(1 - std::exp(-sharpness * dt), 0.0f, 1.0f);
}

bool IsZero(const glm::vec3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

bool CharacterKC::HasJumpableGround() const {
  const engine::CharacterGroundingReport& ground = _motor->GroundingStatus();
  return _jumpAllowedWhenSliding ? ground.FoundAnyGround : ground.IsStableOnGround;
}

void CharacterKC::BeforeCharacterUpdate(float deltaTime) {
  // The jetpack flag is applied to the state first, because the switch below reads the state after
  // it.
  if (_jetPackEnable && StateCurrent() != State::Jetpack)
    _stateMachine.CurrentState(State::Jetpack);
  else if (!_jetPackEnable && StateCurrent() == State::Jetpack)
    _stateMachine.CurrentState(State::Default);

  switch (StateCurrent()) {
    case State::Default:
      DetectLadder();
      if (_crouchDownRequested) {
        _crouchDownRequested = false;
        _stateMachine.CurrentState(State::Crouching);
      }
      // A stand-up request made while standing is dropped, or it would end the next crouch at
      // once.
      _crouchUpRequested = false;
      break;
    case State::ClimbingLadder:
      CheckLadderPhase();
      break;
    case State::Crouching:
      DetectLadder();
      _crouchDownRequested = false;
      if (_crouchUpRequested) {
        _crouchUpRequested = false;
        _stateMachine.CurrentState(State::Default);
      }
      break;
    case State::Jumping:
      // A crouch request made in the air is not cleared here, so it waits for stable ground.
      if (IsStableOnGround() && _crouchDownRequested) {
        _stateMachine.CurrentState(State::Crouching);
        _crouchDownRequested = false;
      }
      _crouchUpRequested = false;
      DetectLadder();
      // The ladder takes precedence over the ledge: the state is read again because DetectLadder
      // may just have started a climb.
      if (StateCurrent() == State::Jumping) _climbUp.DetectClimbUp();
      break;
    case State::ClimbUp:
    case State::Jetpack:
    case State::Stop:
      break;
  }
}

void CharacterKC::PostGroundingUpdate(float deltaTime) {
  if (!_enabledPostGroundingUpdate) return;
  const engine::KinematicCharacterMotor* motor = _motor.Get();
  bool stable = motor->GroundingStatus().IsStableOnGround;
  bool wasStable = motor->LastGroundingStatus().IsStableOnGround;
  // Acts only on the step where the grounding changes. Landing sends every state but Stop to
  // Default; if the jetpack is still enabled, BeforeCharacterUpdate selects it again on the next
  // step.
  if (stable && !wasStable) {
    if (_animator) _animator->SetJumping(false);
    if (StateCurrent() != State::Stop) _stateMachine.CurrentState(State::Default);
  } else if (!stable && wasStable) {
    LeaveGroundAnimation();
  }
}

void CharacterKC::UpdateRotation(glm::quat& currentRotation, float deltaTime) {
  engine::KinematicCharacterMotor& motor = *_motor;
  switch (StateCurrent()) {
    case State::ClimbingLadder:
      FaceLadder(currentRotation, deltaTime);
      return;
    case State::ClimbUp:
    case State::Stop:
      return;
    default:
      break;
  }
  glm::vec3 motorUp = motor.CharacterUp();
  if (!IsZero(_lookInputVector) && _orientationSharpness > 0) {
    glm::vec3 smoothed = engine::Normalized(
        engine::SlerpVector(motor.CharacterForward(), _lookInputVector, Sharpen(_orientationSharpness, deltaTime)));
    // A blend of almost no length gives no direction to look along, so the rotation is kept.
    if (glm::length(smoothed) > kLookEpsilon) currentRotation = engine::LookRotation(smoothed, motorUp);
  }

  glm::vec3 currentUp = currentRotation * glm::vec3(0, 1, 0);
  float bonus = Sharpen(_orientationBonusSharpness, deltaTime);
  if (_orientationBonusMethod == OrientationBonusMethod::TowardsGroundSlopeAndGravity &&
      motor.GroundingStatus().IsStableOnGround) {
    // Pivot about the bottom sphere, so the feet stay where they are on the slope.
    float radius = motor.CapsuleRadius();
    glm::vec3 bottomCenter = motor.TransientPosition() + currentUp * radius;
    glm::vec3 targetUp = engine::SlerpVector(motorUp, motor.GroundingStatus().GroundNormal, bonus);
    currentRotation = engine::FromToRotation(currentUp, targetUp) * currentRotation;
    // The position is rebuilt one radius below the unchanged sphere centre: a tilt of 30 degrees
    // at radius 0.5 shifts it 0.25 sideways and raises it by about 0.07.
    motor.SetTransientPosition(bottomCenter + (currentRotation * glm::vec3(0, -1, 0)) * radius);
  } else {
    // The slope method also lands here while there is no stable ground, and then levels the
    // character against gravity.
    glm::vec3 toward =
        _orientationBonusMethod == OrientationBonusMethod::None ? glm::vec3(0, 1, 0) : -engine::Normalized(_gravity);
    glm::vec3 targetUp = engine::SlerpVector(currentUp, toward, bonus);
    currentRotation = engine::FromToRotation(currentUp, targetUp) * currentRotation;
  }
}

void CharacterKC::UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) {
  engine::KinematicCharacterMotor& motor = *_motor;
  switch (StateCurrent()) {
    case State::ClimbingLadder:
      // False means the climber has jumped off: the velocity is final and the jetpack update is
      // skipped.
      if (!UpdateLadderVelocity(currentVelocity, deltaTime)) return;
      break;
    case State::ClimbUp:
      currentVelocity = glm::vec3(0);
      break;
    case State::Stop:
      // Sideways motion ends at once, but in the air gravity still adds up, so a stopped character
      // falls until it touches any ground, even a steep one.
      currentVelocity.x = 0;
      currentVelocity.z = 0;
      if (!motor.GroundingStatus().IsStableOnGround && !motor.GroundingStatus().FoundAnyGround)
        currentVelocity += _gravity * deltaTime;
      else
        currentVelocity = glm::vec3(0);
      break;
    case State::Default:
    case State::Crouching:
    case State::Jumping:
    case State::Jetpack:
      UpdateMoveVelocity(currentVelocity, deltaTime);
      break;
  }
  UpdateJetpack(currentVelocity, deltaTime);
}

// The order matters: ground or air movement first, then the jump, which replaces the vertical part
// of that result, and last the collected _internalVelocityAdd, which the jump therefore cannot
// cancel.
void CharacterKC::UpdateMoveVelocity(glm::vec3& v, float dt) {
  engine::KinematicCharacterMotor& motor = *_motor;
  const engine::CharacterGroundingReport& ground = motor.GroundingStatus();
  glm::vec3 up = motor.CharacterUp();

  if (ground.IsStableOnGround) {
    float speed = glm::length(v);
    // The velocity turns along the slope but keeps its length, so a change of slope costs no
    // speed.
    v = motor.GetDirectionTangentToSurface(v, ground.GroundNormal) * speed;
    // The two cross products lay the input along the slope without changing its heading seen from
    // above. Its length is multiplied back in, so an input of 0.5 aims for half the top speed on a
    // slope too.
    glm::vec3 inputRight = glm::cross(_moveInputVector, up);
    glm::vec3 reoriented =
        engine::Normalized(glm::cross(ground.GroundNormal, inputRight)) * glm::length(_moveInputVector);
    glm::vec3 target = reoriented * _stableMoveSpeedMax * _boosterSpeedMultiple * slowSpeedMultiple;
    v += (target - v) * Sharpen(_stableMoveSharpness, dt);
  } else {
    if (!IsZero(_moveInputVector)) {
      glm::vec3 added = _moveInputVector * _airAccelerationSpeed * dt;
      glm::vec3 planar = engine::ProjectOnPlane(v, up);
      // The limit applies to the planar total, not to the addition: moving at 9 with a limit of
      // 10, an addition of 3 straight ahead is cut to 1. Above the limit, the addition turns into
      // a brake.
      glm::vec3 total = engine::ClampLength(planar + added, _airMoveSpeedMax);
      added = total - planar;
      // Air input may not push the character up a slope too steep to stand on.
      if (ground.FoundAnyGround && glm::dot(v + added, added) > 0) {
        // This is the horizontal part of the ground normal, so only input into the slope is
        // removed and movement along it remains.
        glm::vec3 wallNormal = engine::Normalized(glm::cross(glm::cross(up, ground.GroundNormal), up));
        added = engine::ProjectOnPlane(added, wallNormal);
      }
      v += added;
    }
    v += _gravity * dt;
    // Dividing, unlike subtracting, cannot reverse the velocity, however long the step.
    v /= 1 + _airDrag * dt;
  }

  _jumpedThisFrame = false;
  _jumpTimeSinceRequested += dt;
  // A jump also passes shortly after the ground is lost: with a grace time of 0.1 s, a press 0.08
  // s past an edge still counts. _jumpConsumed keeps the same ground contact from giving a second
  // jump.
  if (_jumpRequested && !_jumpConsumed &&
      (HasJumpableGround() || _timeSinceLastAbleToJump <= _jumpPostGroundingGraceTime)) {
    glm::vec3 direction = up;
    if (ground.FoundAnyGround && !ground.IsStableOnGround) direction = ground.GroundNormal;
    // Without this the motor would hold the character to the ground and swallow the jump.
    motor.ForceUnground(kUngroundTime);
    // The present vertical speed is taken out, so a fall does not weaken the jump: falling at 3
    // with a jump speed of 10 gives 10 upward, not 7.
    v += direction * _jumpUpSpeed * jumpUpSpeedMultiple - engine::Project(v, up);
    v += _moveInputVector * _jumpScalableForwardSpeed;
    _jumpRequested = false;
    _jumpConsumed = true;
    _jumpedThisFrame = true;
    if (_sfx) _sfx->PlayJump();
    _stateMachine.CurrentState(State::Jumping);
  }

  if (!IsZero(_internalVelocityAdd)) {
    v += _internalVelocityAdd;
    _internalVelocityAdd = glm::vec3(0);
  }
}

void CharacterKC::UpdateJetpack(glm::vec3& v, float dt) {
  engine::KinematicCharacterMotor& motor = *_motor;
  State s = StateCurrent();
  if (s == State::Default) {
    // Refuelling waits for stable ground in the Default state; once begun, it continues in that
    // state even off the ground, until a thrust clears the flag.
    if (!_jetPackRefueling) {
      if (motor.GroundingStatus().IsStableOnGround) _jetPackRefueling = true;
    } else if (_jetpackRefuelDuration > 0) {
      JetPackFuel = glm::clamp(JetPackFuel + dt / _jetpackRefuelDuration, 0.0f, 1.0f);
    } else {
      JetPackFuel = 1;
    }
  } else if (s == State::Jetpack && _jetPackEnable && JetPackFuel > 0) {
    glm::vec3 up = motor.CharacterUp();
    v += up * _jumpUpSpeed * _jetpackJumpMagnitude - engine::Project(v, up);
    motor.ForceUnground(kUngroundTime);
    _jetPackRefueling = false;
    v += (up * _jetpackPower - engine::Project(v, up)) * dt;
    // A full tank of 1 lasts _jetpackDuration seconds: 0.02 s out of 2 s burns 0.01. A duration of
    // zero or less empties it in one step.
    JetPackFuel -= _jetpackDuration > 0 ? dt / _jetpackDuration : JetPackFuel;
  }
}

void CharacterKC::AfterCharacterUpdate(float deltaTime) {
  State s = StateCurrent();
  if (s != State::Default && s != State::Crouching && s != State::Jumping) return;
  // A press slightly before landing stays valid for the grace time, so the jump happens on
  // touchdown; an older one is dropped.
  if (_jumpRequested && _jumpTimeSinceRequested > _jumpPreGroundingGraceTime) _jumpRequested = false;
  if (HasJumpableGround()) {
    // Ground reported in the step of the jump itself is the ground being left, so it does not
    // permit another jump.
    if (!_jumpedThisFrame) _jumpConsumed = false;
    _timeSinceLastAbleToJump = 0;
  } else {
    _timeSinceLastAbleToJump += deltaTime;
  }
}

bool CharacterKC::IsColliderValidForCollisions(engine::Collider& coll) {
  for (const engine::Ref<engine::Collider>& ignored : _ignoredColliders)
    if (ignored.Get() == &coll) return false;
  return true;
}

}  // namespace game
