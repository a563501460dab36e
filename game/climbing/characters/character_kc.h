/*
 * Splits the work between two callers. Game code uses SetInputs and the push and state operations,
 * which store vectors, requests and pending velocity; the motor calls the overrides in its own
 * step and hands over rotation and velocity by reference to be changed. Both sides meet in the
 * private fields and the state machine, so input frames and physics steps need not come in equal
 * numbers. The motor and the other components are held through references that may be empty and
 * are checked before use.
 */
#pragma once
// The kinematic character's controller: it turns one frame's input into a camera-relative move and a look
// direction, runs the seven movement states, and answers the motor's physics-step callbacks with the rotation and
// velocity (walking, air control, gravity, jumps with grace times, ladders, ledge climb-up, crouching, jetpack).
// The special movements keep their settings in CharacterKCClimbUp and CharacterKCCrouching.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <vector>

#include "engine/physics/kinematic_character_motor.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "framework/core/state_machine.h"
#include "game/climbing/characters/character_kc_climb_up.h"
#include "game/climbing/characters/character_kc_crouching.h"
#include "game/climbing/characters/character_kc_inputs.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharacterAnimator;
class KCCharacterSfx;
class Ladder;

// The motor holds this object by plain pointer from OnAwake until OnDestroy, which takes the
// pointer back.
class CharacterKC : public ostrel::MonoCached, public engine::ICharacterController {
 public:
  // A new state must be registered in OnAwake and given a case in OnStateEntered and in the player
  // SetInputs; without the latter its movement input is ignored.
  enum class State : int32_t {
    Default = 0,
    ClimbingLadder = 1,
    Crouching = 2,
    ClimbUp = 3,
    Jumping = 4,
    Jetpack = 5,
    Stop = 6
  };
  enum class StateClimb : int32_t { Enter = 0, Middle = 1, Exit = 2 };
  // Read by the player SetInputs: the look vector is either the camera's flattened forward or the
  // move direction, which is zero without input.
  enum class OrientationMethod : int32_t { TowardsCamera = 0, TowardsMovement = 1 };
  enum class OrientationBonusMethod : int32_t { None = 0, TowardsGravity = 1, TowardsGroundSlopeAndGravity = 2 };
  struct CapsuleSettings {
    float Radius = 0.5f;
    float Height = 2;
    float YOffset = 1;
  };

  static void Describe(engine::Fields<CharacterKC>& fields);

  engine::KinematicCharacterMotor* Motor() const { return _motor.Get(); }
  // The method hides the class of the same name inside this scope, hence the qualified return
  // type.
  game::CharacterAnimator* CharacterAnimator() const;
  // Setting a state through this runs OnStateEntered, as the climb-up does when it begins and
  // ends.
  ostrel::StateMachine<State>& StateMachine() { return _stateMachine; }
  engine::Rigidbody* Rigidbody();
  State StateCurrent() const { return _stateMachine.CurrentState(); }

  const glm::vec3& gravity() const { return _gravity; }
  void gravity(const glm::vec3& value) { _gravity = value; }
  float StableMoveSpeedMax() const { return _stableMoveSpeedMax; }
  void StableMoveSpeedMax(float value) { _stableMoveSpeedMax = value; }
  float OrientationSharpness() const { return _orientationSharpness; }
  void OrientationSharpness(float value) { _orientationSharpness = value; }
  bool JumpEnabled() const { return _jumpEnabled; }
  // Stops new requests only; one already waiting is not cleared.
  void JumpEnabled(bool value) { _jumpEnabled = value; }
  float BoosterSpeedMultiple() const { return _boosterSpeedMultiple; }
  void BoosterSpeedMultiple(float value) { _boosterSpeedMultiple = value; }
  bool UseWorldMoveInputVector() const { return _useWorldMoveInputVector; }
  void UseWorldMoveInputVector(bool value) { _useWorldMoveInputVector = value; }
  bool EnabledPostGroundingUpdate() const { return _enabledPostGroundingUpdate; }
  // The climb-up turns this off at its start and on again 0.2 seconds after the return to Default,
  // so the climb itself does not count as a landing.
  void EnabledPostGroundingUpdate(bool value) { _enabledPostGroundingUpdate = value; }
  const CharacterKCCrouching& Crouching() const { return _crouching; }
  CharacterKCClimbUp& ClimbUpSettings() { return _climbUp; }

  float JetPackFuel = 0;  ///< 0..1; thrust may leave it slightly below 0.
  float jumpUpSpeedMultiple = 1;
  float slowSpeedMultiple = 1;

  void SetInputs(CharacterKCInputPlayer& inputs);
  void SetInputs(CharacterKCInputAI& inputs);
  void Stop();
  void Unstop();
  bool IsStableOnGround() const;
  void AddVelocity(const glm::vec3& velocity);
  void AddVelocityByJoystick(const glm::vec3& moveInput, float speed);
  void DashByJoystick(float dashSpeed, float duration);
  void ScaleTo(float scale);
  void InitJetpack(float power, float duration);

  // The motor's callbacks.
  void UpdateRotation(glm::quat& currentRotation, float deltaTime) override;
  void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) override;
  void BeforeCharacterUpdate(float deltaTime) override;
  void PostGroundingUpdate(float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;
  bool IsColliderValidForCollisions(engine::Collider& coll) override;
  void OnGroundHit(engine::Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                   engine::HitStabilityReport& hitStabilityReport) override {}
  void OnMovementHit(engine::Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                     engine::HitStabilityReport& hitStabilityReport) override {}
  // The report arrives by reference and is left as the motor filled it.
  void ProcessHitStabilityReport(engine::Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                                 const glm::vec3& atCharacterPosition, const glm::quat& atCharacterRotation,
                                 engine::HitStabilityReport& hitStabilityReport) override {}
  void OnDiscreteCollisionDetected(engine::Collider& hitCollider) override {}

 protected:
  void OnAwake() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  friend class CharacterKCClimbUp;
  friend class CharacterKCCrouching;

  void OnStateEntered(State previous, State next);
  void LeaveGroundAnimation();
  /// Ground that allows a jump: any ground when jumps from slides are allowed, else stable ground.
  bool HasJumpableGround() const;
  void UpdateMoveVelocity(glm::vec3& velocity, float deltaTime);
  void UpdateJetpack(glm::vec3& velocity, float deltaTime);
  // Ladders.
  void DetectLadder();
  void CheckLadderPhase();
  void FaceLadder(glm::quat& rotation, float deltaTime);
  /// False when the character jumped off, which ends the step's velocity update.
  bool UpdateLadderVelocity(glm::vec3& velocity, float deltaTime);

  // Settings (content), in declaration order.
  engine::Ref<engine::KinematicCharacterMotor> _motor;
  float _stableMoveSpeedMax = 4.5f;
  float _stableMoveSharpness = 1000;
  OrientationMethod _orientationMethod = OrientationMethod::TowardsMovement;
  OrientationBonusMethod _orientationBonusMethod = OrientationBonusMethod::TowardsGravity;
  float _orientationSharpness = 10;
  float _orientationBonusSharpness = 10;
  float _airMoveSpeedMax = 4.5f;
  float _airAccelerationSpeed = 1000;
  float _airDrag = 0.1f;
  bool _jumpAllowedWhenSliding = false;
  float _jumpUpSpeed = 11;
  float _jumpScalableForwardSpeed = 0;
  float _jumpPreGroundingGraceTime = 0.5f;
  float _jumpPostGroundingGraceTime = 0.5f;
  float _ladderClimbSpeed = 5;
  float _ladderClimbPadding = 0.2f;
  float _ladderEnterSpeed = 15;
  float _ladderExitSpeed = 15;
  float _jetpackPower = 30;
  float _jetpackDuration = 3;
  float _jetpackRefuelDuration = 1;
  float _jetpackJumpMagnitude = 0.3f;
  CharacterKCCrouching _crouching;
  CharacterKCClimbUp _climbUp;
  std::vector<engine::Ref<engine::Collider>> _ignoredColliders;
  // The climb-up divides by y for its settling time: a grip 0.3 above the ledge at -30 takes 0.01
  // seconds. A y of zero makes that time zero.
  glm::vec3 _gravity{0, -30, 0};
  // Taken from the motor in OnAwake and not listed in Describe; the defaults stay only when there
  // is no motor.
  CapsuleSettings _capsuleCached;

  // Run-time state.
  engine::Ref<engine::Rigidbody> _rigidbody;
  glm::vec3 _moveInputVector{0};
  glm::vec3 _lookInputVector{0};
  // Kept between frames because AddVelocityByJoystick also turns its stick by it. Identity until
  // the first player input.
  glm::quat _cameraPlanerRotation{1, 0, 0, 0};
  bool _useWorldMoveInputVector = false;
  bool _enabledPostGroundingUpdate = true;
  bool _jumpEnabled = true;
  bool _jumpRequested = false;
  bool _jumpConsumed = false;
  bool _jumpedThisFrame = false;
  // Starts at infinity so that no request looks recent before the first press.
  float _jumpTimeSinceRequested = std::numeric_limits<float>::infinity();
  float _boosterSpeedMultiple = 1;
  float _timeSinceLastAbleToJump = 0;
  // Pushes from several callers gather here; a running dash overwrites the sum on each tween step.
  glm::vec3 _internalVelocityAdd{0};
  // SetInputs only sets this flag and the next and does not clear them, so a later frame without
  // the button cannot erase a request.
  bool _crouchDownRequested = false;
  bool _crouchUpRequested = false;
  engine::Ref<KCCharacterSfx> _sfx;
  engine::Ref<game::CharacterAnimator> _animator;
  engine::Ref<Ladder> _ladder;
  glm::vec3 _ladderClimbDirection{0};
  glm::vec3 _ladderClimbLocalPoint{0};
  StateClimb _stateClimb = StateClimb::Enter;
  bool _jetPackRefueling = false;
  // Follows the player's button frame by frame, and picks the pose in LeaveGroundAnimation.
  bool _jetPackEnable = false;
  // Its setter captures this object, so it is killed in OnDestroy and before a new dash.
  engine::Tween _tweenDash;
  ostrel::StateMachine<State> _stateMachine;
};

}  // namespace game
