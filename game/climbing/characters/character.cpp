/*
 * Runs a character's life cycle and its scripted walks by driving the controller, motor, animator
 * and the control interface above it. Death stops and disables the character once, and Revive
 * restores it step by step before announcing it. A scripted walk is a routine whose handle and two
 * callbacks are shared by MoveOverrideTo, BreakMoveOverride and Revive, so starting another walk
 * ends the tracked one first. Contacts take a separate path, from the touched collider up through
 * its parents.
 */
#include "game/climbing/characters/character.h"

#include <glm/gtx/norm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/scene/runtime.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_fall_detector.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/character_kc_inputs.h"
#include "game/climbing/characters/player.h"
#include "game/foundation/events.h"
#include "game/foundation/settings.h"

namespace game {

VANTER_TYPE(game::Character, "Game.Character", game::CharacterBase);

namespace {

constexpr float kZeroLength = 1e-5f;  ///< Offsets this short steer nowhere.

const char* LabelText(CharacterState state) {
  switch (state) {
    case CharacterState::Normal:
      return "Normal";
    case CharacterState::Death:
      return "Death";
  }
  return "";
}

/// The horizontal offset from `from` to `to`, at most one long.
glm::vec3 SteerInput(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 offset(to.x - from.x, 0, to.z - from.z);
  float length = glm::length(offset);
  if (length <= kZeroLength) return glm::vec3(0);
  // Far goals give a full push and near ones a weaker push. From (0, 0, 0) to (3, 5, 4) the offset
  // is (3, 0, 4) with length 5, so the result is (0.6, 0, 0.8); an offset of (0.5, 0, 0) is
  // returned as it is.
  return length > 1 ? offset / length : offset;
}

/// The first ICharacterCollidable on the touched collider's object or its parents.
ICharacterCollidable* CollidableOf(engine::Collider& other) {
  // The walk starts at the touched object, so the nearest implementer wins over one higher up.
  for (engine::SceneObject* o = &other.Owner(); o; o = o->Parent())
    for (engine::Behaviour* b : o->GetComponents<engine::Behaviour>())
      if (auto* collidable = dynamic_cast<ICharacterCollidable*>(b)) return collidable;
  return nullptr;
}

}  // namespace

void Character::Describe(engine::Fields<Character>& f) {
  f.Add("_controller", &Character::_controller);
}

void Character::OnAwake() {
  CharacterBase::OnAwake();
  // The machine only holds the label; nothing pumps it.
  _stateMachine.AddState(CharacterState::Normal);
  _stateMachine.AddState(CharacterState::Death);
  _stateMachine.CurrentState(CharacterState::Normal);
}

void Character::OnDestroy() {
  // Both callbacks are dropped uncalled: destruction counts neither as arrival nor as a break.
  _onMoveOverrideComplete = nullptr;
  _onMoveOverrideBreak = nullptr;
  _moveOverride = {};
}

CharacterKC* Character::Controller() const {
  return _controller.Get();
}

CharacterState Character::State() const {
  // Reads as Normal while the machine has no state yet, as before OnAwake.
  return _stateMachine.HasState() ? _stateMachine.CurrentState() : CharacterState::Normal;
}

void Character::State(CharacterState value) {
  _stateMachine.CurrentState(value);
}

void Character::Kill() {
  Death();
}

void Character::Death() {
  if (State() == CharacterState::Death) return;  // one death until the next revive
  // Set before the event is raised, so a listener that calls Kill again returns at the check
  // above.
  State(CharacterState::Death);
  Stop();
  SetEnabled(false);
  if (IsPlayer()) VibrationManager::HeavyImpact();
  EventDeath.Raise();
}

void Character::Revive(const glm::vec3& position, const glm::quat& rotation) {
  SetLayer(_layerMask);
  SetLockControl(false);
  State(CharacterState::Normal);
  // The walk's break callback runs here, when the label is already Normal but the motor still has
  // its old pose.
  if (_moveOverride.State()) BreakMoveOverride();
  SetEnabled(true);
  if (engine::KinematicCharacterMotor* motor = Motor()) motor->SetPositionAndRotation(position, rotation, true);
  if (CharacterAnimator* animator = Animator()) animator->PlayRevive();
  Unstop();
  // Raised after the pose, animation and controller are restored, so listeners find the character
  // at its new place.
  EventRevive.Raise();
  if (IsPlayer()) ostrel::StaticBus<Event_Camera_LookPlayer>::Post(Event_Camera_LookPlayer(this));
}

void Character::Stop() {
  if (CharacterKC* controller = Controller()) controller->Stop();
}

void Character::Unstop() {
  if (CharacterKC* controller = Controller()) controller->Unstop();
}

void Character::Victory() {
  Stop();
  if (CharacterAnimator* animator = Animator()) animator->PlayWin();
}

glm::vec3 Character::BaseVelocity() const {
  engine::KinematicCharacterMotor* motor = Motor();
  return motor ? motor->BaseVelocity() : glm::vec3(0);
}

bool Character::IsState(const std::string& stateName) const {
  // An exact, case-sensitive match: "Death" fits a dead character, "death" does not.
  return stateName == LabelText(State());
}

bool Character::IsStableOnGround() const {
  engine::KinematicCharacterMotor* motor = Motor();
  return motor && motor->GroundingStatus().IsStableOnGround;
}

bool Character::IsClimbingLadder() const {
  CharacterKC* controller = Controller();
  // Without a controller, or before its machine has a state, the answer is false.
  return controller && controller->StateMachine().HasState() &&
         controller->StateCurrent() == CharacterKC::State::ClimbingLadder;
}

void Character::DisableDieByFalling() {
  // Revive does not bring the detector back.
  if (auto* detector = GetComponent<CharacterFallDetector>()) engine::Engine().Destroy(*detector);
}

void Character::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  if (engine::KinematicCharacterMotor* motor = Motor()) motor->SetPositionAndRotation(position, rotation, true);
}

void Character::SetPosition(const glm::vec3& position) {
  // Keeps the rotation the motor currently holds and changes only the place.
  if (engine::KinematicCharacterMotor* motor = Motor())
    motor->SetPositionAndRotation(position, motor->TransientRotation(), true);
}

void Character::SetLockControl(bool isLockControl) {
  if (auto* controllable = GetInterfaceInParentCached<ICharacterControllable>())
    controllable->SetLockControl(isLockControl);
}

// ---- steering to a point ----

void Character::MoveOverrideTo(const glm::vec3& destination, float stopThreshold, std::function<void()> onComplete,
                               std::function<void()> onBreak, float postInterval) {
  // Must come before the new callbacks are stored: breaking clears both members and would call the
  // new onBreak for the old walk.
  if (_moveOverride.State()) BreakMoveOverride();
  _onMoveOverrideComplete = std::move(onComplete);
  _onMoveOverrideBreak = std::move(onBreak);
  // The handle is kept even when the routine ends at once (nothing to steer): the next override or revive
  // still breaks it.
  _moveOverride = StartRoutine(MoveOverrideRoutine(destination, stopThreshold, postInterval));
}

void Character::BreakMoveOverride() {
  StopRoutine(_moveOverride);
  _moveOverride = {};
  _onMoveOverrideComplete = nullptr;
  // Moved to a local and called last, when the handle, callbacks and control are already reset, so
  // the callback sees no walk in progress.
  std::function<void()> onBreak = std::move(_onMoveOverrideBreak);
  _onMoveOverrideBreak = nullptr;
  // Give the stick back: left on, the character would walk on in the last direction and ignore the player.
  if (auto* controllable = GetInterfaceInParentCached<ICharacterControllable>()) {
    controllable->OverrideMovement(glm::vec3(0));
    controllable->SetOverrideMovement(false);
  }
  if (onBreak) onBreak();
}

// The destination is taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Task<> Character::MoveOverrideRoutine(glm::vec3 destination, float stopThreshold, float postInterval) {
  ICharacterControllable* controllable = GetInterfaceInParentCached<ICharacterControllable>();
  // With nothing to steer the routine ends here, and onComplete is not called.
  if (!controllable) co_return;
  controllable->SetOverrideMovement(true);
  if (IsPlayer())
    if (auto* player = GetComponentInParentCached<game::Player>()) player->ResetControl();  // recentres the stick
  for (;;) {
    // Looked up each frame: the input collector may be gone by now.
    controllable = GetInterfaceInParentCached<ICharacterControllable>();
    if (!controllable) co_return;
    engine::KinematicCharacterMotor* motor = Motor();
    // The motor's own position is preferred; the transform serves only when there is no motor.
    glm::vec3 position = motor ? motor->TransientPosition() : GetTransform().Position();
    glm::vec2 offset(destination.x - position.x, destination.z - position.z);
    // Compares squares to spare a square root, and ignores height. With a threshold of 0.5, an
    // offset of (0.3, 0.2) gives 0.13 against 0.25 and counts as arrived.
    if (glm::length2(offset) <= stopThreshold * stopThreshold) break;
    controllable->OverrideMovement(SteerInput(position, destination));
    co_await engine::NextFrame{};
  }
  // Arrived: stand still while waiting, or the last push would carry the character past the goal.
  controllable->OverrideMovement(glm::vec3(0));
  // The override stays on during the wait, with a zero vector, so the player's stick does not take
  // over until the interval ends.
  co_await engine::Seconds(postInterval);
  // Looked up again after the wait. If the controllable has gone, the walk still counts as
  // complete.
  if (auto* still = GetInterfaceInParentCached<ICharacterControllable>()) still->SetOverrideMovement(false);
  // Cleared before the callback, so that the callback may start the next override.
  std::function<void()> onComplete = std::move(_onMoveOverrideComplete);
  _onMoveOverrideComplete = nullptr;
  _onMoveOverrideBreak = nullptr;
  // The walk is over, so a later override or revive has no old handle to break.
  _moveOverride = {};
  if (onComplete) onComplete();
}

// ---- contacts ----

void Character::OnCollisionEnter(engine::Collider& other) {
  // The lookup is made afresh for each contact, and a touched object with no collidable above it
  // is ignored. The exit and trigger handlers below work the same way.
  if (auto* collidable = CollidableOf(other)) collidable->OnCollisionEnterFunc(*this);
}

void Character::OnCollisionExit(engine::Collider& other) {
  if (auto* collidable = CollidableOf(other)) collidable->OnCollisionExitFunc(*this);
}

void Character::OnTriggerEnter(engine::Collider& other) {
  if (auto* collidable = CollidableOf(other)) collidable->OnTriggerEnterFunc(*this);
}

void Character::OnTriggerExit(engine::Collider& other) {
  if (auto* collidable = CollidableOf(other)) collidable->OnTriggerExitFunc(*this);
}

}  // namespace game
