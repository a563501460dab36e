/*
 * Decorates another IInputProvider: each question is forwarded to the base, and only the climb
 * axis can be replaced by the auto-climb controller's value. Both are held as component references
 * and cast back to their interfaces on every call, so a missing base reads as no input and a
 * missing controller as no auto-climb.
 */
#include "game/climbing/input/auto_climb_input_provider.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/climbing/movement/auto_climb_controller.h"

namespace game {

VANTER_TYPE(game::AutoClimbInputProvider, "Torvane.Character.Movement.AutoClimbInputProvider", engine::Behaviour);

namespace {
constexpr float kPushThreshold = 0.1f;
}

void AutoClimbInputProvider::Describe(engine::Fields<AutoClimbInputProvider>& fields) {
  fields.Add("baseInputProvider", &AutoClimbInputProvider::baseInputProvider);
}

void AutoClimbInputProvider::OnAwake() {
  // A base that is unset or does not implement IInputProvider is replaced by the first other
  // provider on this object. This component is a provider too and has to be skipped, or its calls
  // would forward to themselves without end.
  if (!dynamic_cast<IInputProvider*>(baseInputProvider.Get())) {
    baseInputProvider = nullptr;
    for (auto* provider : Owner().GetComponents<IInputProvider>())
      if (provider != this) {
        baseInputProvider = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(provider));
        break;
      }
  }
  if (auto* controller = Owner().GetComponent<IAutoClimbController>())
    autoClimbController = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(controller));
  if (!baseInputProvider)
    engine::Log::Error("AutoClimbInputProvider on \"{}\" has no base input provider", Owner().Name());
  if (!autoClimbController)
    engine::Log::Error("AutoClimbInputProvider on \"{}\" has no auto-climb controller", Owner().Name());
}

IInputProvider* AutoClimbInputProvider::Base() const {
  return dynamic_cast<IInputProvider*>(baseInputProvider.Get());
}
IAutoClimbController* AutoClimbInputProvider::Auto() const {
  return dynamic_cast<IAutoClimbController*>(autoClimbController.Get());
}

void AutoClimbInputProvider::SetBaseInputProvider(IInputProvider* provider) {
  if (auto* component = dynamic_cast<engine::Component*>(provider))
    baseInputProvider = engine::Ref<engine::Component>(component);
}

glm::vec2 AutoClimbInputProvider::GetMovementInput() {
  IInputProvider* base = Base();
  return base ? base->GetMovementInput() : glm::vec2(0);
}

bool AutoClimbInputProvider::JumpPressed() {
  IInputProvider* base = Base();
  return base && base->JumpPressed();
}

float AutoClimbInputProvider::GetClimbInput() {
  IInputProvider* base = Base();
  if (!base) return 0;
  float v = base->GetClimbInput();
  // A push beyond the threshold in either direction wins: 0.3 is returned as it is, while 0.05
  // gives way to the controller.
  if (std::abs(v) > kPushThreshold) return v;
  if (IAutoClimbController* controller = Auto()) {
    float a = controller->GetAutoClimbInput();
    // Zero from the controller counts as no request, so the player's slight input is kept.
    return a != 0 ? a : v;
  }
  return v;
}

}  // namespace game
