/*
 * Rebuilds the list of climbers in reach on every frame, then lets the interact key start a talk
 * with the chosen one. The search runs before the key is read, so a talk goes to a climber picked
 * from this frame's positions.
 */
#include "game/climbing/npc/npc_interaction_manager.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "game/climbing/npc/npc_state_machine.h"

namespace game {

VANTER_TYPE(game::NPCInteractionManager, "Torvane.NPC.NPCInteractionManager", engine::Behaviour);

void NPCInteractionManager::Describe(engine::Fields<NPCInteractionManager>& fields) {
  fields.Add("npcLayerMask", &NPCInteractionManager::npcLayerMask)
      .Add("interactKey", &NPCInteractionManager::interactKey);
}

void NPCInteractionManager::OnUpdate() {
  FindNearbyNPCs();
  engine::Input* input = engine::Input::Find();
  NPCStateMachine* npc = currentInteractableNPC.Get();
  if (!input || !npc || !input->GetKeyDown(interactKey)) return;
  if (npc->ShowDebug()) engine::Log::Info("[NPC] {} talks to {}", Owner().Name(), npc->Owner().Name());
  npc->StartTalking();
}

void NPCInteractionManager::FindNearbyNPCs() {
  // Both results are cleared before the physics check, so without a physics world no earlier
  // climber stays selectable.
  nearbyNPCs.clear();
  currentInteractableNPC.Reset();
  auto* physics = engine::PhysicsWorld::Find();
  if (!physics) return;
  float best = std::numeric_limits<float>::max();
  glm::vec3 here = GetTransform().Position();
  engine::QueryFilter filter;
  filter.mask = npcLayerMask;
  float now = NPCStateMachine::Now();
  physics->OverlapSphere(here, kSearchRadius, overlaps, filter);
  for (engine::Collider* collider : overlaps) {
    // The state machine has to sit on the same object as the collider; other colliders are
    // skipped.
    NPCStateMachine* npc = collider->Owner().GetComponent<NPCStateMachine>();
    if (!npc) continue;
    float d = glm::distance(here, npc->GetTransform().Position());
    if (d > npc->InteractionDistance()) continue;
    nearbyNPCs.emplace_back(npc);
    // Being listed as nearby does not need a free state or an elapsed cooldown; being chosen does.
    // If one climber at 1.5 units talked 2 s ago with a cooldown of 5 and another at 2.5 is ready,
    // both are listed and the second is chosen.
    if (IsFreeState(npc->CurrentStateType()) && d < best && now - npc->LastTalkTime() >= npc->TalkCooldown()) {
      currentInteractableNPC = engine::Ref<NPCStateMachine>(npc);
      best = d;
    }
  }
}

}  // namespace game
