/*
 * Answers each question straight from the engine's input module, which is looked up again on every
 * call and not stored, so the provider has no state of its own and needs no set-up order.
 */
#include "game/climbing/input/default_input_provider.h"

#include "engine/input/input.h"

namespace game {

VANTER_TYPE(game::DefaultInputProvider, "Torvane.Character.Movement.DefaultInputProvider", engine::Behaviour);

glm::vec2 DefaultInputProvider::GetMovementInput() {
  engine::Input* input = engine::Input::Find();
  return input ? glm::vec2(input->GetAxis("Horizontal"), input->GetAxis("Vertical")) : glm::vec2(0);
}

bool DefaultInputProvider::JumpPressed() {
  engine::Input* input = engine::Input::Find();
  return input && input->GetButtonDown("Jump");
}

float DefaultInputProvider::GetClimbInput() {
  engine::Input* input = engine::Input::Find();
  return input ? input->GetAxis("Vertical") : 0;
}

}  // namespace game
