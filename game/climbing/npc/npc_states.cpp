// The idle, wander, talk, celebrate and descend states; the climb state has its own file.
#include <fmt/format.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_state_machine.h"
#include "game/climbing/npc/npc_states.h"

namespace game {

namespace {
// Without an entrance the distance is infinite, so every "closer than" test fails by itself. A
// "farther than" test would pass, so it needs its own check for the entrance.
float DistanceToEntrance(const NPCStateMachine& npc) {
  engine::Transform* entrance = npc.TowerEntrance();
  if (!entrance) return std::numeric_limits<float>::infinity();
  return glm::distance(npc.GetTransform().Position(), entrance->Position());
}
}  // namespace

// ---- Idle ----

void NPCIdleState::Enter() {
  // Must come first, because it would cancel the walk target set below.
  npc.StopMovement();
  // A climber left outside its boundary gets a way back; it walks once wandering picks it up.
  if (!npc.IsPositionInBounds(npc.GetTransform().Position())) npc.MoveToPosition(npc.GetRandomPositionInBounds());
}

void NPCIdleState::Update() {
  constexpr float kAlwaysClimbIdle = 1;
  if (npc.AlwaysClimb()) {
    // Such climbers skip the configured idle time and move on after one second.
    if (npc.StateTimer() > kAlwaysClimbIdle) npc.ChangeState(NPCStateType::Wander);
    return;
  }
  // IdleTime draws a new value every frame, so the climber leaves at the first draw that the timer
  // has reached. With draws between 2 and 5 it stays at least 2 seconds, is gone by 5, and mostly
  // leaves early in that span.
  if (npc.StateTimer() >= npc.IdleTime()) npc.ChangeState(NPCStateType::Wander);
}

std::string NPCIdleState::GetDebugInfo() const {
  // Only the lower bound can be shown, since the actual end depends on each frame's draw. Without
  // a configuration it reads 0.
  float remaining = std::max(0.0f, (npc.Config() ? npc.Config()->idleTimeMin : 0.0f) - npc.StateTimer());
  bool inRange = DistanceToEntrance(npc) < npc.ClimbTriggerDistance();
  return fmt::format("Idle\nat least {:.1f} s left\nin climb range: {}", remaining, inRange ? "yes" : "no");
}

// ---- Wander ----

void NPCWanderState::Enter() {
  stuckTimer = 0;
  targetReachTimer = 0;
  lastPosition = npc.GetTransform().Position();
  if (CharacterMotor* motor = npc.Motor()) motor->OnNearGround.Raise();
  SetNewWanderTarget();
}

void NPCWanderState::Exit() {
  // Runs before the next state's Enter, so a target which that state sets survives.
  npc.StopMovement();
}

void NPCWanderState::SetNewWanderTarget() {
  constexpr float kAtEntrance = 2;
  engine::Transform* entrance = npc.TowerEntrance();
  // An always-climbing climber heads for the entrance until it is within 2 units, then strolls at
  // random. The entrance is tested first because the distance is infinite without one.
  if (npc.AlwaysClimb() && entrance && DistanceToEntrance(npc) > kAtEntrance) {
    npc.MoveToPosition(entrance->Position());
  } else {
    npc.MoveToPosition(npc.GetRandomPositionInBounds());
  }
}

void NPCWanderState::Update() {
  float dt = engine::GameTime().deltaTime;
  float toEntrance = DistanceToEntrance(npc);
  glm::vec3 p = npc.GetTransform().Position();
  if (npc.IsMovingToTarget()) {
    // Lingering counts only while the walk is still on. Once the machine ends the walk at its own
    // arrival distance, the else branch below picks a new target instead.
    if (glm::distance(p, npc.WanderTarget()) < kReachDistance) {
      targetReachTimer += dt;
      if (targetReachTimer > kLingerTime) {
        npc.ChangeState(NPCStateType::Idle);
        return;
      }
    } else {
      targetReachTimer = 0;
    }
    // lastPosition moves only after a real advance, so progress adds up over frames. Compared
    // frame by frame, a normal walk would look tiny: 3.5 units a second is 0.07 units in 0.02 s.
    if (glm::distance(p, lastPosition) < kStuckDistance) {
      stuckTimer += dt;
      if (stuckTimer > kStuckTime) {
        SetNewWanderTarget();
        stuckTimer = 0;
      }
    } else {
      stuckTimer = 0;
      lastPosition = p;
    }
  } else {
    SetNewWanderTarget();
  }
  // CanStartClimbing comes last because it may draw a random number, which should happen only
  // within range of the entrance.
  if (npc.TowerEntrance() && toEntrance < npc.ClimbTriggerDistance() && npc.CanStartClimbing()) {
    npc.ChangeState(NPCStateType::Climb);
    return;
  }
  // Ends a walk that neither arrives nor climbs, whatever its target.
  if (npc.StateTimer() > kTimeout) npc.ChangeState(NPCStateType::Idle);
}

std::string NPCWanderState::GetDebugInfo() const {
  glm::vec3 p = npc.GetTransform().Position();
  float speed = 0;
  if (CharacterMotor* motor = npc.Motor()) speed = motor->CurrentMoveSpeed();
  return fmt::format("Wander\nstuck {:.1f} s\nat target {:.1f} s\nto target {:.1f}\nspeed {:.1f}\nwalking: {}",
                     stuckTimer, targetReachTimer, glm::distance(p, npc.WanderTarget()), speed,
                     npc.IsMovingToTarget() ? "yes" : "no");
}

// ---- Talk ----

NPCTalkState::NPCTalkState(NPCStateMachine& machine)
    : npc(machine),
      chatMessages{"Hey there! Want to climb the tower with me?", "I've been all the way up here already!",
                   "Careful on that ladder!", "Good luck up there!", "Wow, this tower is really tall!"} {}

void NPCTalkState::Enter() {
  hasSpoken = false;
  npc.StopMovement();
  // The index relies on Range leaving out its upper bound: five messages must give 0 to 4. The
  // list must not be empty.
  lastLine =
      chatMessages[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(chatMessages.size())))];
  if (npc.ShowDebug()) engine::Log::Info("[NPC] {} says: {}", npc.Owner().Name(), lastLine);
  hasSpoken = true;
}

void NPCTalkState::Update() {
  // Talk is not a free state, so until this change the climber can start neither a climb nor
  // another talk.
  if (hasSpoken && npc.StateTimer() > kDuration) npc.ChangeState(NPCStateType::Idle);
}

// ---- Celebrate ----

void NPCCelebrateState::Enter() {
  hasCelebrated = false;
  npc.StopMovement();
  hasCelebrated = true;
}

void NPCCelebrateState::Update() {
  // An always-climbing climber goes straight back to wandering, and so to the entrance; the others
  // come down through Descend first.
  if (hasCelebrated && npc.StateTimer() > kDuration)
    npc.ChangeState(npc.AlwaysClimb() ? NPCStateType::Wander : NPCStateType::Descend);
}

// ---- Descend ----

void NPCDescendState::Enter() {
  hasDescended = false;
  hasJumped = false;
  npc.StopMovement();
  // The machine applies no gravity while the controller reports a climb, so the climber must let
  // go before it can fall.
  if (ClimbController* climb = npc.ClimbController()) climb->ForceExitClimbing();
}

void NPCDescendState::Update() {
  CharacterMotor* motor = npc.Motor();
  // The delay is counted from entry, as the machine zeroes the timer on each change. hasJumped
  // makes the hop happen once.
  bool hopDue = hasJumped || npc.StateTimer() > kHopDelay;
  if (hopDue) {
    if (!hasJumped) {
      // Without a motor there is no hop and no landing test, and only the timeout below ends the
      // state.
      if (motor) motor->JumpWithCustomForce(kHopForce);
      npc.MoveToPosition(npc.GetRandomPositionInBounds());
      hasJumped = true;
    }
    if (!hasDescended && motor && motor->IsGrounded()) {
      hasDescended = true;
      if (npc.StateTimer() > kMinTime) {
        npc.ChangeState(NPCStateType::Idle);
        return;
      }
    }
  }
  if (npc.StateTimer() > kTimeout) {
    // Moved before the change, so that Idle's boundary check sees the climber at home. This also
    // rescues one that never reaches the ground.
    npc.PlaceAtHome();
    npc.ChangeState(NPCStateType::Idle);
  }
}

}  // namespace game
