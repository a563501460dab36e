/*
 * Stores input as vectors and waiting requests for the motor's physics step, and carries out what
 * each change of state demands. SetInputs fills the move, look, jump and crouch fields. Stop,
 * Unstop and the climb-up change state through the state machine, whose event leads to
 * OnStateEntered, where collision solving, crouching, animation and body constraints are switched.
 * Pushes and dashes share one velocity field. OnAwake must run first, since it binds the helpers,
 * the state handler and the motor.
 */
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
  // The capsule as authored on the motor, the base that ScaleTo multiplies.
  if (engine::KinematicCharacterMotor* motor = _motor.Get())
    _capsuleCached = {motor->CapsuleRadius(), motor->CapsuleHeight(), motor->CapsuleYOffset()};

  // Both helpers need the controller before the first state is set below, because entering Default
  // already calls CrouchUp.
  _crouching.Init(*this);
  _climbUp.Init(*this);

  for (State s : {State::Default, State::ClimbingLadder, State::ClimbUp, State::Crouching, State::Jumping,
                  State::Jetpack, State::Stop})
    _stateMachine.AddState(s);
  // Subscribed before the first state is set, so that the entry into Default can run its setup
  // too.
  _stateMachine.OnStateChanged.Add(this, &CharacterKC::OnStateEntered);
  _stateMachine.CurrentState(State::Default);

  // Comes last, so the motor cannot call back into a controller whose helpers and state are not
  // set up yet.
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
  // Maps forward speed from -max..max to -1..1: with a maximum of 4.5, z = 2.25 gives 2 * (6.75 /
  // 9) - 1 = 0.5, and standing still gives 0. The speed check avoids a division by zero and yields
  // -1 instead.
  float blend = speed > 0 ? 2 * glm::clamp((z + speed) / (2 * speed), 0.0f, 1.0f) - 1 : -1.0f;
  _animator->SetVelocityZ(blend);
}

// ---- State entry ----

void CharacterKC::OnStateEntered(State previous, State next) {
  engine::KinematicCharacterMotor* motor = _motor.Get();
  game::CharacterAnimator* animator = _animator.Get();
  // Switches both kinds of solving together. A state has no exit step, so what the ladder turns
  // off has to be turned on again by the states entered after it.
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
      // Written straight into the motor's status, so IsStableOnGround and the walk blend treat the
      // climber as standing from this moment.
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
      // May switch to ClimbUp while this entry is still running. The test below uses the previous
      // state passed in, which stays Crouching whatever the detection does.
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
      // Stopped input is not read, so a jetpack held at the stop would otherwise fly the character off again.
      _jetPackEnable = false;
      if (motor) {
        motor->SetMovementCollisionsSolvingActivation(false);
        motor->SetBaseVelocity(glm::vec3(0));
        // Pins the body only where some ground was found, so a character stopped in mid-air gets
        // no constraints. Ground solving also stays as it was.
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
  // Caps diagonal input: axes (1, 1) have length 1.41 and become about (0.71, 0.71), while a
  // half-pushed stick keeps its 0.5.
  glm::vec3 moveInput = engine::ClampLength({inputs.moveAxisRight, 0, inputs.moveAxisForward}, 1);

  glm::vec3 up = motor->CharacterUp();
  auto planar = [&up](const glm::vec3& v) {
    return engine::Normalized(glm::dot(up, up) < FLT_MIN ? v : engine::ProjectOnPlane(v, up));
  };
  glm::vec3 cameraPlanarDirection = planar(inputs.cameraRotation * glm::vec3(0, 0, 1));
  // A camera looking along the up axis leaves nothing after projection; its own up axis then
  // supplies the heading that LookRotation needs.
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
      // World mode takes the axes as they are, with neither the camera turn nor the length cap, so
      // (1, 1) keeps its length of 1.41.
      _moveInputVector = _useWorldMoveInputVector ? glm::vec3(inputs.moveAxisRight, 0, inputs.moveAxisForward)
                                                  : _cameraPlanerRotation * moveInput;
      _jetPackEnable = inputs.jetpackDown;
      if (_orientationMethod == OrientationMethod::TowardsCamera)
        _lookInputVector = cameraPlanarDirection;
      else
        _lookInputVector = engine::Normalized(_moveInputVector);
      // Only sets the request. A later frame without a press leaves it standing, so a press made
      // between two physics steps is not lost.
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

// Takes the vectors as given: no length cap, camera turn or state check. Unlike player input, the
// jump request is overwritten on each call, so a call without jump cancels one still waiting.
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
  // Without this check a call during a climb or flight would throw the character back to Default.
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
  // Two cross products lay the stick direction along the ground. On flat ground, input (0, 0, 1)
  // gives (-1, 0, 0) and then (0, 0, 1) again; on a slope the result tilts with the normal.
  // Normalizing means a half-pushed stick still gets the full speed.
  glm::vec3 inputRight = glm::cross(input, motor->CharacterUp());
  glm::vec3 direction = engine::Normalized(glm::cross(motor->GroundingStatus().GroundNormal, inputRight));
  if (!IsZero(stick)) _internalVelocityAdd += direction * speed;
}

void CharacterKC::DashByJoystick(float dashSpeed, float duration) {
  _internalVelocityAdd += _moveInputVector * dashSpeed;
  _tweenDash.Kill();
  // Each step assigns the velocity instead of adding, so other pushes waiting at that moment are
  // replaced. The move vector is read afresh, so steering bends the dash. With OutQuad and a speed
  // of 20, half the duration leaves a factor of 0.25, a push of 5 at full stick.
  _tweenDash =
      engine::tween::To<float>(
          *this, [] { return 1.0f; },
          [this, dashSpeed](const float& value) { _internalVelocityAdd = _moveInputVector * dashSpeed * value; }, 0.0f,
          duration)
          .From(1.0f)
          .SetEase(engine::Ease::OutQuad);
}

void CharacterKC::ScaleTo(float scale) {
  // Multiplies the sizes saved in OnAwake, not the current ones, so repeated calls do not
  // compound: scale 2 turns radius 0.5, height 2 and offset 1 into 1, 4 and 2 however often it is
  // called.
  if (engine::KinematicCharacterMotor* motor = _motor.Get())
    motor->SetCapsuleDimensions(_capsuleCached.Radius * scale, _capsuleCached.Height * scale,
                                _capsuleCached.YOffset * scale);
}

void CharacterKC::InitJetpack(float power, float duration) {
  _jetpackPower = power;
  _jetpackDuration = duration;
}

}  // namespace game
