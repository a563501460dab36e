/*
 * Makes timed decisions for one climber by reading its NPCStateMachine and asking that machine to
 * change state. OnUpdate limits how often Decide runs, and Decide applies a second, separate wait
 * after a decision that changed the state.
 */
#include "game/climbing/npc/npc_behavior_controller.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "game/climbing/npc/npc_state_machine.h"

namespace game {

VANTER_TYPE(game::NPCBehaviorController, "Torvane.NPC.NPCBehaviorController", engine::Behaviour);

void NPCBehaviorController::Describe(engine::Fields<NPCBehaviorController>& fields) {
  fields.Add("behaviorUpdateInterval", &NPCBehaviorController::behaviorUpdateInterval)
      .Add("decisionCooldown", &NPCBehaviorController::decisionCooldown);
}

void NPCBehaviorController::SetBehaviorUpdateInterval(float interval) {
  behaviorUpdateInterval = std::max(kMinInterval, interval);
}

void NPCBehaviorController::SetDecisionCooldown(float cooldown) {
  decisionCooldown = std::max(kMinCooldown, cooldown);
}

void NPCBehaviorController::OnAwake() {
  stateMachine = engine::Ref<NPCStateMachine>(GetComponent<NPCStateMachine>());
}

void NPCBehaviorController::OnUpdate() {
  float now = NPCStateMachine::Now();
  if (now - lastBehaviorUpdate < behaviorUpdateInterval) return;
  Decide();
  lastBehaviorUpdate = now;
}

// Only an actual state change restarts the cooldown. A failed draw or a climber too far from the
// entrance is tried again at the next interval.
void NPCBehaviorController::Decide() {
  NPCStateMachine* npc = stateMachine.Get();
  float now = NPCStateMachine::Now();
  if (!npc || now - lastDecisionTime < decisionCooldown) return;
  switch (npc->CurrentStateType()) {
    case NPCStateType::Wander: {
      engine::Transform* entrance = npc->TowerEntrance();
      if (!entrance) return;
      // The draw inside CanStartClimbing is made before the distance test, as the machine's callers all do.
      if (npc->CanStartClimbing() &&
          glm::distance(npc->GetTransform().Position(), entrance->Position()) <= npc->ClimbTriggerDistance()) {
        npc->ChangeState(NPCStateType::Climb);
        lastDecisionTime = now;
      }
      return;
    }
    case NPCStateType::Idle:
      // With a 0.7 chance per check, three failed draws in a row have a chance of 0.3 * 0.3 * 0.3,
      // about 2.7 %.
      if (engine::Random::Shared().Value() < kWanderChance) {
        npc->ChangeState(NPCStateType::Wander);
        lastDecisionTime = now;
      }
      return;
    // Other states, such as Climb, are left to end by themselves.
    default:
      return;
  }
}

}  // namespace game
