#pragma once
// Lets the player talk to computer-controlled climbers: each frame it lists the climbers within their
// interaction distance (and at most 5 units) of its own position, picks the nearest one free to talk, and
// starts that one's talk when the interact key goes down.

#include <string>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/behaviour.h"

namespace game {

class NPCStateMachine;

class NPCInteractionManager : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<NPCInteractionManager>& fields);

  NPCStateMachine* GetNearestInteractableNPC() const { return currentInteractableNPC.Get(); }
  std::vector<engine::Ref<NPCStateMachine>> GetNearbyNPCs() const { return nearbyNPCs; }

  engine::LayerMask npcLayerMask = engine::kAllLayers;
  std::string interactKey = "E";

 protected:
  void OnUpdate() override;

 private:
  static constexpr float kSearchRadius = 5;

  void FindNearbyNPCs();

  std::vector<engine::Ref<NPCStateMachine>> nearbyNPCs;
  std::vector<engine::Collider*> overlaps;  // the search's buffer, kept from frame to frame
  engine::Ref<NPCStateMachine> currentInteractableNPC;
};

}  // namespace game
