/*
 * Sends the player's input each frame either to the ladder or to the ground motor. OnAwake gathers
 * the sibling components and, with auto-climb on, puts a decorator over the input source, so
 * OnUpdate reads manual and automatic input the same way. The climb controller decides whether the
 * player is on a ladder; while it says so, the motor gets neither movement nor gravity from here.
 * A jump-off ends the climb, launches the motor, locks ground movement for a time and starts a
 * coroutine that pushes the player back from the ladder.
 */
#include "game/climbing/movement/player_movement.h"

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/scene/runtime.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/input_provider.h"
#include "game/climbing/input/input_provider_factory.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::PlayerMovement, "Torvane.Character.Movement.PlayerMovement", engine::Behaviour);

void PlayerMovement::Describe(engine::Fields<PlayerMovement>& fields) {
  fields.Add("climbJumpForce", &PlayerMovement::climbJumpForce)
      .Add("climbPushDistance", &PlayerMovement::climbPushDistance)
      .Add("pushDuration", &PlayerMovement::pushDuration)
      .Add("fallMovementLockTime", &PlayerMovement::fallMovementLockTime)
      .Add("enableAutoClimb", &PlayerMovement::enableAutoClimb);
}

namespace {
engine::Ref<engine::Component> AsRef(void* component) {
  return engine::Ref<engine::Component>(static_cast<engine::Component*>(component));
}
template <class I>
engine::Ref<engine::Component> FirstOf(engine::SceneObject& o) {
  I* found = o.GetComponent<I>();
  // The interface is not itself a component, so the cast crosses over to the component side of the
  // same object. When nothing is found the reference is empty.
  return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
}
}  // namespace

void PlayerMovement::OnAwake() {
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  inputProvider = FirstOf<IInputProvider>(Owner());
  climbController = engine::Ref<game::ClimbController>(GetComponent<game::ClimbController>());
  autoClimbController = FirstOf<IAutoClimbController>(Owner());
  canMove = true;
  const std::string& name = Owner().Name();
  if (!motor) engine::Log::Error("PlayerMovement on \"{}\" needs a CharacterMotor", name);
  if (!inputProvider) engine::Log::Error("PlayerMovement on \"{}\" needs an input provider", name);
  if (!climbController) engine::Log::Error("PlayerMovement on \"{}\" needs a ClimbController", name);
  // Runs after the lookups because it may replace the input provider found there.
  if (enableAutoClimb) SetUpAutoClimb();
}

void PlayerMovement::SetUpAutoClimb() {
  engine::SceneObject& o = Owner();
  if (!autoClimbController) autoClimbController = AsRef(&o.AddComponent<game::AutoClimbController>());
  if (auto* existing = o.GetComponent<AutoClimbInputProvider>()) {
    // A decorator already on the object is used as it is, so input is not wrapped twice.
    inputProvider = AsRef(existing);
    return;
  }
  IInputProvider* base = nullptr;
  // Picks the first provider that is not a decorator as the source to wrap.
  for (auto* provider : o.GetComponents<IInputProvider>())
    if (!dynamic_cast<AutoClimbInputProvider*>(provider)) {
      base = provider;
      break;
    }
  if (!base) {
    // Nothing to wrap: the factory gives the player a base of the kind in use (the keyboard when none) and the
    // decorator over it.
    engine::Log::Warning("PlayerMovement on \"{}\" has no input provider to wrap for auto-climb", o.Name());
    InputProviderFactory::InputType kind =
        InputProviderFactory::GetCurrentInputType(&o).value_or(InputProviderFactory::InputType::Default);
    inputProvider =
        AsRef(dynamic_cast<engine::Component*>(InputProviderFactory::CreateAutoClimbInputProvider(&o, kind)));
    return;
  }
  auto& decorator = o.AddComponent<AutoClimbInputProvider>();
  decorator.SetBaseInputProvider(base);
  inputProvider = AsRef(&decorator);
}

// The reference holds the component type, so the interface is recovered on each call. The result
// is null when there is no provider.
IInputProvider* PlayerMovement::Input() const {
  return dynamic_cast<IInputProvider*>(inputProvider.Get());
}

IAutoClimbController* PlayerMovement::AutoClimbController() const {
  return dynamic_cast<IAutoClimbController*>(autoClimbController.Get());
}

bool PlayerMovement::CanMove() const {
  // Movement returns only when the time is past the lock's end, not at that very moment.
  return canMove && engine::GameTime().time > fallLockEndTime;
}

void PlayerMovement::SetMovementLock(float lockDuration) {
  // Replaces any lock still running instead of adding to it: at time 10, a lock of 0.5 ends at
  // 10.5 even if the earlier one would have lasted until 12.
  fallLockEndTime = static_cast<float>(engine::GameTime().time) + lockDuration;
}

void PlayerMovement::OnUpdate() {
  IInputProvider* input = Input();
  if (!input || !motor || !climbController) return;
  glm::vec2 move = input->GetMovementInput();
  game::ClimbController& climb = *climbController;
  if (climb.IsInLadderZone()) {
    // HandleMovementInput can change the climbing state, so the state before it is kept and the
    // event is raised only on a real change.
    bool before = climb.IsClimbing();
    climb.HandleMovementInput(move);
    if (climb.IsClimbing() != before) OnClimbingStateChanged.Raise(climb.IsClimbing());
  }
  // Asked again after the zone step, so a climb that has just begun gets its climb input in the
  // same frame.
  if (climb.IsClimbing()) {
    // A jump takes precedence: in that frame no climb input is handled.
    if (input->JumpPressed()) {
      JumpOffLadder();
    } else {
      climb.HandleClimbing(input->GetClimbInput());
    }
    return;
  }
  if (CanMove()) {
    // During a fast fall, movement and jump input are ignored and only gravity acts.
    if (motor->IsFastFalling()) {
      motor->ApplyGravity();
      return;
    }
    motor->Move(move);
    if (input->JumpPressed()) motor->Jump();
    motor->ApplyGravity();
  } else {
    // The movement lock stops steering and jumping but must not leave the player hanging in the
    // air.
    motor->ApplyGravity();
  }
}

void PlayerMovement::JumpOffLadder() {
  if (!climbController || !motor) return;  // a misconfigured player (logged when created) has no ladder to leave
  // Automatic climbing is stopped first, before the climb it drives is ended.
  if (IAutoClimbController* autoClimb = AutoClimbController(); autoClimb && autoClimb->IsAutoClimbing())
    autoClimb->StopAutoClimb();
  // Read before the forced exit, so the push does not depend on what that leaves in the
  // controller.
  glm::vec3 dir = climbController->LadderDirection();
  climbController->ForceExitClimbing();
  motor->JumpWithCustomForce(climbJumpForce);
  // The push goes against the ladder direction: with (0, 0, 1) and a distance of 2, the target
  // lies 2 lower in z.
  glm::vec3 target = GetTransform().Position() - dir * climbPushDistance;
  // With no ladder direction there is nothing to face, so the turn is skipped and the target is
  // the present position.
  bool turn = -dir != glm::vec3(0);
  StartRoutine(PushBack(engine::Ref<PlayerMovement>(this), target, engine::LookRotation(-dir), turn));
  // Keeps ground movement from working against the push; like SetMovementLock, it overwrites an
  // earlier lock.
  fallLockEndTime = static_cast<float>(engine::GameTime().time) + fallMovementLockTime;
  OnClimbJump.Raise();
  // The forced exit happens outside the before-and-after comparison in OnUpdate, so the change is
  // reported here.
  OnClimbingStateChanged.Raise(false);
}

engine::Task<> PlayerMovement::PushBack(engine::Ref<PlayerMovement> self, glm::vec3 target, glm::quat turnTo,
                                        bool turn) {
  // Position and facing both follow an out-quadratic ease over pushDuration, in game time; the position is set
  // directly (no collision), y is left to gravity.
  engine::Transform& t = self->GetTransform();
  glm::vec3 start = t.Position();
  glm::quat startRotation = t.Rotation();
  float duration = self->pushDuration;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::GameTime().deltaTime;
    // With x as the share of time passed, the ease is x * (2 - x): a quarter of the time covers
    // 0.4375 of the way and half covers 0.75.
    float e = glm::clamp((elapsed / duration) * (2 - elapsed / duration), 0.0f, 1.0f);
    // Read afresh on each step so that the height the motor has reached is kept.
    glm::vec3 p = self->GetTransform().Position();
    self->GetTransform().SetPosition({start.x + (target.x - start.x) * e, p.y, start.z + (target.z - start.z) * e});
    if (turn) self->GetTransform().SetRotation(glm::slerp(startRotation, turnTo, e));
    co_await engine::NextFrame{};
  }
  // The last step may overshoot the duration, where the ease drops again: x = 1.2 gives 0.96.
  // Setting the target here lands the player exactly, and it is the whole push when the duration
  // is 0.
  glm::vec3 p = self->GetTransform().Position();
  self->GetTransform().SetPosition({target.x, p.y, target.z});
  if (turn) self->GetTransform().SetRotation(turnTo);
}

// This and the queries below answer false or zero when the component they ask is missing.
bool PlayerMovement::IsClimbing() const {
  return climbController && climbController->IsClimbing();
}
bool PlayerMovement::IsInLadderZone() const {
  return climbController && climbController->IsInLadderZone();
}
bool PlayerMovement::IsGrounded() const {
  return motor && motor->IsGrounded();
}
bool PlayerMovement::IsMoving() const {
  return motor && motor->IsMoving();
}
bool PlayerMovement::IsFastFalling() const {
  return motor && motor->IsFastFalling();
}
float PlayerMovement::GetCurrentSpeed() const {
  return motor ? motor->CurrentMoveSpeed() : 0;
}
glm::vec3 PlayerMovement::GetVelocity() const {
  return motor ? motor->Velocity() : glm::vec3(0);
}
bool PlayerMovement::IsAutoClimbing() const {
  IAutoClimbController* a = AutoClimbController();
  return a && a->IsAutoClimbing();
}
bool PlayerMovement::CanStartAutoClimb() const {
  IAutoClimbController* a = AutoClimbController();
  return a && a->CanStartAutoClimb();
}
// Does nothing without an auto-climb controller, as do the stop and toggle calls.
void PlayerMovement::StartAutoClimb() {
  if (IAutoClimbController* a = AutoClimbController()) a->StartAutoClimb();
}
void PlayerMovement::StopAutoClimb() {
  if (IAutoClimbController* a = AutoClimbController()) a->StopAutoClimb();
}
void PlayerMovement::ToggleAutoClimb() {
  IAutoClimbController* a = AutoClimbController();
  if (!a) return;
  if (a->IsAutoClimbing()) {
    a->StopAutoClimb();
  } else {
    a->StartAutoClimb();
  }
}

}  // namespace game
