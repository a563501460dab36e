/*
 * Slows a climber who has risen far enough since the climb began, and gives the speed back after a
 * rest. The sibling climb controller's start and end events reset the state. Between them, each
 * update looks for a crossed height threshold or, once fatigue is active, steps the speed ramp and
 * watches for rest. The flags fatigueActivated, isTransitioningFatigue and isRecovering decide
 * which step runs. Level changes go through SetFatigueLevel, so the controller's multiplier and
 * the listeners learn of them together.
 */
#include "game/climbing/movement/climb_fatigue_system.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/animation/character_animation_integrator.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/notify.h"

namespace game {

VANTER_TYPE(game::ClimbFatigueSystem, "Torvane.Character.Movement.ClimbFatigueSystem", engine::Behaviour);

namespace {
constexpr const char* kTiredText = "YOU ARE GETTING TIRED!";
// StepRamp fills the placeholder with recoveryTime when the slowdown is complete.
constexpr const char* kRestText = "YOU NEED TO REST FOR {} SECONDS!";
constexpr const char* kRestedText = "YOU FEEL RESTED!";
}  // namespace

void ClimbFatigueSystem::Describe(engine::Fields<ClimbFatigueSystem>& fields) {
  fields.Add("fatigueTime", &ClimbFatigueSystem::fatigueTime)
      .Add("heavyFatigueMultiplier", &ClimbFatigueSystem::heavyFatigueMultiplier)
      .Add("lightFatigueSpeedMultiplier", &ClimbFatigueSystem::lightFatigueSpeedMultiplier)
      .Add("heavyFatigueMinSpeedMultiplier", &ClimbFatigueSystem::heavyFatigueMinSpeedMultiplier)
      .Add("lightFatigueTransitionTime", &ClimbFatigueSystem::lightFatigueTransitionTime)
      .Add("heavyFatigueTransitionTime", &ClimbFatigueSystem::heavyFatigueTransitionTime)
      .Add("recoveryTime", &ClimbFatigueSystem::recoveryTime)
      .Add("debugMode", &ClimbFatigueSystem::debugMode);
}

float ClimbFatigueSystem::Now() const {
  return static_cast<float>(engine::GameTime().time);
}

void ClimbFatigueSystem::OnAwake() {
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  if (!climbController)
    engine::Log::Error("ClimbFatigueSystem on \"{}\" needs a ClimbController on the same object", Owner().Name());
  animationIntegrator = engine::Ref<CharacterAnimationIntegrator>(GetComponent<CharacterAnimationIntegrator>());
}

void ClimbFatigueSystem::OnStart() {
  ClimbController* climb = climbController.Get();
  if (!climb) return;
  climb->OnClimbStart.Add(this, &ClimbFatigueSystem::ClimbStarted);
  climb->OnClimbEnd.Add(this, &ClimbFatigueSystem::ClimbEnded);
  // Lets OnDestroy tell a component that subscribed from one destroyed before its start ran.
  bound = true;
}

void ClimbFatigueSystem::OnDestroy() {
  ClimbController* climb = climbController.Get();
  if (!climb || !bound) return;
  climb->OnClimbStart.Remove(this, &ClimbFatigueSystem::ClimbStarted);
  climb->OnClimbEnd.Remove(this, &ClimbFatigueSystem::ClimbEnded);
}

float ClimbFatigueSystem::RecoveryProgress() const {
  // With recoveryTime 3, a rest begun 1.5 seconds ago gives 0.5.
  return isRecovering ? (Now() - recoveryStartTime) / recoveryTime : 0;
}

// Both thresholds are measured from currentHeight, not from the ground. At a base speed of 2 and a
// fatigueTime of 5, b is 10: a new climb tires at 10 and heavily at 20, while a recovery with
// currentHeight at 10 moves these to 20 and 30.
void ClimbFatigueSystem::ComputeThresholds() {
  float b = climbController ? climbController->BaseCalculatedSpeed() * fatigueTime : 0;
  heightToLightFatigue = currentHeight + b;
  heightToHeavyFatigue = currentHeight + b * heavyFatigueMultiplier;
}

void ClimbFatigueSystem::ClimbStarted() {
  startClimbHeight = GetTransform().Position().y;
  // Must be zero before ComputeThresholds, which adds to it.
  currentHeight = 0;
  ComputeThresholds();
  // Raises no event when the level is already None, as after a climb that ended normally.
  SetFatigueLevel(FatigueLevel::None);
  fatigueActivated = isTransitioningFatigue = isRecovering = wasMoving = false;
  if (debugMode)
    engine::Log::Info("ClimbFatigueSystem: climb start, tired at {:.2f} u, heavy at {:.2f} u", heightToLightFatigue,
                      heightToHeavyFatigue);
}

void ClimbFatigueSystem::ClimbEnded() {
  SetFatigueLevel(FatigueLevel::None);
  fatigueActivated = isTransitioningFatigue = isRecovering = wasMoving = false;
  if (debugMode) engine::Log::Info("ClimbFatigueSystem: climb end");
}

// The frame that activates fatigue does not step the ramp, but it does check for rest, because the
// flag is tested again afterwards. Ramp and rest can run side by side: with a heavy ramp of 5
// seconds and a rest of 3, resting can end the fatigue before the ramp is done.
void ClimbFatigueSystem::OnUpdate() {
  ClimbController* climb = climbController.Get();
  if (!climb || !climb->IsClimbing()) return;
  if (!fatigueActivated) {
    CheckActivation();
  } else if (isTransitioningFatigue) {
    StepRamp();
  }
  if (fatigueActivated) CheckRecovery();
}

// Heavy is tested first because a height past it is past the light threshold too. With thresholds
// 10 and 20, a check at 12 gives light and one at 21 gives heavy.
void ClimbFatigueSystem::CheckActivation() {
  currentHeight = GetTransform().Position().y - startClimbHeight;
  // Once activated this check stops, so a light fatigue never turns heavy within the same fatigue.
  if (currentHeight >= heightToHeavyFatigue) {
    SetFatigueLevel(FatigueLevel::Heavy);
    fatigueActivated = true;
  } else if (currentHeight >= heightToLightFatigue) {
    SetFatigueLevel(FatigueLevel::Light);
    fatigueActivated = true;
  }
}

// None restores full speed at once. A tired level only sets the target and the start time, and
// StepRamp then moves the speed. An unchanged level returns early, so neither the toast nor the
// event repeats.
void ClimbFatigueSystem::SetFatigueLevel(FatigueLevel level) {
  if (level == currentFatigueLevel) return;
  currentFatigueLevel = level;
  if (level == FatigueLevel::None) {
    currentSpeedMultiplier = 1;
    targetSpeedMultiplier = 1;
    isTransitioningFatigue = false;
  } else {
    Notify(kTiredText);
    targetSpeedMultiplier = level == FatigueLevel::Heavy ? heavyFatigueMinSpeedMultiplier : lightFatigueSpeedMultiplier;
    fatigueStartTime = Now();
    isTransitioningFatigue = true;
  }
  if (debugMode)
    engine::Log::Info("ClimbFatigueSystem: level {} towards x{}", static_cast<int>(level), targetSpeedMultiplier);
  // For a newly tired climber this still passes 1, as the ramp has not moved yet.
  if (ClimbController* climb = climbController.Get()) climb->SetSpeedMultiplier(currentSpeedMultiplier);
  OnFatigueLevelChanged.Raise(level);
}

void ClimbFatigueSystem::StepRamp() {
  float duration = currentFatigueLevel == FatigueLevel::Light ? lightFatigueTransitionTime : heavyFatigueTransitionTime;
  float p = std::clamp((Now() - fatigueStartTime) / duration, 0.0f, 1.0f);
  // Linear from 1 to the target. For a heavy target of 0.25 over 5 seconds, 2 seconds in gives p =
  // 0.4 and a multiplier of 1 - 0.75 * 0.4 = 0.7.
  currentSpeedMultiplier = 1 + (targetSpeedMultiplier - 1) * p;
  if (p >= 1) {
    Notify(fmt::format(kRestText, recoveryTime));
    // Stops further calls from OnUpdate, so the rest message appears once per fatigue.
    isTransitioningFatigue = false;
    if (debugMode) engine::Log::Info("ClimbFatigueSystem: ramp done at x{}", currentSpeedMultiplier);
  }
  if (ClimbController* climb = climbController.Get()) climb->SetSpeedMultiplier(currentSpeedMultiplier);
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->UpdateAnimationParameters();
}

// Relies on OnUpdate having found the controller in the same frame.
void ClimbFatigueSystem::CheckRecovery() {
  if (currentFatigueLevel == FatigueLevel::None) return;
  if (climbController->IsActivelyClimbing()) {
    if (isRecovering && debugMode) engine::Log::Info("ClimbFatigueSystem: rest interrupted");
    // Rest does not add up: climbing input after 2.9 of 3 seconds starts the count again from
    // zero.
    isRecovering = false;
    wasMoving = true;
    return;
  }
  if (!isRecovering) {  // the first still frame after climbing, or the first check after activation
    recoveryStartTime = Now();
    isRecovering = true;
    wasMoving = false;
    if (debugMode) engine::Log::Info("ClimbFatigueSystem: resting");
    return;
  }
  if (Now() - recoveryStartTime < recoveryTime) return;
  SetFatigueLevel(FatigueLevel::None);
  isRecovering = false;
  // Lets CheckActivation run again, which also resumes the updates of currentHeight that stopped
  // at activation.
  fatigueActivated = false;
  // If fatigue began at 10.2 and b is 10, the next one comes at 20.2, even when the climber has
  // meanwhile crept up to 14.
  ComputeThresholds();  // from the height at which this fatigue began, not from where it rested
  Notify(kRestedText);
}

// The floor of 1.1 keeps the heavy threshold above the light one. Thresholds already computed stay
// until the next climb start or recovery.
void ClimbFatigueSystem::SetFatigueTime(float time, float heavyMultiplier) {
  fatigueTime = std::max(0.1f, time);
  heavyFatigueMultiplier = std::max(1.1f, heavyMultiplier);
  if (debugMode)
    engine::Log::Info("ClimbFatigueSystem: fatigue time {} s, heavy x{}", fatigueTime, heavyFatigueMultiplier);
}

void ClimbFatigueSystem::SetSpeedParameters(float lightSpeed, float heavySpeed, float lightTime, float heavyTime) {
  lightFatigueSpeedMultiplier = std::clamp(lightSpeed, 0.0f, 1.0f);
  heavyFatigueMinSpeedMultiplier = std::clamp(heavySpeed, 0.0f, 1.0f);
  lightFatigueTransitionTime = std::max(0.1f, lightTime);
  heavyFatigueTransitionTime = std::max(0.1f, heavyTime);
  if (debugMode)
    engine::Log::Info("ClimbFatigueSystem: speed x{} light over {} s, x{} heavy over {} s", lightFatigueSpeedMultiplier,
                      lightFatigueTransitionTime, heavyFatigueMinSpeedMultiplier, heavyFatigueTransitionTime);
}

void ClimbFatigueSystem::SetRecoveryTime(float time) {
  // The floor keeps RecoveryProgress from dividing by zero. A rest under way is measured against
  // the new value from the next check.
  recoveryTime = std::max(0.1f, time);
  if (debugMode) engine::Log::Info("ClimbFatigueSystem: recovery time {} s", recoveryTime);
}

}  // namespace game
