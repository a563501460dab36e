#pragma once
// The concrete kinematic character root: Normal or Death, death and revive at a point, victory, stop and unstop,
// the control lock, a routine that steers the character to a point, and the forwarding of its contacts to
// touched world objects that implement ICharacterCollidable.

#include <functional>

#include "engine/tasks/task.h"
#include "framework/core/state_machine.h"
#include "game/climbing/characters/character_base.h"

namespace game {

class CharacterKC;

class Character : public CharacterBase {
 public:
  static void Describe(engine::Fields<Character>& fields);

  CharacterKC* Controller() const;
  ostrel::StateMachine<CharacterState>& StateMachine() { return _stateMachine; }
  CharacterState State() const;
  void State(CharacterState value);

  void Kill() override;
  void Revive(const glm::vec3& position, const glm::quat& rotation) override;
  void Stop() override;
  void Unstop() override;
  void Victory() override;
  glm::vec3 BaseVelocity() const override;
  void AddSpeedBoostMultiplier(float multiple, float duration) override {}
  bool IsState(const std::string& stateName) const override;
  bool IsStableOnGround() const override;
  bool IsClimbingLadder() const override;

  /// Destroys the fall detector on the own object, so falls no longer kill.
  void DisableDieByFalling();
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  void SetPosition(const glm::vec3& position);
  /// Steers the character (through the ICharacterControllable above it) until it is within `stopThreshold` of
  /// `destination`, measured horizontally, then waits `postInterval` seconds and calls `onComplete`. A new
  /// override or a revive breaks the running one and calls its `onBreak`.
  void MoveOverrideTo(const glm::vec3& destination, float stopThreshold, std::function<void()> onComplete,
                      std::function<void()> onBreak, float postInterval);
  void SetLockControl(bool isLockControl);

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void Death() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;

 private:
  engine::Task<> MoveOverrideRoutine(glm::vec3 destination, float stopThreshold, float postInterval);
  /// Ends a running override: its routine stops, the controllable's override goes off with a zero vector, the
  /// handle and both callbacks are cleared; then the break callback (if any) is called.
  void BreakMoveOverride();

  engine::Ref<CharacterKC> _controller;
  ostrel::StateMachine<CharacterState> _stateMachine;
  std::function<void()> _onMoveOverrideComplete;
  std::function<void()> _onMoveOverrideBreak;
  engine::RoutineHandle _moveOverride;
};

}  // namespace game
