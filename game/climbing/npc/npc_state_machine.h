#pragma once
// The brain of one computer-controlled climber. It owns the six behaviour states and runs the current one
// each frame; walks the climber toward a target inside a circular boundary around its home point; snaps it to
// the ground on its first frame; applies its gravity outside the climb; and performs its ladder jump-off. The
// ladder zone, the decision maker, the interaction manager and the population manager change its state from
// outside. It needs the motor, the climb controller and the character controller on its own object.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "game/climbing/npc/npc_config.h"
#include "game/climbing/npc/npc_state.h"

namespace engine {
class CharacterController;
}

namespace game {

class CharacterMotor;
class ClimbController;

class NPCStateMachine : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<NPCStateMachine>& fields);

  void ChangeState(NPCStateType newState);
  void ForceState(NPCStateType state) { ChangeState(state); }
  /// Free (Idle or Wander), willing (always, or a draw below ClimbProbability, made in every case) and the climb
  /// controller can grab a ladder now.
  bool CanStartClimbing();
  bool CanInteract() const;
  void StartTalking();
  /// Sets the walk target when it lies inside the boundary; otherwise changes nothing.
  void MoveToPosition(glm::vec3 position);
  void StopMovement();
  /// Horizontal distance from the home point at most MovementBoundary.
  bool IsPositionInBounds(glm::vec3 position) const;
  /// A random point of the wander disc at the climber's current height.
  glm::vec3 GetRandomPositionInBounds() const;
  void SetNPCConfig(engine::Ref<NPCConfig> config);
  /// A configuration made at run time, owned by this climber from now on.
  void SetNPCConfig(std::shared_ptr<NPCConfig> config);
  void ApplyConfigFromScriptableObject(engine::Ref<NPCConfig> config) { SetNPCConfig(std::move(config)); }
  void SetTowerEntrance(engine::Ref<engine::Transform> entrance) { towerEntrancePoint = std::move(entrance); }
  void SetShowDebug(bool value) { showDebug = value; }
  /// Exits the climb, jumps up, pushes climbPushDistance away from the ladder and turns away from it.
  void JumpOffLadder();
  void ResetJumpingOffFlag() { isJumpingOff = false; }

  // Tuning from the configuration, or the fallback when there is none.
  float MoveSpeed() const;
  float WanderRadius() const;
  float MovementBoundary() const;
  float RotationSpeed() const;
  /// A fresh draw on every read.
  float IdleTime() const;
  float ClimbSpeed() const;
  float MinClimbHeight() const;
  float MaxClimbHeight() const;
  float ClimbProbability() const;
  float JumpOffProbability() const;
  float TalkCooldown() const;
  bool AlwaysClimb() const;
  float ClimbTriggerDistance() const;
  float InteractionDistance() const;

  CharacterMotor* Motor() const;
  game::ClimbController* ClimbController() const;
  engine::CharacterController* Controller() const;
  engine::Transform* TowerEntrance() const { return towerEntrancePoint.Get(); }
  NPCStateType CurrentStateType() const { return currentStateType; }
  INPCState* GetState(NPCStateType type) const { return states[static_cast<size_t>(type)].get(); }
  NPCConfig* Config() const { return npcConfig.Get(); }
  bool ShowDebug() const { return showDebug; }
  float LastTalkTime() const { return lastTalkTime; }
  float StateTimer() const { return stateTimer; }
  void StateTimer(float value) { stateTimer = value; }
  const glm::vec3& WanderTarget() const { return wanderTarget; }
  void WanderTarget(glm::vec3 value) { wanderTarget = value; }
  const glm::vec3& TargetPosition() const { return targetPosition; }
  void TargetPosition(glm::vec3 value) { targetPosition = value; }
  bool IsMovingToTarget() const { return isMovingToTarget; }
  void IsMovingToTarget(bool value) { isMovingToTarget = value; }
  bool IsJumpingOff() const { return isJumpingOff; }
  void IsJumpingOff(bool value) { isJumpingOff = value; }
  const glm::vec3& MovementOrigin() const { return movementOrigin; }
  void MovementOrigin(glm::vec3 value) { movementOrigin = value; }
  /// Game time in seconds, as the states and the talk cooldown count it.
  static float Now();
  /// Places the climber; its character controller adopts the new place at its next move.
  void Teleport(glm::vec3 position);
  /// Teleports to a random point of the wander disc at the height of the home point; a push away from the
  /// ladder still running ends there, or it would drag the climber back to the ladder.
  void PlaceAtHome();

  float climbJumpForce = 8;        ///< Upward velocity at a jump-off, units a second.
  float climbPushDistance = 2;     ///< Horizontal push away from the ladder, units.
  float pushDuration = 1;          ///< Seconds of the push and of the turn away.
  float fallMovementLockTime = 1;  ///< Seconds recorded after a jump-off.

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kGroundSnapRise = 0.1f;
  static constexpr float kGroundSnapDistance = 10;

  void SnapToGround();
  void WalkTowardTarget(float dt);
  static engine::Task<> PushAway(engine::Ref<NPCStateMachine> self, glm::vec3 target);

  engine::Ref<NPCConfig> npcConfig;
  engine::Ref<engine::Transform> towerEntrancePoint;
  glm::vec3 movementOrigin{0};  ///< Home point; zero means unset (the position when created is taken).
  bool showDebug = false;

  std::shared_ptr<NPCConfig> ownedConfig;  // a default or run-time configuration that belongs to this climber
  engine::Ref<CharacterMotor> motor;
  engine::Ref<game::ClimbController> climbController;
  engine::Ref<engine::CharacterController> characterController;
  std::array<std::unique_ptr<INPCState>, kNPCStateCount> states;
  engine::RoutineHandle pushRoutine;
  INPCState* currentState = nullptr;
  NPCStateType currentStateType = NPCStateType::Idle;
  float lastTalkTime = 0;
  glm::vec3 targetPosition{0};
  bool isMovingToTarget = false;
  bool isJumpingOff = false;
  float fallLockEndTime = -1;
  float stateTimer = 0;
  glm::vec3 wanderTarget{0};
};

}  // namespace game
