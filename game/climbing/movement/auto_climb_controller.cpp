/*
 * Holds an on/off state and answers with a climb input value while it is on. The ClimbController
 * on the same object drives it through two events: entering a ladder zone may switch it on,
 * leaving the zone or ending the climb switches it off. Starts go through StartAutoClimb and stops
 * through SwitchOff, so listeners hear one event for each real change. The count of free uses
 * lives in the preference store, not in the object.
 */
#include "game/climbing/movement/auto_climb_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/input_provider.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::AutoClimbController, "Torvane.Character.Movement.AutoClimbController", engine::Behaviour);

namespace {
constexpr float kPushThreshold = 0.1f;
}

void AutoClimbController::Describe(engine::Fields<AutoClimbController>& fields) {
  fields.Add("autoClimbInputValue", &AutoClimbController::autoClimbInputValue)
      .Add("enableAutoClimbOnLadderEnter", &AutoClimbController::enableAutoClimbOnLadderEnter)
      .Add("maxFreeAutoClimbs", &AutoClimbController::maxFreeAutoClimbs);
}

void AutoClimbController::OnAwake() {
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  for (auto* provider : Owner().GetComponents<IInputProvider>()) {
    if (dynamic_cast<AutoClimbInputProvider*>(provider)) continue;  // never the decorator: it asks us back
    inputProvider = provider;
    // The interface pointer cannot tell when its component is destroyed. This reference to the
    // same object can, so it is tested before each use of the pointer.
    inputProviderRef = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(provider));
    break;
  }
  if (!climbController)
    engine::Log::Error("AutoClimbController on \"{}\" needs a ClimbController on the same object", Owner().Name());
  if (!inputProvider)
    engine::Log::Error("AutoClimbController on \"{}\" needs an input provider on the same object", Owner().Name());
}

void AutoClimbController::OnStart() {
  if (ClimbController* climb = climbController.Get()) {
    climb->OnLadderZoneChanged.Add(this, &AutoClimbController::LadderZoneChanged);
    climb->OnClimbEnd.Add(this, &AutoClimbController::ClimbEnded);
    // Records that the handlers were added, so OnDestroy removes nothing when OnStart did not run
    // or found no climb controller.
    bound = true;
  }
}

void AutoClimbController::OnDestroy() {
  if (ClimbController* climb = climbController.Get(); climb && bound) {
    climb->OnLadderZoneChanged.Remove(this, &AutoClimbController::LadderZoneChanged);
    climb->OnClimbEnd.Remove(this, &AutoClimbController::ClimbEnded);
  }
}

int AutoClimbController::Used() const {
  // A key that was not written yet counts as 0 uses, which leaves the full allowance.
  return static_cast<int>(engine::Preferences::GetInt(FREE_AUTO_CLIMBS_KEY, 0));
}
void AutoClimbController::SetUsed(int used) {
  engine::Preferences::SetInt(FREE_AUTO_CLIMBS_KEY, used);
}

bool AutoClimbController::CanStartAutoClimb() const {
  return climbController && climbController->IsInLadderZone() && !isAutoClimbing;
}

void AutoClimbController::StartAutoClimb() {
  if (!CanStartAutoClimb()) return;
  isAutoClimbing = true;
  onAutoClimbStateChanged.Raise(true);
}

void AutoClimbController::StartAutoClimbWithFreeUse() {
  // Both checks come before the count is written, so a refused start costs no free use. With a
  // maximum of 1 and 0 used, the count becomes 1, the event carries 0, and the next call returns
  // here.
  if (!CanStartAutoClimb() || !HasFreeAutoClimbsLeft()) return;
  SetUsed(Used() + 1);
  onFreeAutoClimbsChanged.Raise(RemainingFreeAutoClimbs());
  StartAutoClimb();
}

void AutoClimbController::StopAutoClimb() {
  SwitchOff();
}

void AutoClimbController::ToggleAutoClimb() {
  if (isAutoClimbing) {
    SwitchOff();
  } else {
    StartAutoClimb();
  }
}

void AutoClimbController::SwitchOff() {
  if (!isAutoClimbing) return;
  // Cleared before the event, so a handler that asks IsAutoClimbing gets the new state and a
  // nested stop returns at the check above. Leaving a zone in mid-climb calls this twice, from the
  // zone event and then from the climb end; the second call raises nothing.
  isAutoClimbing = false;
  onAutoClimbStateChanged.Raise(false);
}

float AutoClimbController::GetAutoClimbInput() {
  if (!isAutoClimbing || !climbController || !climbController->IsClimbing()) return 0;
  // A push on the control in either direction silences auto-climb without switching it off. A
  // player input of 0.05 still yields autoClimbInputValue, -0.5 yields 0, and letting go brings
  // the automatic value back.
  if (inputProvider && inputProviderRef && std::abs(inputProvider->GetClimbInput()) > kPushThreshold) return 0;
  return autoClimbInputValue;
}

void AutoClimbController::ResetFreeAutoClimbs() {
  SetUsed(0);
  onFreeAutoClimbsChanged.Raise(RemainingFreeAutoClimbs());
}

void AutoClimbController::SetMaxFreeAutoClimbs(int maxFree) {
  // A negative maximum becomes 0. The stored count stays, so with 3 uses on record a new maximum
  // of 2 announces 0 left and a maximum of 5 announces 2.
  maxFreeAutoClimbs = std::max(0, maxFree);
  onFreeAutoClimbsChanged.Raise(RemainingFreeAutoClimbs());
}

void AutoClimbController::LadderZoneChanged(bool inZone) {
  if (inZone) {
    // ClimbController stores the zone flag before it raises this event, which is why
    // CanStartAutoClimb already sees the character in the zone.
    if (enableAutoClimbOnLadderEnter && CanStartAutoClimb()) StartAutoClimb();
  } else {
    SwitchOff();
  }
}

void AutoClimbController::ClimbEnded() {
  SwitchOff();
}

}  // namespace game
