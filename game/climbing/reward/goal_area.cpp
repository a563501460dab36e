/*
 * Turns the player's trigger events into a delayed cup reset. Entering and leaving set the inside
 * flag and raise the event, and leaving also stamps the time. OnUpdate compares that stamp with
 * the clock until the cup is due, then clears it.
 */
#include "game/climbing/reward/goal_area.h"

#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "game/climbing/reward/cup_reward_area.h"

namespace game {

VANTER_TYPE(game::GoalArea, "Torvane.Environment.GoalArea", engine::Behaviour);

void GoalArea::Describe(engine::Fields<GoalArea>& fields) {
  fields.Add("cupReward", &GoalArea::cupReward)
      .Add("respawnTime", &GoalArea::respawnTime)
      .Add("resetOnPlayerExit", &GoalArea::resetOnPlayerExit);
}

void GoalArea::OnStart() {
  if (!cupReward) cupReward = engine::Ref<CupRewardArea>(GetComponentInChildren<CupRewardArea>(true));
}

void GoalArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  playerInArea = true;
  OnPlayerEnterExit.Raise(true);
}

void GoalArea::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  playerInArea = false;
  // Stamped even while resetOnPlayerExit is off; OnUpdate decides whether it counts.
  lastExitTime = static_cast<float>(engine::GameTime().time);
  OnPlayerEnterExit.Raise(false);
}

void GoalArea::OnUpdate() {
  // Re-entering holds a pending reset off; the next exit restarts the wait.
  if (!resetOnPlayerExit || playerInArea || lastExitTime <= 0) return;
  // With respawnTime 5, an exit at 12 resets the cup on the first update at 17 or later.
  if (static_cast<float>(engine::GameTime().time) - lastExitTime < respawnTime) return;
  ResetCup();
  lastExitTime = -1;
}

void GoalArea::ForceReset() {
  // Cleared so that OnUpdate does not reset the cup a second time.
  lastExitTime = -1;
  ResetCup();
}

void GoalArea::ResetCup() {
  if (CupRewardArea* cup = cupReward.Get()) cup->Reset();
}

}  // namespace game
