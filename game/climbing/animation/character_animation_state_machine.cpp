/*
 * Derives one animation state a frame from the motor and climb controller and publishes
 * transitions through ChangeState, the single place where the state fields are written after
 * construction. OnUpdate and ForceState both go through it, so listeners see the same event order
 * either way. After the events it calls the integrator, which reads the new state back to set the
 * jumping flag. Animation requests and smoothed values are relayed to the integrator, which owns
 * the link to the animator.
 */
#include "game/climbing/animation/character_animation_state_machine.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/climbing/animation/character_animation_integrator.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::CharacterAnimationStateMachine, "Torvane.Character.Animation.CharacterAnimationStateMachine",
            engine::Behaviour);

namespace {
float Now() {
  return static_cast<float>(engine::GameTime().time);
}
}  // namespace

void CharacterAnimationStateMachine::Describe(engine::Fields<CharacterAnimationStateMachine>&) {}

void CharacterAnimationStateMachine::OnAwake() {
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  animationIntegrator = engine::Ref<CharacterAnimationIntegrator>(GetComponent<CharacterAnimationIntegrator>());
  if (CharacterMotor* m = motor.Get()) {
    m->OnJump.Add(this, &CharacterAnimationStateMachine::HandleJump);
    m->OnLeftGround.Add(this, &CharacterAnimationStateMachine::HandleLeftGround);
  }
  if (ClimbController* c = climbController.Get()) {
    c->OnClimbStart.Add(this, &CharacterAnimationStateMachine::HandleClimbStart);
    c->OnClimbEnd.Add(this, &CharacterAnimationStateMachine::HandleClimbEnd);
  }
}

// Each Add in OnAwake has its Remove here, so the events keep no pointer to this object once it is
// destroyed.
void CharacterAnimationStateMachine::OnDestroy() {
  if (CharacterMotor* m = motor.Get()) {
    m->OnJump.Remove(this, &CharacterAnimationStateMachine::HandleJump);
    m->OnLeftGround.Remove(this, &CharacterAnimationStateMachine::HandleLeftGround);
  }
  if (ClimbController* c = climbController.Get()) {
    c->OnClimbStart.Remove(this, &CharacterAnimationStateMachine::HandleClimbStart);
    c->OnClimbEnd.Remove(this, &CharacterAnimationStateMachine::HandleClimbEnd);
  }
}

void CharacterAnimationStateMachine::OnStart() {
  // currentState already begins as GroundMovement, so this returns early and raises no events
  // unless the state was changed before the start.
  ChangeState(AnimationState::GroundMovement);
}

void CharacterAnimationStateMachine::OnUpdate() {
  // Classify dereferences both refs unchecked, so it may run only when both are present; otherwise
  // the state stays as it was or as ForceState set it.
  if (motor && climbController) ChangeState(Classify());
}

// The order sets the priority. A climber who is also moving up is Climbing, not Jumping, and a
// grounded character is GroundMovement even with upward speed. Whatever is neither grounded nor
// rising counts as Falling.
CharacterAnimationStateMachine::AnimationState CharacterAnimationStateMachine::Classify() const {
  if (climbController->IsClimbing()) return AnimationState::Climbing;
  if (motor->IsGrounded()) return AnimationState::GroundMovement;
  if (motor->IsRising()) return AnimationState::Jumping;
  return AnimationState::Falling;
}

// Exit listeners run while currentState is still the old state; enter and change listeners run
// after the fields and the entry time are updated. Going from Jumping to Falling, OnStateExit
// handlers read Jumping as current and OnStateEnter handlers read Falling.
void CharacterAnimationStateMachine::ChangeState(AnimationState state) {
  if (state == currentState) return;
  AnimationState old = currentState;
  OnStateExit.Raise(old);
  previousState = old;
  currentState = state;
  stateEnterTime = Now();
  OnStateEnter.Raise(state);
  OnStateChanged.Raise(state, old);
  // Must come after currentState is assigned, because the pass calls IsAirState on this object;
  // earlier, it would write the jumping flag of the old state.
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->UpdateAnimationParameters();
}

// Sends the climbing flag on the event itself rather than at the next frame's pass. The jumping
// flag still follows currentState, which catches up when ChangeState runs.
void CharacterAnimationStateMachine::HandleClimbStart() {
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->UpdateAnimationParameters();
}

void CharacterAnimationStateMachine::HandleClimbEnd() {
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->UpdateAnimationParameters();
}

// Until the first change stateEnterTime is 0, so the result is then the whole game time.
float CharacterAnimationStateMachine::TimeInCurrentState() const {
  return Now() - stateEnterTime;
}

// An empty list gives false.
bool CharacterAnimationStateMachine::IsInAnyState(std::initializer_list<AnimationState> states) const {
  return std::find(states.begin(), states.end(), currentState) != states.end();
}

// Without an integrator the trigger is dropped, and the queries below answer false or 0.
void CharacterAnimationStateMachine::TriggerAnimation(std::string_view triggerName) {
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->TriggerAnimation(triggerName);
}

bool CharacterAnimationStateMachine::IsAnimationPlaying(std::string_view animationName, int layerIndex) {
  CharacterAnimationIntegrator* integrator = animationIntegrator.Get();
  return integrator && integrator->IsPlayingAnimation(animationName, layerIndex);
}

float CharacterAnimationStateMachine::GetCurrentAnimationLength(int layerIndex) {
  CharacterAnimationIntegrator* integrator = animationIntegrator.Get();
  return integrator ? integrator->GetCurrentAnimationLength(layerIndex) : 0.0f;
}

void CharacterAnimationStateMachine::ResetAnimationSmoothing() {
  if (CharacterAnimationIntegrator* integrator = animationIntegrator.Get()) integrator->ResetSmoothingValues();
}

glm::vec3 CharacterAnimationStateMachine::GetAnimationValues() const {
  const CharacterAnimationIntegrator* integrator = animationIntegrator.Get();
  return integrator ? integrator->GetSmoothedValues() : glm::vec3(0);
}

}  // namespace game
