/*
 * Carries one climb from the walk to the tower through to the landing. Enter draws a target
 * height, then Update walks to the entrance, takes the ladder, climbs and jumps off, with
 * isClimbing, hasReachedTarget and isJumpingOff marking the phase. Movement, the jump itself and
 * the state timer belong to npc. After asking npc for a state change, Update does nothing more in
 * that frame.
 */
#include <fmt/format.h>

#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_state_machine.h"
#include "game/climbing/npc/npc_states.h"

namespace game {

// The target is drawn once per climb and is relative to the starting height: starting at y = 2
// with a target of 25, the climber jumps at y = 27 or just above.
void NPCClimbState::Enter() {
  isClimbing = hasReachedTarget = isJumpingOff = false;
  timeOffLadder = 0;
  startHeight = npc.GetTransform().Position().y;
  climbHeightTarget = engine::Random::Shared().Range(npc.MinClimbHeight(), npc.MaxClimbHeight());
}

// Clears the vertical speed so that the next state does not begin with what is left of the climb
// or the fall.
void NPCClimbState::Exit() {
  isClimbing = hasReachedTarget = isJumpingOff = false;
  if (CharacterMotor* motor = npc.Motor()) motor->ForceResetYVelocity();
}

float NPCClimbState::Climbed() const {
  return npc.GetTransform().Position().y - startHeight;
}

// The order of the tests matters: a jump-off is handled first, so the off-ladder timer cannot cut
// it short.
void NPCClimbState::Update() {
  if (isJumpingOff) {
    HandleJumpOffUpdate();
    return;
  }
  ClimbController* climb = npc.ClimbController();
  if (!climb) {
    npc.ChangeState(NPCStateType::Idle);
    return;
  }
  // Off the ladder outside a jump-off: a top-out (1.3 s) ends in its own state change; anything longer is a
  // climber that lost the ladder, which would otherwise stand here without gravity for ever.
  if (climb->IsClimbing()) {
    timeOffLadder = 0;
  } else {
    timeOffLadder += engine::GameTime().deltaTime;
    if (timeOffLadder > kMaxTimeOffLadder) {
      npc.ChangeState(NPCStateType::Idle);
      return;
    }
  }
  engine::Transform* entrance = npc.TowerEntrance();
  // Either the ladder zone or closeness to the entrance is enough to stop walking. Halfway up the
  // tower the entrance is far away, and the zone test is what keeps a climber from being sent back
  // to it. The walk counts as time off the ladder too, so it has to end within kMaxTimeOffLadder.
  if (!climb->IsInLadderZone() &&
      (!entrance || glm::distance(npc.GetTransform().Position(), entrance->Position()) > npc.ClimbTriggerDistance())) {
    if (entrance) npc.MoveToPosition(entrance->Position());
    return;
  }
  if (!isClimbing) {
    TryStartClimbing();
    return;
  }
  // The climb was begun but the ladder is no longer held: it ended at the top, was lost, or the
  // start did not take.
  if (!climb->IsClimbing()) {
    npc.ChangeState(NPCStateType::Idle);
    return;
  }
  if (!hasReachedTarget) {
    float climbed = Climbed();
    if (ShouldJumpOff(climbed)) {
      JumpOffLadder();
      return;
    }
    if (climbed >= climbHeightTarget) {
      hasReachedTarget = true;
      JumpOffLadder();
      return;
    }
    climb->HandleClimbing(climbInput);
  }
  if (npc.StateTimer() > kClimbTimeout) ForceJumpOff();
}

// isClimbing records that a start was requested, not that it worked; the next Update checks the
// climb controller for that.
bool NPCClimbState::TryStartClimbing() {
  ClimbController* climb = npc.ClimbController();
  if (!climb || !climb->IsInLadderZone() || !climb->CanStartClimbing()) return false;
  climb->TryStartClimb();
  isClimbing = true;
  return true;
}

// Called every climbing frame, with the draw made last, so only an eligible frame uses one. The
// chance adds up quickly: at 0.1 per frame, only about 35 % of climbers are still on the ladder
// after ten eligible frames.
bool NPCClimbState::ShouldJumpOff(float climbed) {
  if (npc.AlwaysClimb()) return false;
  if (climbed <= kEarlyJumpMinClimb || climbed >= kEarlyJumpMaxFraction * climbHeightTarget ||
      npc.StateTimer() <= kEarlyJumpMinTime)
    return false;
  return engine::Random::Shared().Value() < npc.JumpOffProbability();
}

void NPCClimbState::JumpOffLadder() {
  ClimbController* climb = npc.ClimbController();
  if (!climb || !climb->IsClimbing()) return;
  isJumpingOff = true;
  npc.JumpOffLadder();
}

// Unlike JumpOffLadder, sets the phase without asking the climb controller first.
void NPCClimbState::ForceJumpOff() {
  hasReachedTarget = true;
  isJumpingOff = true;
  npc.JumpOffLadder();
}

// Returns true once the jump is over, by landing or by timeout. Both limits read the state timer,
// which is not restarted here when the jump begins.
bool NPCClimbState::HandleJumpOffUpdate() {
  CharacterMotor* motor = npc.Motor();
  if (motor && motor->IsGrounded() && !npc.IsJumpingOff() && npc.StateTimer() > kLandingMinTime) {
    CompleteJumpOff();
    return true;
  }
  if (npc.StateTimer() > kJumpOffTimeout) {
    ForceCompleteJumpOff();
    return true;
  }
  return false;
}

void NPCClimbState::CompleteJumpOff() {
  isJumpingOff = false;
  npc.ChangeState(npc.AlwaysClimb() ? NPCStateType::Wander : NPCStateType::Idle);
}

// Fallback for a jump that never lands: the jump flag and the fall speed are cleared and the
// climber is put back home before the state changes, so the next state starts from rest.
void NPCClimbState::ForceCompleteJumpOff() {
  isJumpingOff = false;
  npc.ResetJumpingOffFlag();
  if (CharacterMotor* motor = npc.Motor()) motor->ForceResetYVelocity();
  npc.PlaceAtHome();
  npc.ChangeState(npc.AlwaysClimb() ? NPCStateType::Wander : NPCStateType::Idle);
}

std::string NPCClimbState::GetDebugInfo() const {
  ClimbController* climb = npc.ClimbController();
  std::string phase;
  if (isJumpingOff) {
    phase = "jumping off";
  } else if (hasReachedTarget) {
    phase = "reached target";
  } else if (climb && !climb->IsClimbing() && !isClimbing) {
    phase = "moving to tower";
  } else if (climb && climb->IsClimbing()) {
    float climbed = Climbed();
    // For example, 12 climbed of a target of 30 shows as "climbing 12.0 of 30.0 (40%)".
    float progress = climbHeightTarget > 0 ? climbed / climbHeightTarget * 100 : 0;
    phase = fmt::format("climbing {:.1f} of {:.1f} ({:.0f}%)", climbed, climbHeightTarget, progress);
    if (!npc.AlwaysClimb() && climbed > kEarlyJumpMinClimb && climbed < kEarlyJumpMaxFraction * climbHeightTarget &&
        npc.StateTimer() > kEarlyJumpMinTime)
      phase += fmt::format(", jump-off chance {:.0f}%", npc.JumpOffProbability() * 100);
  } else {
    phase = "preparing";
  }
  return fmt::format("Climb\n{}\nreached target: {}\nin ladder zone: {}", phase, hasReachedTarget ? "yes" : "no",
                     climb && climb->IsInLadderZone() ? "yes" : "no");
}

}  // namespace game
