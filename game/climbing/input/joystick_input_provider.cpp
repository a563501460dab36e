/*
 * Turns the joystick and the jump button into answers for polling callers. OnStart resolves both
 * references and hooks the click to a private flag; GetMovementInput then reads the stick live,
 * while JumpPressed takes the flag. A click that arrives between two polls is therefore not lost.
 */
#include "game/climbing/input/joystick_input_provider.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/joystick.h"
#include "game/climbing/input/jump_button.h"

namespace game {

VANTER_TYPE(game::JoystickInputProviderBase, "Torvane.Character.Movement.JoystickInputProviderBase", engine::Behaviour);
VANTER_TYPE(game::JoystickInputProvider, "Torvane.Character.Movement.JoystickInputProvider",
            game::JoystickInputProviderBase);
VANTER_TYPE(game::BothInputProvider, "Torvane.Character.Movement.BothInputProvider", game::JoystickInputProviderBase);

void JoystickInputProviderBase::Describe(engine::Fields<JoystickInputProviderBase>& fields) {
  fields.Add("joystick", &JoystickInputProviderBase::joystick)
      .Add("jumpButton", &JoystickInputProviderBase::jumpButton);
}

void JoystickInputProviderBase::OnStart() {
  // At the first frame every object of the scene exists, the HUD included.
  if (!joystick) joystick = engine::Ref<engine::Joystick>(engine::Engine().FindObjectOfType<engine::Joystick>());
  if (!joystick)
    engine::Log::Error("{} on \"{}\": the on-screen joystick is missing", Type().FullName(), Owner().Name());
  if (!jumpButton) jumpButton = engine::Ref<JumpButton>(engine::Engine().FindObjectOfType<JumpButton>());
  if (!jumpButton) {
    engine::Log::Error("{} on \"{}\": the jump button is missing", Type().FullName(), Owner().Name());
    return;
  }
  // Passing this provider as owner drops the listener when it is destroyed, so the captured this
  // is not called afterwards. The call has to come after JumpButton::OnAwake, which clears
  // run-time listeners and would wipe this one.
  jumpButton->AddAction(*this, [this] { OnJumpButtonPressed(); });
}

void JoystickInputProviderBase::SetJoystick(engine::Joystick* value) {
  joystick = engine::Ref<engine::Joystick>(value);
}

glm::vec2 JoystickInputProviderBase::GetMovementInput() {
  engine::Joystick* stick = joystick.Get();
  return stick ? stick->Direction() : glm::vec2(0);
}

bool JoystickInputProviderBase::JumpPressed() {
  // Two clicks before one read give a single true, because the flag holds no count. A second
  // reader in the same frame gets false.
  return std::exchange(jumpPressed, false);
}

}  // namespace game
