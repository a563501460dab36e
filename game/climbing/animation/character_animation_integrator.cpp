/*
 * Pulls movement, input and fatigue values from sibling components, eases them and pushes them
 * through ICharacterAnimator. OnAwake looks the siblings up and subscribes to motor and climb
 * events; OnDestroy unsubscribes. The parameter pass runs from OnUpdate and also from the state
 * machine on state changes and climb events, so one frame can hold several passes. The smoothed
 * values and their rates persist between passes, and the near-ground flag travels separately,
 * through event handlers.
 */
#include "game/climbing/animation/character_animation_integrator.h"

#include "engine/math/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/climbing/animation/character_animation_state_machine.h"
#include "game/climbing/animation/character_animator.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/input_provider.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/climb_fatigue_system.h"

namespace game {

VANTER_TYPE(game::CharacterAnimationIntegrator, "Torvane.Character.Animation.CharacterAnimationIntegrator",
            engine::Behaviour);

void CharacterAnimationIntegrator::Describe(engine::Fields<CharacterAnimationIntegrator>& fields) {
  fields.Add("speedSmoothTime", &CharacterAnimationIntegrator::speedSmoothTime)
      .Add("velocitySmoothTime", &CharacterAnimationIntegrator::velocitySmoothTime)
      .Add("climbSpeedSmoothTime", &CharacterAnimationIntegrator::climbSpeedSmoothTime);
}

void CharacterAnimationIntegrator::OnAwake() {
  // ICharacterAnimator is not itself a Component, so the pointer is cross-cast to one for the Ref
  // to hold; Sink() casts it back. With no animator on the object the Ref stays empty and the
  // passes do nothing.
  characterAnimator =
      engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(GetComponent<ICharacterAnimator>()));
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  stateMachine = engine::Ref<CharacterAnimationStateMachine>(GetComponent<CharacterAnimationStateMachine>());
  fatigueSystem = engine::Ref<ClimbFatigueSystem>(GetComponent<ClimbFatigueSystem>());
  UpdateInputProvider();
  if (CharacterMotor* m = motor.Get()) m->OnNearGround.Add(this, &CharacterAnimationIntegrator::HandleNearGround);
  if (ClimbController* c = climbController.Get())
    c->OnClimbStart.Add(this, &CharacterAnimationIntegrator::HandleClimbStart);
}

// Mirrors the subscriptions in OnAwake; a handler added there needs its removal here, or the event
// would keep a pointer to a destroyed object. The refs are tested again because either component
// may be absent.
void CharacterAnimationIntegrator::OnDestroy() {
  if (CharacterMotor* m = motor.Get()) m->OnNearGround.Remove(this, &CharacterAnimationIntegrator::HandleNearGround);
  if (ClimbController* c = climbController.Get())
    c->OnClimbStart.Remove(this, &CharacterAnimationIntegrator::HandleClimbStart);
}

void CharacterAnimationIntegrator::UpdateInputProvider() {
  engine::Component* chosen = GetComponent<AutoClimbInputProvider>();
  if (!chosen) chosen = dynamic_cast<engine::Component*>(GetComponent<IInputProvider>());
  inputProvider = engine::Ref<engine::Component>(chosen);
}

ICharacterAnimator* CharacterAnimationIntegrator::Sink() const {
  return dynamic_cast<ICharacterAnimator*>(characterAnimator.Get());
}

IInputProvider* CharacterAnimationIntegrator::Input() const {
  return dynamic_cast<IInputProvider*>(inputProvider.Get());
}

void CharacterAnimationIntegrator::OnUpdate() {
  // The movement coordinator may add the auto-climb decorator after this component was created; without it the
  // climb pose would stand still while auto-climb carries the character up.
  if (!providerChecked) {
    // The flag is set before the lookup, so the frame loop repeats it once. A provider added later
    // is picked up through an explicit UpdateInputProvider call.
    providerChecked = true;
    UpdateInputProvider();
  }
  // The frame pass also requires a state machine, whereas a direct call to
  // UpdateAnimationParameters needs just the animator and leaves the jumping flag untouched when
  // there is no state machine.
  if (Sink() && stateMachine) UpdateAnimationParameters();
}

void CharacterAnimationIntegrator::UpdateAnimationParameters() {
  ICharacterAnimator* sink = Sink();
  if (!sink) return;
  const float dt = engine::GameTime().deltaTime;
  IInputProvider* input = Input();
  if (CharacterMotor* m = motor.Get()) {
    float target = m->GetNormalizedSpeed();
    // Input can raise the target but not lower it, so the walk animation answers the stick before
    // the body has gained speed. Motor speed 0.3 with input 0.8 gives 0.8; input 0.005 is inside
    // the dead zone and leaves 0.3.
    if (input) {
      float magnitude = glm::length(input->GetMovementInput());
      if (magnitude > kInputDeadZone) target = std::max(target, magnitude);
    }
    // speedVelocity carries the smoothing rate from one pass to the next, so each smoothed value
    // needs its own rate variable.
    smoothedSpeed = engine::SmoothDamp(smoothedSpeed, target, speedVelocity, speedSmoothTime, dt);
    sink->SetSpeed(smoothedSpeed);
    smoothedVerticalVelocity =
        engine::SmoothDamp(smoothedVerticalVelocity, m->Velocity().y, verticalVelocityVelocity, velocitySmoothTime, dt);
    sink->SetVerticalVelocity(smoothedVerticalVelocity);
  }
  if (ClimbController* climb = climbController.Get()) {
    bool climbing = climb->IsClimbing();
    sink->SetIsClimbing(climbing);
    if (climbing) {
      // With no input provider the climb speed parameter keeps its last written value while
      // climbing.
      if (input) {
        float climbInput = input->GetClimbInput();
        // Fatigue scales the input before the climb controller converts it: input 1 with
        // multiplier 0.5 asks for the animation speed of input 0.5.
        if (ClimbFatigueSystem* fatigue = fatigueSystem.Get()) climbInput *= fatigue->CurrentSpeedMultiplier();
        float target = climb->GetClimbAnimationSpeed(climbInput);
        smoothedClimbSpeed =
            engine::SmoothDamp(smoothedClimbSpeed, target, climbSpeedVelocity, climbSpeedSmoothTime, dt);
        sink->SetClimbSpeed(smoothedClimbSpeed);
      }
    } else {
      // Off the wall the value drops to zero at once instead of easing, so the next climb starts
      // from a still pose.
      smoothedClimbSpeed = 0;
      sink->SetClimbSpeed(smoothedClimbSpeed);
    }
  }
  // Jumping and Falling both count as airborne, so stepping off a ledge sets this flag without any
  // jump.
  if (CharacterAnimationStateMachine* states = stateMachine.Get()) sink->SetIsJumping(states->IsAirState());
}

void CharacterAnimationIntegrator::HandleNearGround() {
  if (ICharacterAnimator* sink = Sink()) sink->SetNearGround(true);
}

void CharacterAnimationIntegrator::HandleClimbStart() {
  if (ICharacterAnimator* sink = Sink()) sink->SetNearGround(false);
}

void CharacterAnimationIntegrator::ManualTriggerNearGround() {
  HandleNearGround();
}

void CharacterAnimationIntegrator::ResetNearGround() {
  HandleClimbStart();
}

// Asks the motor rather than the animator, so it can differ from the animation's flag, which stays
// set until a climb starts.
bool CharacterAnimationIntegrator::IsNearGround() const {
  const CharacterMotor* m = motor.Get();
  return m && m->IsNearGround();
}

void CharacterAnimationIntegrator::TriggerAnimation(std::string_view triggerName) {
  if (ICharacterAnimator* sink = Sink()) sink->TriggerAnimation(triggerName);
}

bool CharacterAnimationIntegrator::IsPlayingAnimation(std::string_view animationName, int layerIndex) {
  ICharacterAnimator* sink = Sink();
  return sink && sink->IsAnimationPlaying(animationName, layerIndex);
}

float CharacterAnimationIntegrator::GetCurrentAnimationLength(int layerIndex) {
  ICharacterAnimator* sink = Sink();
  return sink ? sink->GetCurrentAnimationLength(layerIndex) : 0.0f;
}

// Values and rates are cleared together; a leftover rate would push the next pass away from zero.
// The animator sees the change on that next pass.
void CharacterAnimationIntegrator::ResetSmoothingValues() {
  smoothedSpeed = smoothedVerticalVelocity = smoothedClimbSpeed = 0;
  speedVelocity = verticalVelocityVelocity = climbSpeedVelocity = 0;
}

}  // namespace game
