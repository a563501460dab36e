#pragma once
// The trigger volume at a tower's goal. Tells listeners when the player enters and leaves it (the reward panel
// offers a pending reward there) and brings its cup back respawnTime seconds after the player has left.

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class CupRewardArea;

class GoalArea : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<GoalArea>& fields);
  bool PlayerInArea() const { return playerInArea; }
  /// Cancels a pending reset and resets the cup now.
  void ForceReset();

  /// True on the player's entry, false on its exit.
  engine::Event<bool> OnPlayerEnterExit;

  engine::Ref<CupRewardArea> cupReward;  ///< Its cup; the first among its children when unset.
  float respawnTime = 5;                 ///< Game seconds after the player's exit.
  bool resetOnPlayerExit = true;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ResetCup();

  bool playerInArea = false;
  float lastExitTime = -1;  // -1: no reset pending
};

}  // namespace game
