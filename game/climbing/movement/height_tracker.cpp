/*
 * Turns the owner's world height into a scaled rise above a start point and tells listeners about
 * changes. Updates feed the position to UpdateHeight and then compare the climbing flag with the
 * climb controller's. Controller events set the two climb flags, and a jump-off event from the
 * player's movement passes the current height on to the game-wide event. Stored heights may go
 * negative, while the values handed out are cut off at zero.
 */
#include "game/climbing/movement/height_tracker.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/player_movement.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::HeightTracker, "Torvane.Character.Movement.HeightTracker", engine::Behaviour);

void HeightTracker::Describe(engine::Fields<HeightTracker>& fields) {
  fields.Add("heightMultiplier", &HeightTracker::heightMultiplier)
      .Add("heightThreshold", &HeightTracker::heightThreshold)
      .Add("alwaysShowHeight", &HeightTracker::alwaysShowHeight)
      .Add("debugLog", &HeightTracker::debugLog);
}

void HeightTracker::OnAwake() {
  playerMovement = engine::Ref<PlayerMovement>(GetComponent<PlayerMovement>());
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  if (ClimbController* climb = climbController.Get()) {
    climb->OnClimbingStateChanged.Add(this, &HeightTracker::HandleClimbingStateChanged);
    climb->OnClimbStart.Add(this, &HeightTracker::HandleClimbStart);
  }
  if (PlayerMovement* movement = playerMovement.Get()) movement->OnClimbJump.Add(this, &HeightTracker::HandleClimbJump);
}

void HeightTracker::OnDestroy() {
  if (ClimbController* climb = climbController.Get()) {
    climb->OnClimbingStateChanged.Remove(this, &HeightTracker::HandleClimbingStateChanged);
    climb->OnClimbStart.Remove(this, &HeightTracker::HandleClimbStart);
  }
  if (PlayerMovement* movement = playerMovement.Get())
    movement->OnClimbJump.Remove(this, &HeightTracker::HandleClimbJump);
}

void HeightTracker::OnStart() {
  // The start point is fixed here for the life of the component; only ResetHeight moves it.
  isClimbing = false;
  // A climb already under way is picked up by the first OnUpdate, which finds the cleared flag
  // differing from the controller.
  StartFromHere();
}

void HeightTracker::StartFromHere() {
  startHeight = GetTransform().Position().y;
  currentHeight = maxHeight = 0;
  hasClimbed = false;
  // The events come after the fields are cleared, so a listener that reads the tracker sees the
  // new start.
  onHeightChanged.Raise(0);
  onMaxHeightChanged.Raise(0);
  onClimbStatusChanged.Raise(false);
}

void HeightTracker::OnUpdate() {
  UpdateHeight(GetTransform().Position());
  // Catches up a climbing change whose event was missed (raised before this component subscribed).
  if (ClimbController* climb = climbController.Get(); climb && climb->IsClimbing() != isClimbing)
    HandleClimbingStateChanged(climb->IsClimbing());
}

void HeightTracker::UpdateHeight(glm::vec3 position) {
  // With a start at 1, a position at 3.5 and a multiplier of 4, h is 10.
  float h = (position.y - startHeight) * heightMultiplier;
  // The comparison is with the last accepted height, so slow movement adds up until it passes the
  // threshold: 0.1 at a multiplier of 4 is 0.025 world units.
  if (!alwaysShowHeight && std::abs(h - currentHeight) <= heightThreshold) return;
  currentHeight = h;
  onHeightChanged.Raise(std::max(0.0f, h));
  if (currentHeight > maxHeight) {  // read again: a listener may have reset the tracker
    maxHeight = currentHeight;
    onMaxHeightChanged.Raise(std::max(0.0f, maxHeight));
    if (debugLog) engine::Log::Info("HeightTracker \"{}\": new highest {:.1f} m", Owner().Name(), maxHeight);
  }
}

void HeightTracker::HandleClimbingStateChanged(bool climbing) {
  bool changed = climbing != isClimbing;
  isClimbing = climbing;
  // Leaving the ladder still reports true once hasClimbed is set, until a reset clears it.
  if (changed) onClimbStatusChanged.Raise(isClimbing || hasClimbed);
}

void HeightTracker::HandleClimbStart() {
  hasClimbed = true;
  onClimbStatusChanged.Raise(true);
}

void HeightTracker::HandleClimbJump() {
  // This is the height from the latest UpdateHeight, not a fresh reading of the transform.
  float height = CurrentHeight();
  if (debugLog) engine::Log::Info("HeightTracker \"{}\": jump-off at {:.1f} m", Owner().Name(), height);
  GameStatic::Get().OnJumpOffLadderInHeight.Raise(height);
}

void HeightTracker::ResetHeight() {
  StartFromHere();
}

// Leaves the heights and isClimbing as they are.
void HeightTracker::ResetClimbStatus() {
  hasClimbed = false;
  onClimbStatusChanged.Raise(false);
}

}  // namespace game
