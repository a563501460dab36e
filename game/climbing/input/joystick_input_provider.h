#pragma once
// Touch input of a climbing character: the scene's on-screen joystick walks and climbs (its y), the on-screen
// jump button latches one jump per click until it is read. JoystickInputProvider and BothInputProvider behave
// the same; they are separate kinds because the provider factory recognises only the first.

#include "engine/scene/behaviour.h"
#include "game/climbing/input/input_provider.h"

namespace engine {
class Joystick;
}

namespace game {

class JumpButton;

class JoystickInputProviderBase : public engine::Behaviour, public IInputProvider {
 public:
  static void Describe(engine::Fields<JoystickInputProviderBase>& fields);

  /// The joystick's direction; zero without a joystick.
  glm::vec2 GetMovementInput() override;
  /// The latch: true once per click, whenever it is read; reading clears it.
  bool JumpPressed() override;
  float GetClimbInput() override { return GetMovementInput().y; }
  void SetJoystick(engine::Joystick* value);

 protected:
  void OnStart() override;

 private:
  void OnJumpButtonPressed() { jumpPressed = true; }

  engine::Ref<engine::Joystick> joystick;  // designer-set, else the scene's
  engine::Ref<JumpButton> jumpButton;      // designer-set, else the scene's
  bool jumpPressed = false;
};

class JoystickInputProvider : public JoystickInputProviderBase {};
class BothInputProvider : public JoystickInputProviderBase {};

}  // namespace game
