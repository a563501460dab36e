/*
 * Turns what a climber is already doing into input values. OnUpdate measures horizontal speed from
 * the change in position, GetMovementInput combines that speed with the direction to the state
 * machine's target, and GetClimbInput follows from the state alone.
 */
#include "game/climbing/npc/npc_input_provider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_state_machine.h"

namespace game {

VANTER_TYPE(game::NPCInputProvider, "Torvane.NPC.NPCInputProvider", engine::Behaviour);

void NPCInputProvider::Describe(engine::Fields<NPCInputProvider>& fields) {
  fields.Add("showDebug", &NPCInputProvider::showDebug);
}

void NPCInputProvider::OnAwake() {
  climbController = engine::Ref<game::ClimbController>(GetComponent<game::ClimbController>());
  npcStateMachine = engine::Ref<NPCStateMachine>(GetComponent<NPCStateMachine>());
  // Starting from the real position keeps the first measurement honest: from the origin, a climber
  // placed 30 units away would read 1875 units a second over a 0.016 s frame.
  lastPosition = GetTransform().Position();
}

void NPCInputProvider::OnUpdate() {
  glm::vec3 p = GetTransform().Position();
  float dt = engine::GameTime().deltaTime;
  // A paused frame moves nothing and measures nothing: the last speed stands.
  if (dt > 0) currentSpeed = glm::length(glm::vec2(p.x - lastPosition.x, p.z - lastPosition.z)) / dt;
  lastPosition = p;
}

// Zero unless the climber is walking to a target. In Climb, a climber with a climb controller also
// gets zero until it is on the ladder.
glm::vec2 NPCInputProvider::GetMovementInput() {
  NPCStateMachine* npc = npcStateMachine.Get();
  if (!npc || npc->IsJumpingOff() || !npc->IsMovingToTarget()) return glm::vec2(0);
  NPCStateType state = npc->CurrentStateType();
  if (state == NPCStateType::Descend) return glm::vec2(0);
  if (state == NPCStateType::Climb && climbController && !climbController->IsClimbing()) return glm::vec2(0);
  glm::vec3 d = npc->TargetPosition() - GetTransform().Position();
  float length = glm::length(d);
  glm::vec3 direction = length > 1e-5f ? d / length : glm::vec3(0);
  // Measured speed 1.75 at a move speed of 3.5 gives 0.5, so a target offset of (3, 0, 4) yields
  // (0.3, 0.4). The lower bound on the move speed prevents a division by zero.
  float factor = glm::clamp(currentSpeed / std::max(npc->MoveSpeed(), kMinMoveSpeed), 0.0f, 1.0f);
  return {direction.x * factor, direction.z * factor};
}

float NPCInputProvider::GetClimbInput() {
  NPCStateMachine* npc = npcStateMachine.Get();
  float value = 0;
  if (npc && npc->CurrentStateType() == NPCStateType::Climb) value = 1;
  if (npc && npc->CurrentStateType() == NPCStateType::Descend) value = -1;
  // A non-zero input is logged on every call. The counter advances only on calls with zero input,
  // of which every 120th is logged.
  if (showDebug && (std::abs(value) > 0.1f || ++debugFrame % kDebugEveryFrames == 0)) {
    ClimbController* climb = climbController.Get();
    engine::Log::Info("[NPC] {}: climb input {} in {}, climbing {}, in zone {}", Owner().Name(), value,
                      npc ? NPCStateName(npc->CurrentStateType()) : "none", climb && climb->IsClimbing(),
                      climb && climb->IsInLadderZone());
  }
  return value;
}

}  // namespace game
