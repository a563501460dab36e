#pragma once
// The six behaviour states of a computer-controlled climber. Each is a plain object owned by its
// NPCStateMachine, which enters, updates and leaves it; all times are the machine's StateTimer, the seconds
// since the state was entered. No state applies gravity: the machine does, outside Climb.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "game/climbing/npc/npc_state.h"

namespace game {

class NPCStateMachine;

/// Stands still, then wanders: after just over 1 s when always climbing, else once the timer reaches a fresh
/// idle-time draw (made every frame).
class NPCIdleState : public INPCState {
 public:
  explicit NPCIdleState(NPCStateMachine& machine) : npc(machine) {}
  void Enter() override;
  void Exit() override {}
  void Update() override;
  std::string GetDebugInfo() const;

 private:
  NPCStateMachine& npc;
};

/// Walks to targets in the wander disc (or to the tower entrance when always climbing), retargets when stuck
/// for 3 s, goes idle after lingering near a target for 1 s or after 15 s, and starts a climb near the entrance.
class NPCWanderState : public INPCState {
 public:
  explicit NPCWanderState(NPCStateMachine& machine) : npc(machine) {}
  void Enter() override;
  void Exit() override;
  void Update() override;
  std::string GetDebugInfo() const;
  void SetNewWanderTarget();

 private:
  static constexpr float kReachDistance = 1;
  static constexpr float kLingerTime = 1;
  static constexpr float kStuckDistance = 0.1f;
  static constexpr float kStuckTime = 3;
  static constexpr float kTimeout = 15;

  NPCStateMachine& npc;
  float stuckTimer = 0;
  glm::vec3 lastPosition{0};
  float targetReachTimer = 0;
};

/// Climbs the ladder to a random height above its start (or until an early jump-off), jumps off, and waits
/// for the landing; a jump-off not landed 8 s after the state began ends with a placement at home. A climber
/// in this state that is off the ladder and not jumping off for over 2 s goes idle, so one outside the zone
/// (left midway, or sent here from outside) can neither freeze nor hang in the air.
class NPCClimbState : public INPCState {
 public:
  explicit NPCClimbState(NPCStateMachine& machine) : npc(machine) {}
  void Enter() override;
  void Exit() override;
  void Update() override;
  std::string GetDebugInfo() const;

  bool TryStartClimbing();
  bool ShouldJumpOff(float climbed);
  void JumpOffLadder();
  void ForceJumpOff();
  void CompleteJumpOff();
  void ForceCompleteJumpOff();
  bool HandleJumpOffUpdate();

  float ClimbHeightTarget() const { return climbHeightTarget; }
  bool IsJumpingOff() const { return isJumpingOff; }

 private:
  static constexpr float kLandingMinTime = 1;
  static constexpr float kJumpOffTimeout = 8;
  static constexpr float kClimbTimeout = 30;
  static constexpr float kEarlyJumpMinClimb = 3;
  static constexpr float kEarlyJumpMaxFraction = 0.9f;
  static constexpr float kEarlyJumpMinTime = 5;
  static constexpr float kMaxTimeOffLadder = 2;  // longer than the 1.3 s top-out, which stays in this state

  float Climbed() const;

  NPCStateMachine& npc;
  bool isClimbing = false;
  float startHeight = 0;
  float climbInput = 1;
  bool hasReachedTarget = false;
  bool isJumpingOff = false;
  float climbHeightTarget = 0;
  float timeOffLadder = 0;
};

/// Stops, says one of five lines (to the console with the debug flag) and goes idle after 2 s.
class NPCTalkState : public INPCState {
 public:
  explicit NPCTalkState(NPCStateMachine& machine);
  void Enter() override;
  void Exit() override {}
  void Update() override;
  const std::string& LastLine() const { return lastLine; }

 private:
  static constexpr float kDuration = 2;
  NPCStateMachine& npc;
  std::array<std::string, 5> chatMessages;
  std::string lastLine;
  bool hasSpoken = false;
};

/// Stands for 3 s after a top-out, then comes down (or, always climbing, heads back to the tower).
class NPCCelebrateState : public INPCState {
 public:
  explicit NPCCelebrateState(NPCStateMachine& machine) : npc(machine) {}
  void Enter() override;
  void Exit() override {}
  void Update() override;

 private:
  static constexpr float kDuration = 3;
  NPCStateMachine& npc;
  bool hasCelebrated = false;
};

/// Lets go of the ladder, hops after 0.5 s and goes idle on the first grounded test after the hop (when over
/// 1 s in); a climber still here after 10 s is placed at home.
class NPCDescendState : public INPCState {
 public:
  explicit NPCDescendState(NPCStateMachine& machine) : npc(machine) {}
  void Enter() override;
  void Exit() override {}
  void Update() override;

 private:
  static constexpr float kHopDelay = 0.5f;
  static constexpr float kHopForce = 6;
  static constexpr float kMinTime = 1;
  static constexpr float kTimeout = 10;
  NPCStateMachine& npc;
  bool hasDescended = false;
  bool hasJumped = false;
};

}  // namespace game
