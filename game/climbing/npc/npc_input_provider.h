#pragma once
// The input of a computer-controlled climber, in the same values a player's controls give, so the animation
// reads climbers and the player alike. Movement points at the walk target with the length of the measured
// walking speed over the configured one; climb input is 1 in Climb and -1 in Descend. It never moves anything.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "game/climbing/input/input_provider.h"

namespace game {

class ClimbController;
class NPCStateMachine;

class NPCInputProvider : public engine::Behaviour, public IInputProvider {
 public:
  static void Describe(engine::Fields<NPCInputProvider>& fields);

  /// x is world x, y is world z.
  glm::vec2 GetMovementInput() override;
  bool JumpPressed() override { return false; }
  float GetClimbInput() override;
  /// Horizontal speed measured over the last frame, units a second.
  float CurrentSpeed() const { return currentSpeed; }

  bool showDebug = false;

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  static constexpr int kDebugEveryFrames = 120;
  static constexpr float kMinMoveSpeed = 0.1f;

  engine::Ref<game::ClimbController> climbController;
  engine::Ref<NPCStateMachine> npcStateMachine;
  glm::vec3 lastPosition{0};
  float currentSpeed = 0;
  int debugFrame = 0;
};

}  // namespace game
