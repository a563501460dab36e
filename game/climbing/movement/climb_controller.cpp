/*
 * Tracks two states, being in a ladder zone and climbing, and raises events when they change. Zone
 * reports, movement input and forced exits all end in SetClimbingState, which ignores repeats and
 * sends the start, end and changed events. HandleClimbing then moves the character each frame
 * while the climbing state holds. Separately, loaded events from the wing and skin holders feed
 * RecalculateBaseSpeed, whose result HandleClimbing uses as its speed.
 */
#include "game/climbing/movement/climb_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/notify.h"
#include "game/foundation/climb_energy.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::ClimbController, "Torvane.Character.Movement.ClimbController", engine::Behaviour);

void ClimbController::Describe(engine::Fields<ClimbController>& fields) {
  fields.Add("baseClimbSpeed", &ClimbController::baseClimbSpeed)
      .Add("maxClimbSpeed", &ClimbController::maxClimbSpeed)
      .Add("climbCooldown", &ClimbController::climbCooldown)
      .Add("climbInputThreshold", &ClimbController::climbInputThreshold)
      .Add("climbExitThreshold", &ClimbController::climbExitThreshold)
      .Add("animSpeedOffset", &ClimbController::animSpeedOffset)
      .Add("minAnimationSpeed", &ClimbController::minAnimationSpeed)
      .Add("maxAnimationSpeed", &ClimbController::maxAnimationSpeed);
}

void ClimbController::OnAwake() {
  controller = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  // The interface is held as a component reference, which notices when the holder is destroyed,
  // and is cast back where it is needed. OnEnable binds through it, so it has to be found first.
  skinContainer = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(GetComponent<ISkinLoadedSource>()));
  if (!controller)
    engine::Log::Error("ClimbController on \"{}\" needs a CharacterController on the same object", Owner().Name());
}

void ClimbController::OnStart() {
  RecalculateBaseSpeed();
}

bool ClimbController::InCooldown() const {
  // The starting value of -1 for lastJumpOffTime means that with the default cooldown of 1 second
  // the test is already false at time 0, so the first climb does not have to wait.
  return static_cast<float>(engine::GameTime().time) - lastJumpOffTime < climbCooldown;
}

void ClimbController::SetInLadderZone(bool inZone, glm::vec3 ladderDir) {
  // Dropping the vertical part keeps the character upright when it is turned to face along this
  // direction.
  ladderDirection = engine::Normalized(glm::vec3(ladderDir.x, 0, ladderDir.z));
  bool changed = isInLadderZone != inZone;
  isInLadderZone = inZone;
  // The zone flag is stored before the event and the climb ends after it, so on leaving, zone
  // handlers run while IsClimbing may still be true. Repeated reports of the same zone state raise
  // nothing.
  if (changed) OnLadderZoneChanged.Raise(inZone);
  if (!inZone) SetClimbingState(false);
}

void ClimbController::HandleMovementInput(glm::vec2 moveInput) {
  // Stored even outside a ladder or during the cooldown, so MoveInput returns the latest input in
  // those cases too.
  _moveInput = moveInput;
  if (!isInLadderZone || InCooldown()) return;
  if (isClimbing) {
    // Pushing down ends the climb only on the ground; higher up it leaves the climb running, so
    // the character can climb down. With thresholds of 0.1 and -0.1, an input of 0 neither starts
    // nor ends a climb.
    if (moveInput.y < climbExitThreshold && controller && controller->IsGrounded()) SetClimbingState(false);
  } else if (moveInput.y > climbInputThreshold) {
    SetClimbingState(true);
  }
}

void ClimbController::SetClimbingState(bool climbing) {
  if (isClimbing == climbing) return;
  // Set before the events, so handlers that ask IsClimbing see the new state.
  isClimbing = climbing;
  if (climbing) {
    if (ladderDirection != glm::vec3(0)) GetTransform().SetForward(ladderDirection);
    if (motor) motor->ForceResetYVelocity();
    OnClimbStart.Raise();
    // Set when the climb starts and kept after it ends, until the motor clears it on a low
    // landing. OnClimbStart handlers still see the previous value.
    _hasJustClimbed = true;
    // The test uses the speed before the fatigue factor, so tiredness does not trigger the
    // message. With both energies at 1 the base is about 3.22, so the world multiplier would have
    // to be about 0.31 or lower.
    if (Owner().CompareTag("Player") && baseCalculatedSpeed <= 1) Notify("You are too slow!");
  } else {
    if (motor) motor->ForceResetYVelocity();
    OnClimbEnd.Raise();
  }
  OnClimbingStateChanged.Raise(isClimbing);
}

void ClimbController::HandleClimbing(float verticalInput) {
  if (!isClimbing) return;
  isActivelyClimbing = verticalInput != 0;
  if (controller) controller->Move(glm::vec3(0, climbSpeed * verticalInput * engine::GameTime().deltaTime, 0));
  // Clears the vertical speed on each climbing step, so gravity does not build up and throw the
  // character down when the climb ends.
  if (motor) motor->ForceResetYVelocity();
}

void ClimbController::ForceExitClimbing() {
  SetClimbingState(false);
  // The cooldown starts after the end events, so their handlers still run outside it, while
  // OnForceExit handlers run inside it. The stamp and OnForceExit also happen when no climb was
  // running.
  lastJumpOffTime = static_cast<float>(engine::GameTime().time);
  if (motor) motor->ForceResetYVelocity();
  OnForceExit.Raise();
  isClimbing = false;
}

void ClimbController::TryStartClimb() {
  if (CanStartClimbing()) SetClimbingState(true);
}

bool ClimbController::CanStartClimbing() const {
  return isInLadderZone && !isClimbing && !InCooldown();
}

bool ClimbController::CanExitClimbing() const {
  return isClimbing && controller && controller->IsGrounded();
}

float ClimbController::GetClimbCooldownRemaining() const {
  // After a jump-off at 10.0 with a cooldown of 1, this gives 0.6 at 10.4 and 0 from 11.0 on, in
  // step with InCooldown.
  float remaining = climbCooldown - (static_cast<float>(engine::GameTime().time) - lastJumpOffTime);
  return remaining > 0 ? remaining : 0;
}

float ClimbController::GetClimbAnimationSpeed(float climbInput) const {
  // Standing still on the ladder has to give 0, which the clamp below would raise to the minimum.
  // For other inputs the limits apply: an animSpeed of 3 at full input gives 2 by default.
  if (climbInput == 0 || !isClimbing) return 0;
  return std::clamp(animSpeed * climbInput, minAnimationSpeed, maxAnimationSpeed);
}

void ClimbController::RecalculateBaseSpeed() {
  // In single precision: each energy and the world multiplier are narrowed first.
  float wing = static_cast<float>(wingEnergy);
  float skin = static_cast<float>(skinEnergy);
  // The world multiplier is read when this runs, so a later change to it reaches the climb speed
  // with the next recalculation.
  float world = static_cast<float>(GameStatic::Get().MapClimbSpeedMultiplier.value());
  // Energies of 45 each and a world multiplier of 2 give (3 + 90 / 9) * 2 = 26, below the cap of
  // 200. The animation speed is then 26 / 3 * 0.2, about 1.73.
  float s = (baseClimbSpeed + (wing + skin) / 9.0f) * world;
  baseCalculatedSpeed = std::min(maxClimbSpeed, s);
  climbSpeed = baseCalculatedSpeed * currentSpeedMultiplier;
  // Uses the uncapped speed, and GetClimbAnimationSpeed applies its own limits later.
  // baseClimbSpeed is a divisor here and must not be 0.
  animSpeed = std::max(1.0f, s / baseClimbSpeed * animSpeedOffset);
}

void ClimbController::SetSpeedMultiplier(float multiplier) {
  // Kept in a field so that a later energy change applies the same factor again. A speed set
  // through SetClimbSpeed is not kept that way and is overwritten here and by
  // RecalculateBaseSpeed.
  currentSpeedMultiplier = std::max(0.0f, multiplier);
  climbSpeed = baseCalculatedSpeed * currentSpeedMultiplier;
}

void ClimbController::SetClimbThresholds(float inputThreshold, float exitThreshold) {
  // Holding the two thresholds on opposite sides of 0 means that no single input can both start
  // and end a climb.
  climbInputThreshold = std::clamp(inputThreshold, 0.0f, 1.0f);
  climbExitThreshold = std::clamp(exitThreshold, -1.0f, 0.0f);
}

void ClimbController::SetAnimationSpeedParameters(float minSpeed, float maxSpeed) {
  minAnimationSpeed = std::max(0.1f, minSpeed);
  // The maximum stays above the minimum because std::clamp requires ordered limits. Passing 0 and
  // 0 gives 0.1 and 0.2.
  maxAnimationSpeed = std::max(minAnimationSpeed + 0.1f, maxSpeed);
}

void ClimbController::SetWingEnergy(double energy) {
  wingEnergy = energy;
  RecalculateBaseSpeed();
}

void ClimbController::SetSkinEnergy(double energy) {
  skinEnergy = energy;
  RecalculateBaseSpeed();
}

void ClimbController::OnEnable() {
  // The wing holder sits on the character or on a child (the wing holder object), the skin holder on the root.
  // A holder that loads before this runs is not heard: its energy stays at the previous value.
  auto* wing = Owner().GetComponentInChildren<IWingLoadedSource>(true);
  if (wing) wing->OnWingLoaded().Add(this, &ClimbController::OnChangeWing);
  // Remembers the holder that was actually bound, so OnDisable unbinds that one even if the
  // children have changed since. Without a wing holder the reference is empty.
  boundWingHolder = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(wing));
  auto* skin = dynamic_cast<ISkinLoadedSource*>(skinContainer.Get());
  if (skin) skin->OnSkinLoaded().Add(this, &ClimbController::OnChangeSkin);
  boundSkinHolder = skinContainer;
}

void ClimbController::OnDisable() {
  // An empty or lapsed reference casts to null and is skipped, so a holder destroyed earlier is
  // not touched.
  if (auto* wing = dynamic_cast<IWingLoadedSource*>(boundWingHolder.Get()))
    wing->OnWingLoaded().Remove(this, &ClimbController::OnChangeWing);
  if (auto* skin = dynamic_cast<ISkinLoadedSource*>(boundSkinHolder.Get()))
    skin->OnSkinLoaded().Remove(this, &ClimbController::OnChangeSkin);
  boundWingHolder.Reset();
  boundSkinHolder.Reset();
}

void ClimbController::OnChangeWing(const IClimbEnergyConfig& newConfig) {
  SetWingEnergy(newConfig.EnergyConverted());
}

void ClimbController::OnChangeSkin(const IClimbEnergyConfig& newConfig) {
  SetSkinEnergy(newConfig.EnergyConverted());
}

}  // namespace game
