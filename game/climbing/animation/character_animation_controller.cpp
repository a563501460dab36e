/*
 * Passes character state on to an Animator and reads it back. OnAwake finds the Animator and
 * hashes the parameter names, so it must run before any setter. The setters go through WriteFloat
 * or WriteBool, which can skip values equal to the last one written, while the ForceUpdate methods
 * switch that caching off for a moment. Queries read the Animator itself, not the cached values.
 * Target() guards each access, so without a usable Animator writes do nothing and queries return
 * defaults.
 */
#include "game/climbing/animation/character_animation_controller.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::CharacterAnimationController, "Torvane.Character.Animation.CharacterAnimationController",
            engine::Component);

void CharacterAnimationController::Describe(engine::Fields<CharacterAnimationController>& fields) {
  fields.Add("enableParameterCaching", &CharacterAnimationController::enableParameterCaching)
      .Add("logAnimationEvents", &CharacterAnimationController::logAnimationEvents);
}

void CharacterAnimationController::OnAwake() {
  // Looked up once. An Animator added to the object later is not noticed.
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!animator) {
    engine::Log::Error("Animator component not found on {}", Owner().Name());
    return;
  }
  speedHash = engine::Animator::StringToHash(PARAM_SPEED);
  verticalVelocityHash = engine::Animator::StringToHash(PARAM_VERTICAL_VELOCITY);
  isJumpingHash = engine::Animator::StringToHash(PARAM_IS_JUMPING);
  isClimbingHash = engine::Animator::StringToHash(PARAM_IS_CLIMBING);
  climbSpeedHash = engine::Animator::StringToHash(PARAM_CLIMB_SPEED);
  nearGroundHash = engine::Animator::StringToHash(PARAM_NEAR_GROUND);
}

// Gives the Animator only if it is alive and has a controller. Both are checked on every call, so
// a controller assigned after OnAwake is picked up without further set-up.
engine::Animator* CharacterAnimationController::Target() const {
  engine::Animator* a = animator.Get();
  return a && a->HasController() ? a : nullptr;
}

bool CharacterAnimationController::IsInitialized() const {
  return Target() != nullptr;
}

// Each setter: skip when caching says nothing changed, else cache, write by hash and optionally log.
void CharacterAnimationController::WriteFloat(int32_t hash, float value, float& last, std::string_view setter) {
  engine::Animator* a = Target();
  // Leaving before `last` changes matters: a value that could not be written is not remembered as
  // written, so the same value goes through once the Animator is ready.
  if (!a || (enableParameterCaching && engine::Approximately(value, last))) return;
  // Moves on with real writes only. Steps too small to count are measured against the last written
  // value, so a slow drift adds up and is written in the end. It is updated with caching off too,
  // so caching can be switched on later with a correct value.
  last = value;
  a->SetFloat(hash, value);
  if (logAnimationEvents) engine::Log::Info("{}: {:.2f}", setter, value);
}

void CharacterAnimationController::WriteBool(int32_t hash, bool value, bool& last, std::string_view setter) {
  engine::Animator* a = Target();
  if (!a || (enableParameterCaching && value == last)) return;
  last = value;
  a->SetBool(hash, value);
  if (logAnimationEvents) engine::Log::Info("{}: {}", setter, value);
}

// This setter and the five below each pair a hash with the cached value of the same parameter.
// Mixing up a pair would make one parameter suppress writes to another. The name passed along is
// used just for the log.
void CharacterAnimationController::SetSpeed(float speed) {
  WriteFloat(speedHash, speed, lastSpeed, "SetSpeed");
}

void CharacterAnimationController::SetVerticalVelocity(float velocity) {
  WriteFloat(verticalVelocityHash, velocity, lastVerticalVelocity, "SetVerticalVelocity");
}

void CharacterAnimationController::SetClimbSpeed(float climbSpeed) {
  WriteFloat(climbSpeedHash, climbSpeed, lastClimbSpeed, "SetClimbSpeed");
}

void CharacterAnimationController::SetIsJumping(bool isJumping) {
  WriteBool(isJumpingHash, isJumping, lastIsJumping, "SetIsJumping");
}

void CharacterAnimationController::SetIsClimbing(bool isClimbing) {
  WriteBool(isClimbingHash, isClimbing, lastIsClimbing, "SetIsClimbing");
}

void CharacterAnimationController::SetNearGround(bool nearGround) {
  WriteBool(nearGroundHash, nearGround, lastNearGround, "SetNearGround");
}

// Not cached, unlike the setters: a trigger is an event, and firing the same one twice has to
// reach the Animator twice. The name is hashed on each call because it can be any string.
void CharacterAnimationController::TriggerAnimation(std::string_view triggerName) {
  engine::Animator* a = Target();
  if (!a || triggerName.empty()) return;
  a->SetTrigger(engine::Animator::StringToHash(triggerName));
  if (logAnimationEvents) engine::Log::Info("TriggerAnimation: {}", triggerName);
}

bool CharacterAnimationController::IsAnimationPlaying(std::string_view animationName, int layerIndex) {
  engine::Animator* a = Target();
  return a && !animationName.empty() && a->GetCurrentAnimatorStateInfo(layerIndex).IsName(animationName);
}

// A result of 0 can also mean that there is no usable Animator; IsInitialized() tells the cases
// apart.
float CharacterAnimationController::GetCurrentAnimationLength(int layerIndex) {
  engine::Animator* a = Target();
  return a ? a->GetCurrentAnimatorStateInfo(layerIndex).length : 0.0f;
}

float CharacterAnimationController::GetCurrentAnimationTime(int layerIndex) {
  engine::Animator* a = Target();
  return a ? a->GetCurrentAnimatorStateInfo(layerIndex).normalizedTime : 0.0f;
}

bool CharacterAnimationController::IsInTransition(int layerIndex) {
  engine::Animator* a = Target();
  return a && a->IsInTransition(layerIndex);
}

void CharacterAnimationController::ForceUpdateParameters(float speed, float verticalVelocity, bool isJumping,
                                                         bool isClimbing, float climbSpeed) {
  // Without this check the summary below would be logged although nothing was written.
  if (!IsInitialized()) return;
  // The setters consult enableParameterCaching themselves, so it is switched off around them and
  // then put back to its former value, not simply to true. A return added in between would leave
  // caching off. The near-ground flag is not touched by this form.
  bool caching = enableParameterCaching;
  enableParameterCaching = false;
  SetSpeed(speed);
  SetVerticalVelocity(verticalVelocity);
  SetIsJumping(isJumping);
  SetIsClimbing(isClimbing);
  SetClimbSpeed(climbSpeed);
  enableParameterCaching = caching;
  if (logAnimationEvents)
    engine::Log::Info(
        "Force Updated All Parameters - Speed: {:.2f}, Velocity: {:.2f}, Jumping: {}, Climbing: {}, ClimbSpeed: {:.2f}",
        speed, verticalVelocity, isJumping, isClimbing, climbSpeed);
}

// Repeats the steps of ForceUpdateParameters with the near-ground flag added, so a new parameter
// has to be entered in both. With logging on, each of the six setters writes its own line before
// the summary.
void CharacterAnimationController::ForceUpdateParametersWithNearGround(float speed, float verticalVelocity,
                                                                       bool isJumping, bool isClimbing,
                                                                       float climbSpeed, bool nearGround) {
  if (!IsInitialized()) return;
  bool caching = enableParameterCaching;
  enableParameterCaching = false;
  SetSpeed(speed);
  SetVerticalVelocity(verticalVelocity);
  SetIsJumping(isJumping);
  SetIsClimbing(isClimbing);
  SetClimbSpeed(climbSpeed);
  SetNearGround(nearGround);
  enableParameterCaching = caching;
  if (logAnimationEvents)
    engine::Log::Info(
        "Force Updated All Parameters - Speed: {:.2f}, Velocity: {:.2f}, Jumping: {}, Climbing: {}, ClimbSpeed: "
        "{:.2f}, "
        "NearGround: {}",
        speed, verticalVelocity, isJumping, isClimbing, climbSpeed, nearGround);
}

CharacterAnimationParameters CharacterAnimationController::GetCurrentParameters() {
  CharacterAnimationParameters p = GetCurrentParametersWithNearGround();
  // Cleared so that false here means "not reported" and not "in the air". Callers that need the
  // flag use the method below.
  p.nearGround = false;
  return p;
}

CharacterAnimationParameters CharacterAnimationController::GetCurrentParametersWithNearGround() {
  CharacterAnimationParameters p;
  engine::Animator* a = Target();
  // Without a usable Animator the caller gets the parameters as default constructed.
  if (!a) return p;
  p.speed = a->GetFloat(speedHash);
  p.verticalVelocity = a->GetFloat(verticalVelocityHash);
  p.isJumping = a->GetBool(isJumpingHash);
  p.isClimbing = a->GetBool(isClimbingHash);
  p.climbSpeed = a->GetFloat(climbSpeedHash);
  p.nearGround = a->GetBool(nearGroundHash);
  return p;
}

// Clears just the memory of what was written; the Animator keeps its values. A bool has no unset
// state, so after this false counts as already written, while true goes through.
void CharacterAnimationController::ResetCachedValues() {
  lastSpeed = kUnsetFloat;
  lastVerticalVelocity = kUnsetVelocity;
  lastIsJumping = false;
  lastIsClimbing = false;
  lastClimbSpeed = kUnsetFloat;
  lastNearGround = false;
  if (logAnimationEvents) engine::Log::Info("Reset all cached animation parameter values");
}

void CharacterAnimationController::LogCurrentParameters() {
  if (!IsInitialized()) {
    engine::Log::Info("Animator not initialized");
    return;
  }
  // Uses the near-ground form, as the shorter one would log false whatever the Animator holds.
  CharacterAnimationParameters p = GetCurrentParametersWithNearGround();
  engine::Log::Info(
      "Parameters - Speed: {:.2f}, Velocity: {:.2f}, Jumping: {}, Climbing: {}, ClimbSpeed: {:.2f}, NearGround: {}",
      p.speed, p.verticalVelocity, p.isJumping, p.isClimbing, p.climbSpeed, p.nearGround);
}

// Gives for example "State: 1234, Time: 0.50, Length: 1.20, In Transition: false". The state
// appears as its path hash, not as a readable name.
std::string CharacterAnimationController::GetAnimatorStateInfo(int layerIndex) {
  engine::Animator* a = Target();
  if (!a) return "Animator not initialized";
  engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layerIndex);
  return fmt::format("State: {}, Time: {:.2f}, ", info.fullPathHash, info.normalizedTime) +
         fmt::format("Length: {:.2f}, In Transition: {}", info.length, a->IsInTransition(layerIndex));
}

// Lists the names in the order OnAwake hashes them. A new parameter needs an entry in both places
// and a larger array size in the return type.
std::array<std::string_view, 6> CharacterAnimationController::GetRequiredParameters() {
  return {PARAM_SPEED,       PARAM_VERTICAL_VELOCITY, PARAM_IS_JUMPING,
          PARAM_IS_CLIMBING, PARAM_CLIMB_SPEED,       PARAM_NEAR_GROUND};
}

}  // namespace game
