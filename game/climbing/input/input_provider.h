#pragma once
// The per-frame input of a climbing character: where to walk, whether jump was pressed, how to climb.
// The player's device providers, the auto-climb decorator and the computer climbers all answer it.

#include <glm/glm.hpp>

namespace game {

class IInputProvider {
 public:
  virtual ~IInputProvider() = default;
  /// x to the right, y forward, each in -1..1.
  virtual glm::vec2 GetMovementInput() = 0;
  /// A jump press is pending; reading it may consume it.
  virtual bool JumpPressed() = 0;
  /// -1..1, up is positive.
  virtual float GetClimbInput() = 0;
};

}  // namespace game
