#pragma once
// Keyboard input of a climbing character through the engine's named axes: "Horizontal" and "Vertical" walk,
// "Vertical" climbs, the "Jump" button jumps in the frame it goes down. Without an input module it answers zero.

#include "engine/scene/behaviour.h"
#include "game/climbing/input/input_provider.h"

namespace game {

class DefaultInputProvider : public engine::Behaviour, public IInputProvider {
 public:
  glm::vec2 GetMovementInput() override;
  bool JumpPressed() override;
  float GetClimbInput() override;
};

}  // namespace game
