#pragma once
// Sorts the character each frame into one of four animation states from its motor and climb controller, and
// announces changes. Every change, climb start and climb end re-runs the animation integrator's parameter pass
// at once, so parameters agree with the state by the end of the frame whichever of the two runs first.
// The character's sounds read the current state to decide on footsteps.

#include <initializer_list>

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class CharacterMotor;
class ClimbController;
class CharacterAnimationIntegrator;

class CharacterAnimationStateMachine : public engine::Behaviour {
 public:
  enum class AnimationState : int32_t { GroundMovement = 0, Jumping = 1, Falling = 2, Climbing = 3 };

  static void Describe(engine::Fields<CharacterAnimationStateMachine>& fields);

  AnimationState CurrentState() const { return currentState; }
  AnimationState PreviousState() const { return previousState; }
  /// Game seconds since the last change.
  float TimeInCurrentState() const;
  bool IsInState(AnimationState state) const { return currentState == state; }
  bool WasInState(AnimationState state) const { return previousState == state; }
  bool IsInAnyState(std::initializer_list<AnimationState> states) const;
  bool IsGroundState() const { return currentState == AnimationState::GroundMovement; }
  bool IsAirState() const { return currentState == AnimationState::Jumping || currentState == AnimationState::Falling; }
  bool IsClimbState() const { return currentState == AnimationState::Climbing; }
  /// Changes the state now (ignored when it is current); the next frame's classification may change it back.
  void ForceState(AnimationState state) { ChangeState(state); }

  void TriggerAnimation(std::string_view triggerName);
  bool IsAnimationPlaying(std::string_view animationName, int layerIndex);
  float GetCurrentAnimationLength(int layerIndex);
  void ResetAnimationSmoothing();
  /// The integrator's smoothed speed, vertical velocity and climb speed; zeros without one.
  glm::vec3 GetAnimationValues() const;

  /// (new state, old state).
  engine::Event<AnimationState, AnimationState> OnStateChanged;
  engine::Event<AnimationState> OnStateEnter;
  engine::Event<AnimationState> OnStateExit;

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ChangeState(AnimationState state);
  AnimationState Classify() const;
  void HandleJump() {}
  void HandleLeftGround() {}
  void HandleClimbStart();
  void HandleClimbEnd();

  AnimationState currentState = AnimationState::GroundMovement;
  AnimationState previousState = AnimationState::GroundMovement;
  engine::Ref<CharacterMotor> motor;
  engine::Ref<ClimbController> climbController;
  engine::Ref<CharacterAnimationIntegrator> animationIntegrator;
  float stateEnterTime = 0;
};

using AnimationState = CharacterAnimationStateMachine::AnimationState;

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::CharacterAnimationStateMachine::AnimationState> {
  using S = game::CharacterAnimationStateMachine::AnimationState;
  static constexpr std::pair<S, const char*> values[] = {{S::GroundMovement, "GroundMovement"},
                                                         {S::Jumping, "Jumping"},
                                                         {S::Falling, "Falling"},
                                                         {S::Climbing, "Climbing"}};
};
}  // namespace engine
