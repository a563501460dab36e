#include "game/climbing/characters/character_kc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/kc_character_sfx.h"

namespace engine {
template <>
struct EnumNames<game::CharacterKC::OrientationMethod> {
  using M = game::CharacterKC::OrientationMethod;
  static constexpr std::pair<M, const char*> values[] = {{M::TowardsCamera, "TowardsCamera"},
                                                         {M::TowardsMovement, "TowardsMovement"}};
};
template <>
struct EnumNames<game::CharacterKC::OrientationBonusMethod> {
  using M = game::CharacterKC::OrientationBonusMethod;
  static constexpr std::pair<M, const char*> values[] = {
      {M::None, "None"},
      {M::TowardsGravity, "TowardsGravity"},
      {M::TowardsGroundSlopeAndGravity, "TowardsGroundSlopeAndGravity"}};
};
}  // namespace engine

namespace game {

VANTER_TYPE(game::CharacterKC, "Game.CharacterKC", engine::Behaviour);

namespace {

constexpr float kUngroundTime = 0.1f;  ///< Seconds a jump or a jetpack thrust keeps the motor off the ground.
constexpr float kLookEpsilon = 1e-5f;

float Sharpen(float sharpness, float dt) {
  return glm::clamp(1 - std::exp(-sharpness * dt), 0.0f, 1.0f);
}

bool IsZero(const glm::vec3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

void CharacterKC::Describe(engine::Fields<CharacterKC>& fields) {
  fields.Add("_motor", &CharacterKC::_motor)
      .Add("_stableMoveSpeedMax", &CharacterKC::_stableMoveSpeedMax)
      .Add("_stableMoveSharpness", &CharacterKC::_stableMoveSharpness)
      .Add("_orientationMethod", &CharacterKC::_orientationMethod)
      .Add("_orientationBonusMethod", &CharacterKC::_orientationBonusMethod)
      .Add("_orientationSharpness", &CharacterKC::_orientationSharpness)
      .Add("_orientationBonusSharpness", &CharacterKC::_orientationBonusSharpness)
      .Add("_airMoveSpeedMax", &CharacterKC::_airMoveSpeedMax)
      .Add("_airAccelerationSpeed", &CharacterKC::_airAccelerationSpeed)
      .Add("_airDrag", &CharacterKC::_airDrag)
      .Add("_jumpAllowedWhenSliding", &CharacterKC::_jumpAllowedWhenSliding)
      .Add("_jumpUpSpeed", &CharacterKC::_jumpUpSpeed)
      .Add("_jumpScalableForwardSpeed", &CharacterKC::_jumpScalableForwardSpeed)
      .Add("_jumpPreGroundingGraceTime", &CharacterKC::_jumpPreGroundingGraceTime)
      .Add("_jumpPostGroundingGraceTime", &CharacterKC::_jumpPostGroundingGraceTime)
      .Add("_ladderClimbSpeed", &CharacterKC::_ladderClimbSpeed)
      .Add("_ladderClimbPadding", &CharacterKC::_ladderClimbPadding)
      .Add("_ladderEnterSpeed", &CharacterKC::_ladderEnterSpeed)
      .Add("_ladderExitSpeed", &CharacterKC::_ladderExitSpeed)
      .Add("_jetpackPower", &CharacterKC::_jetpackPower)
      .Add("_jetpackDuration", &CharacterKC::_jetpackDuration)
      .Add("_jetpackRefuelDuration", &CharacterKC::_jetpackRefuelDuration)
      .Add("_jetpackJumpMagnitude", &CharacterKC::_jetpackJumpMagnitude)
      .Add("_crouching", &CharacterKC::_crouching)
      .Add("_climbUp", &CharacterKC::_climbUp)
      .Add("_ignoredColliders", &CharacterKC::_ignoredColliders)
      .Add("_gravity", &CharacterKC::_gravity);
}

game::CharacterAnimator* CharacterKC::CharacterAnimator() const {
  return _animator.Get();
}

engine::Rigidbody* CharacterKC::Rigidbody() {
  return ostrel::CachedRef(_rigidbody, [this] { return GetComponent<engine::Rigidbody>(); });
}

void CharacterKC::OnAwake() {
  if (!_motor) _motor = engine::Ref<engine::KinematicCharacterMotor>(GetComponent<engine::KinematicCharacterMotor>());
  if (!_motor) engine::Log::Error("CharacterKC on \"{}\" has no kinematic character motor", Owner().Name());
  _animator = engine::Ref<game::CharacterAnimator>(GetComponent<game::CharacterAnimator>());
  _sfx = engine::Ref<KCCharacterSfx>(GetComponent<KCCharacterSfx>());
  Rigidbody();
  if (engine::KinematicCharacterMotor* motor = _motor.Get())
    _capsuleCached = {motor->CapsuleRadius(), motor->CapsuleHeight(), motor->CapsuleYOffset()};

  _crouching.Init(*this);
  _climbUp.Init(*this);

  for (State s : {State::Default, State::ClimbingLadder, State::ClimbUp, State::Crouching, State::Jumping,
                  State::Jetpack, State::Stop})
    _stateMachine.AddState(s);
  _stateMachine.OnStateChanged.Add(this, &CharacterKC::OnStateEntered);
  _stateMachine.CurrentState(State::Default);

  if (engine::KinematicCharacterMotor* motor = _motor.Get()) motor->CharacterController = this;
}

void CharacterKC::OnDestroy() {
  _tweenDash.Kill();
  _climbUp.Kill();
  // The motor keeps a plain pointer to its controller; it must not call a destroyed one.
  if (engine::KinematicCharacterMotor* motor = _motor.Get())
    if (motor->CharacterController == this) motor->CharacterController = nullptr;
}

void CharacterKC::OnUpdate() {
  engine::KinematicCharacterMotor* motor = _motor.Get();
  if (!motor || !_animator || !motor->GroundingStatus().IsStableOnGround) return;
  float z = (glm::inverse(motor->TransientRotation()) * motor->BaseVelocity()).z;
  float speed = _stableMoveSpeedMax;
  float blend = speed > 0 ? 2 * glm::clamp((z + speed) / (2 * speed), 0.0f, 1.0f) - 1 : -1.0f;
  _animator->SetVelocityZ(blend);
}

// ---- State entry ----

void CharacterKC::OnStateEntered(State previous, State next) {
  engine::KinematicCharacterMotor* motor = _motor.Get();
  game::CharacterAnimator* animator = _animator.Get();
  auto solving = [motor](bool on) {
    if (!motor) return;
    motor->SetMovementCollisionsSolvingActivation(on);
    motor->SetGroundSolvingActivation(on);
  };
  switch (next) {
    case State::Default:
      if (animator) animator->SetClimbing(false);
      solving(true);
      _crouching.CrouchUp();
      if (previous == State::Jetpack && !IsStableOnGround()) LeaveGroundAnimation();
      break;
    case State::ClimbingLadder:
      if (motor) motor->GroundingStatus().IsStableOnGround = true;
      if (animator) animator->SetClimbing(true);
      solving(false);
      break;
    case State::Crouching:
      // A crouch straight off a ladder must collide again, or the character sinks through the floor.
      solving(true);
      _crouching.CrouchDown();
      break;
    case State::ClimbUp:
      _climbUp.ClimbUp();
      break;
    case State::Jumping:
      solving(true);
      _climbUp.DetectClimbUp();
      if (previous == State::Crouching) _crouching.CrouchUp();
      break;
    case State::Jetpack:
      // Taking off from a ladder must collide again, or the flight passes through walls.
      solving(true);
      _crouching.CrouchUp();
      LeaveGroundAnimation();
      break;
    case State::Stop:
      if (motor) {
        motor->SetMovementCollisionsSolvingActivation(false);
        motor->SetBaseVelocity(glm::vec3(0));
        if (motor->GroundingStatus().FoundAnyGround)
          if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(engine::kFreezeAll);
      }
      break;
  }
}

void CharacterKC::LeaveGroundAnimation() {
  game::CharacterAnimator* animator = _animator.Get();
  if (!animator) return;
  if (!_jetPackEnable) {
    animator->SetJumping(true);
  } else {
    animator->SetJumping(false);
    animator->SetVelocityZ(0);
  }
}

// ---- Input ----

void CharacterKC::SetInputs(CharacterKCInputPlayer& inputs) {
  engine::KinematicCharacterMotor* motor = _motor.Get();
  if (!motor) return;
  glm::vec3 moveInput = engine::ClampLength({inputs.moveAxisRight, 0, inputs.moveAxisForward}, 1);

  glm::vec3 up = motor->CharacterUp();
  auto planar = [&up](const glm::vec3& v) {
    return engine::Normalized(glm::dot(up, up) < FLT_MIN ? v : engine::ProjectOnPlane(v, up));
  };
  glm::vec3 cameraPlanarDirection = planar(inputs.cameraRotation * glm::vec3(0, 0, 1));
  if (IsZero(cameraPlanarDirection)) cameraPlanarDirection = planar(inputs.cameraRotation * glm::vec3(0, 1, 0));
  _cameraPlanerRotation = engine::LookRotation(cameraPlanarDirection, up);

  switch (StateCurrent()) {
    case State::ClimbUp:
      _moveInputVector = glm::vec3(0);
      break;
    case State::Default:
    case State::ClimbingLadder:
    case State::Crouching:
    case State::Jumping:
    case State::Jetpack:
      _moveInputVector = _useWorldMoveInputVector ? glm::vec3(inputs.moveAxisRight, 0, inputs.moveAxisForward)
                                                  : _cameraPlanerRotation * moveInput;
      _jetPackEnable = inputs.jetpackDown;
      if (_orientationMethod == OrientationMethod::TowardsCamera)
        _lookInputVector = cameraPlanarDirection;
      else
        _lookInputVector = engine::Normalized(_moveInputVector);
      if (inputs.jumpDown && _jumpEnabled) {
        _jumpTimeSinceRequested = 0;
        _jumpRequested = true;
      }
      break;
    case State::Stop:
      break;
  }

  if (inputs.crouchDown && StateCurrent() != State::Crouching) _crouchDownRequested = true;
  if (inputs.crouchUp && StateCurrent() == State::Crouching) _crouchUpRequested = true;
}

void CharacterKC::SetInputs(CharacterKCInputAI& inputs) {
  _moveInputVector = inputs.moveVector;
  _lookInputVector = inputs.lookVector;
  _jumpRequested = inputs.jump && _jumpEnabled;
  if (_jumpRequested) _jumpTimeSinceRequested = 0;
  if (inputs.CrouchDown) _crouchDownRequested = true;
  if (inputs.CrouchUp) _crouchUpRequested = true;
}

// ---- Operations ----

void CharacterKC::Stop() {
  _stateMachine.CurrentState(State::Stop);
}

void CharacterKC::Unstop() {
  if (StateCurrent() != State::Stop) return;
  _stateMachine.CurrentState(State::Default);
  if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(engine::kFreezeRotation);
}

bool CharacterKC::IsStableOnGround() const {
  const engine::KinematicCharacterMotor* motor = _motor.Get();
  return motor && motor->GroundingStatus().IsStableOnGround;
}

void CharacterKC::AddVelocity(const glm::vec3& velocity) {
  State s = StateCurrent();
  if (s == State::Default || s == State::Jumping) _internalVelocityAdd += velocity;
}

void CharacterKC::AddVelocityByJoystick(const glm::vec3& moveInput, float speed) {
  engine::KinematicCharacterMotor* motor = _motor.Get();
  if (!motor) return;
  glm::vec3 stick(moveInput.x, 0, moveInput.z);
  glm::vec3 input = _cameraPlanerRotation * engine::ClampLength(stick, 1);
  State s = StateCurrent();
  if (s != State::Default && s != State::Jumping) return;
  glm::vec3 inputRight = glm::cross(input, motor->CharacterUp());
  glm::vec3 direction = engine::Normalized(glm::cross(motor->GroundingStatus().GroundNormal, inputRight));
  if (!IsZero(stick)) _internalVelocityAdd += direction * speed;
}

void CharacterKC::DashByJoystick(float dashSpeed, float duration) {
  _internalVelocityAdd += _moveInputVector * dashSpeed;
  _tweenDash.Kill();
  _tweenDash =
      engine::tween::To<float>(
          *this, [] { return 1.0f; },
          [this, dashSpeed](const float& value) { _internalVelocityAdd = _moveInputVector * dashSpeed * value; }, 0.0f,
          duration)
          .From(1.0f)
          .SetEase(engine::Ease::OutQuad);
}

void CharacterKC::ScaleTo(float scale) {
  if (engine::KinematicCharacterMotor* motor = _motor.Get())
    motor->SetCapsuleDimensions(_capsuleCached.Radius * scale, _capsuleCached.Height * scale,
                                _capsuleCached.YOffset * scale);
}

void CharacterKC::InitJetpack(float power, float duration) {
  _jetpackPower = power;
  _jetpackDuration = duration;
}

// ---- Motor callbacks ----

bool CharacterKC::HasJumpableGround() const {
  const engine::CharacterGroundingReport& ground = _motor->GroundingStatus();
  return _jumpAllowedWhenSliding ? ground.FoundAnyGround : ground.IsStableOnGround;
}

void CharacterKC::BeforeCharacterUpdate(float deltaTime) {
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
      if (IsStableOnGround() && _crouchDownRequested) {
        _stateMachine.CurrentState(State::Crouching);
        _crouchDownRequested = false;
      }
      _crouchUpRequested = false;
      DetectLadder();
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
    motor.SetTransientPosition(bottomCenter + (currentRotation * glm::vec3(0, -1, 0)) * radius);
  } else {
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
      if (!UpdateLadderVelocity(currentVelocity, deltaTime)) return;
      break;
    case State::ClimbUp:
      currentVelocity = glm::vec3(0);
      break;
    case State::Stop:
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

void CharacterKC::UpdateMoveVelocity(glm::vec3& v, float dt) {
  engine::KinematicCharacterMotor& motor = *_motor;
  const engine::CharacterGroundingReport& ground = motor.GroundingStatus();
  glm::vec3 up = motor.CharacterUp();

  if (ground.IsStableOnGround) {
    float speed = glm::length(v);
    v = motor.GetDirectionTangentToSurface(v, ground.GroundNormal) * speed;
    glm::vec3 inputRight = glm::cross(_moveInputVector, up);
    glm::vec3 reoriented =
        engine::Normalized(glm::cross(ground.GroundNormal, inputRight)) * glm::length(_moveInputVector);
    glm::vec3 target = reoriented * _stableMoveSpeedMax * _boosterSpeedMultiple * slowSpeedMultiple;
    v += (target - v) * Sharpen(_stableMoveSharpness, dt);
  } else {
    if (!IsZero(_moveInputVector)) {
      glm::vec3 added = _moveInputVector * _airAccelerationSpeed * dt;
      glm::vec3 planar = engine::ProjectOnPlane(v, up);
      glm::vec3 total = engine::ClampLength(planar + added, _airMoveSpeedMax);
      added = total - planar;
      // Air input may not push the character up a slope too steep to stand on.
      if (ground.FoundAnyGround && glm::dot(v + added, added) > 0) {
        glm::vec3 wallNormal = engine::Normalized(glm::cross(glm::cross(up, ground.GroundNormal), up));
        added = engine::ProjectOnPlane(added, wallNormal);
      }
      v += added;
    }
    v += _gravity * dt;
    v /= 1 + _airDrag * dt;
  }

  _jumpedThisFrame = false;
  _jumpTimeSinceRequested += dt;
  if (_jumpRequested && !_jumpConsumed &&
      (HasJumpableGround() || _timeSinceLastAbleToJump <= _jumpPostGroundingGraceTime)) {
    glm::vec3 direction = up;
    if (ground.FoundAnyGround && !ground.IsStableOnGround) direction = ground.GroundNormal;
    motor.ForceUnground(kUngroundTime);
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
    JetPackFuel -= _jetpackDuration > 0 ? dt / _jetpackDuration : JetPackFuel;
  }
}

void CharacterKC::AfterCharacterUpdate(float deltaTime) {
  State s = StateCurrent();
  if (s != State::Default && s != State::Crouching && s != State::Jumping) return;
  if (_jumpRequested && _jumpTimeSinceRequested > _jumpPreGroundingGraceTime) _jumpRequested = false;
  if (HasJumpableGround()) {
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
