/*
 * Drives a climber by letting the current state decide and then carrying the decision out in the
 * same frame: OnUpdate advances the state timer, updates the state, walks toward the target if the
 * state is Wander, and applies gravity last. States and outside callers steer through ChangeState
 * and MoveToPosition, which change the shared state type, timer and target that the walk and the
 * states read. OnAwake must have built the states and set a configuration before OnStart enters
 * Idle. A jump-off runs beside this loop as a routine that moves the transform over several
 * frames.
 */
#include "game/climbing/npc/npc_state_machine.h"

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_states.h"

namespace game {

VANTER_TYPE(game::NPCStateMachine, "Torvane.NPC.NPCStateMachine", engine::Behaviour);

void NPCStateMachine::Describe(engine::Fields<NPCStateMachine>& fields) {
  fields.Add("npcConfig", &NPCStateMachine::npcConfig)
      .Add("towerEntrancePoint", &NPCStateMachine::towerEntrancePoint)
      .Add("movementOrigin", &NPCStateMachine::movementOrigin)
      .Add("climbJumpForce", &NPCStateMachine::climbJumpForce)
      .Add("climbPushDistance", &NPCStateMachine::climbPushDistance)
      .Add("pushDuration", &NPCStateMachine::pushDuration)
      .Add("fallMovementLockTime", &NPCStateMachine::fallMovementLockTime)
      .Add("showDebug", &NPCStateMachine::showDebug);
}

float NPCStateMachine::Now() {
  return static_cast<float>(engine::GameTime().time);
}

void NPCStateMachine::OnAwake() {
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  climbController = engine::Ref<game::ClimbController>(GetComponent<game::ClimbController>());
  characterController = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
  const std::string& name = Owner().Name();
  // A missing component is only logged, so later code tests these references before use and the
  // climber goes on without that ability.
  if (!motor) engine::Log::Error("NPCStateMachine on \"{}\" needs a CharacterMotor", name);
  if (!climbController) engine::Log::Error("NPCStateMachine on \"{}\" needs a ClimbController", name);
  states[static_cast<size_t>(NPCStateType::Idle)] = std::make_unique<NPCIdleState>(*this);
  states[static_cast<size_t>(NPCStateType::Wander)] = std::make_unique<NPCWanderState>(*this);
  states[static_cast<size_t>(NPCStateType::Climb)] = std::make_unique<NPCClimbState>(*this);
  states[static_cast<size_t>(NPCStateType::Talk)] = std::make_unique<NPCTalkState>(*this);
  states[static_cast<size_t>(NPCStateType::Celebrate)] = std::make_unique<NPCCelebrateState>(*this);
  states[static_cast<size_t>(NPCStateType::Descend)] = std::make_unique<NPCDescendState>(*this);
  // Set before TalkCooldown is read below, so the cooldown comes from the configuration that will
  // be in use.
  if (!npcConfig) {
    auto config = std::make_shared<NPCConfig>();
    config->SetName("DefaultNPCConfig_" + name);
    SetNPCConfig(std::move(config));
  }
  // Back-dated by one cooldown so that a talk is possible at once: with a cooldown of 5 at time 0,
  // 0 - (-5) >= 5 holds.
  lastTalkTime = -TalkCooldown();
  glm::vec3 p = GetTransform().Position();
  // A home point within 1e-5 units of the world origin counts as unset. The position is taken
  // here, before OnStart snaps the climber to the ground, so the home height is the height it was
  // created at.
  if (glm::dot(movementOrigin, movementOrigin) < 1e-10f) movementOrigin = p;
}

void NPCStateMachine::OnStart() {
  SnapToGround();
  ChangeState(NPCStateType::Idle);
}

void NPCStateMachine::SnapToGround() {
  auto* physics = engine::PhysicsWorld::Find();
  if (!physics) return;
  glm::vec3 p = GetTransform().Position();
  engine::QueryFilter filter;
  if (CharacterMotor* m = motor.Get()) filter.mask = m->groundLayerMask;
  // The ray starts 0.1 above the origin so that a climber standing exactly on the ground still
  // hits it. It therefore reaches 9.9 units below the origin.
  auto hit = physics->Raycast(p + glm::vec3(0, kGroundSnapRise, 0), {0, -1, 0}, kGroundSnapDistance, filter);
  if (!hit) {
    if (showDebug)
      engine::Log::Warning("[NPC] {}: no ground within {} units below", Owner().Name(), kGroundSnapDistance);
    // The climber stays where it is, and gravity in OnUpdate takes over.
    return;
  }
  // The capsule's centre goes half its height above the ground; the object's origin sits `center` below that.
  float lift = 1;
  // A capsule of height 2 centred on the origin is lifted by 1; with its centre at y = 1 the
  // origin is at the feet and the lift is 0. Without a controller the lift stays 1.
  if (engine::CharacterController* c = characterController.Get()) lift = c->Height() * 0.5f - c->Center().y;
  Teleport(hit->point + glm::vec3(0, lift, 0));
}

void NPCStateMachine::Teleport(glm::vec3 position) {
  GetTransform().SetPosition(position);
}

void NPCStateMachine::PlaceAtHome() {
  if (pushRoutine.IsRunning()) StopRoutine(pushRoutine);
  // Only x and z are taken from the random point, because its y is the climber's present height,
  // which may be far up the tower or below the ground.
  glm::vec3 p = GetRandomPositionInBounds();
  Teleport({p.x, movementOrigin.y, p.z});
}

void NPCStateMachine::ChangeState(NPCStateType newState) {
  // Re-entering the current state does nothing, so its timer keeps running. The test for
  // currentState lets the first change to Idle through, although currentStateType already starts
  // as Idle.
  if (currentState && newState == currentStateType) return;
  // Exit runs while the type and timer still describe the old state. Both are replaced before
  // Enter, so an Enter that reads them sees the new state with its timer at zero.
  if (currentState) currentState->Exit();
  // A climber that leaves the climb in mid-push must not keep the flag, since a push stopped by
  // PlaceAtHome never reaches the line that clears it.
  if (newState != NPCStateType::Climb) isJumpingOff = false;
  NPCStateType previous = currentStateType;
  currentStateType = newState;
  currentState = states[static_cast<size_t>(newState)].get();
  stateTimer = 0;
  if (showDebug)
    engine::Log::Info("[NPC] {}: {} -> {}", Owner().Name(), NPCStateName(previous), NPCStateName(newState));
  currentState->Enter();
}

bool NPCStateMachine::CanStartClimbing() {
  bool always = AlwaysClimb();
  // With alwaysClimb no number is drawn; otherwise each call draws anew, even when the climber is
  // not free. The chance is thus per call, not per visit to the ladder: at 0.3, three calls
  // succeed at least once with 1 - 0.7 * 0.7 * 0.7, about 66 %.
  bool willing = always || engine::Random::Shared().Value() < ClimbProbability();
  game::ClimbController* climb = climbController.Get();
  return climb && IsFreeState(currentStateType) && willing && climb->CanStartClimbing();
}

bool NPCStateMachine::CanInteract() const {
  return IsFreeState(currentStateType) && Now() - lastTalkTime >= TalkCooldown();
}

void NPCStateMachine::StartTalking() {
  if (!CanInteract()) return;
  // The cooldown counts from the start of the talk, not its end. Entering Talk through ChangeState
  // directly leaves it untouched.
  lastTalkTime = Now();
  ChangeState(NPCStateType::Talk);
}

void NPCStateMachine::MoveToPosition(glm::vec3 position) {
  if (!IsPositionInBounds(position)) {
    if (showDebug) engine::Log::Warning("[NPC] {}: target outside the movement boundary", Owner().Name());
    return;
  }
  // Both copies are needed: the walk steers by targetPosition, while the wander state measures its
  // arrival against wanderTarget.
  targetPosition = position;
  wanderTarget = position;
  isMovingToTarget = true;
}

void NPCStateMachine::StopMovement() {
  isMovingToTarget = false;
  // wanderTarget keeps its old value, so only isMovingToTarget tells whether a walk is under way.
  targetPosition = GetTransform().Position();
}

bool NPCStateMachine::IsPositionInBounds(glm::vec3 position) const {
  // Height is ignored, so a climber up the tower can still be in bounds. With home at x = 0, z = 0
  // and a boundary of 20, the point x = 12, z = 16 is exactly 20 away and still counts.
  glm::vec2 d(position.x - movementOrigin.x, position.z - movementOrigin.z);
  return glm::length(d) <= MovementBoundary();
}

glm::vec3 NPCStateMachine::GetRandomPositionInBounds() const {
  engine::Random& random = engine::Random::Shared();
  float y = GetTransform().Position().y;
  glm::vec2 u = random.InsideUnitCircle() * WanderRadius();
  glm::vec3 p(movementOrigin.x + u.x, y, movementOrigin.z + u.y);
  if (IsPositionInBounds(p)) return p;
  // Reached only when the wander radius exceeds the boundary. With radius 30 and boundary 20 the
  // first draw may land at 25; this one is scaled by 20 and needs no further test.
  u = random.InsideUnitCircle() * std::min(WanderRadius(), MovementBoundary());
  return {movementOrigin.x + u.x, y, movementOrigin.z + u.y};
}

void NPCStateMachine::SetNPCConfig(engine::Ref<NPCConfig> config) {
  // An owned configuration is released once another takes its place, but kept when the reference
  // points to that same object, which would otherwise be destroyed while in use.
  if (ownedConfig && config.Get() != ownedConfig.get()) ownedConfig.reset();
  npcConfig = std::move(config);
}

void NPCStateMachine::SetNPCConfig(std::shared_ptr<NPCConfig> config) {
  // The reference must be taken before the move, which leaves config empty.
  npcConfig = engine::Ref<NPCConfig>(config.get());
  ownedConfig = std::move(config);
}

void NPCStateMachine::OnUpdate() {
  float dt = engine::GameTime().deltaTime;
  stateTimer += dt;
  if (currentState) currentState->Update();
  // Placed after the state's update, so a target chosen there is walked toward in this frame and a
  // state just left no longer moves the climber.
  if (isMovingToTarget && currentStateType == NPCStateType::Wander) WalkTowardTarget(dt);
  game::ClimbController* climb = climbController.Get();
  // Gravity would pull a climber off the ladder, so it is held back both in the Climb state and
  // while the controller still reports a climb in another state.
  if (CharacterMotor* m = motor.Get(); m && currentStateType != NPCStateType::Climb && !(climb && climb->IsClimbing()))
    m->ApplyGravity();
}

void NPCStateMachine::WalkTowardTarget(float dt) {
  engine::Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  glm::vec3 toTarget = targetPosition - p;
  // The distance includes height. Clearing the flag makes the wander state pick a new target at
  // its next update.
  if (glm::length(toTarget) < kArriveDistance) {
    isMovingToTarget = false;
    return;
  }
  glm::vec3 direction = glm::length(toTarget) > 1e-5f ? toTarget / glm::length(toTarget) : glm::vec3(0);
  // Turning uses the level part only, so the climber stays upright; a target straight above or
  // below gives no heading and leaves the rotation alone.
  glm::vec3 flat(direction.x, 0, direction.z);
  if (glm::dot(flat, flat) > 0)
    t.SetRotation(engine::RotateTowards(t.Rotation(), engine::LookRotation(flat), RotationSpeed() * dt));
  engine::CharacterController* controller = characterController.Get();
  if (!controller || !controller->IsEnabled()) return;
  game::ClimbController* climb = climbController.Get();
  CharacterMotor* m = motor.Get();
  // Move takes a displacement, so the motor's vertical speed is passed along with the walk.
  // Without a motor, or during a climb, the gravity value itself serves as the downward speed.
  float vy = m && !(climb && climb->IsClimbing()) ? m->Velocity().y : engine::PhysicsWorld::Get().Gravity().y;
  float speed = MoveSpeed();
  // The direction keeps its vertical share, so the level pace drops for targets at another height:
  // 3 units across and 4 up gives 0.6 of the speed, 2.1 instead of 3.5.
  controller->Move({direction.x * speed * dt, vy * dt, direction.z * speed * dt});
}

void NPCStateMachine::JumpOffLadder() {
  game::ClimbController* climb = climbController.Get();
  CharacterMotor* m = motor.Get();
  if (!climb || !m) return;
  // Read before the climb is ended, while the controller is still on this ladder. It points toward
  // the ladder, so the push and the turn both use its opposite.
  glm::vec3 d = climb->LadderDirection();
  climb->ForceExitClimbing();
  m->JumpWithCustomForce(climbJumpForce);
  // With the ladder toward +x and a push of 2, a climber at x = 0 is sent to x = -2.
  glm::vec3 target = GetTransform().Position() - d * climbPushDistance;
  pushRoutine = StartRoutine(PushAway(engine::Ref<NPCStateMachine>(this), target));
  if (glm::dot(d, d) > 0)
    engine::tween::RotateQuaternion(GetTransform(), engine::LookRotation(-d), pushDuration)
        .SetEase(engine::Ease::OutQuad);
  isJumpingOff = true;
  fallLockEndTime = Now() + fallMovementLockTime;
  StopMovement();
}

engine::Task<> NPCStateMachine::PushAway(engine::Ref<NPCStateMachine> self, glm::vec3 target) {
  // Level in x and z on an out-quadratic ease; the height is left as it is.
  glm::vec3 start = self->GetTransform().Position();
  float elapsed = 0;
  // A duration of zero skips the loop, and with it the division, and the climber goes straight to
  // the target below.
  while (elapsed < self->pushDuration) {
    elapsed += engine::GameTime().deltaTime;
    float a = elapsed / self->pushDuration;
    // The ease starts fast and slows down: at half the time e is 0.5 * 1.5 = 0.75, so 1.5 of 2
    // units are covered.
    float e = glm::clamp(a * (2 - a), 0.0f, 1.0f);
    // The height is read anew each frame so that the jump and gravity keep shaping it during the
    // push.
    glm::vec3 p = self->GetTransform().Position();
    self->GetTransform().SetPosition({start.x + (target.x - start.x) * e, p.y, start.z + (target.z - start.z) * e});
    co_await engine::NextFrame{};
  }
  glm::vec3 p = self->GetTransform().Position();
  // The last step rarely falls exactly on the full duration, so the target is set outright.
  self->GetTransform().SetPosition({target.x, p.y, target.z});
  self->isJumpingOff = false;
}

// ---- tuning ----

namespace {
// Answers when no configuration is set.
constexpr float kMoveSpeed = 3.5f, kWanderRadius = 5, kMovementBoundary = 20, kRotationSpeed = 180, kIdleTime = 3,
                kClimbSpeed = 3, kMinClimbHeight = 20, kMaxClimbHeight = 15, kClimbProbability = 0.8f,
                kJumpOffProbability = 0.3f, kTalkCooldown = 5, kClimbTriggerDistance = 2.5f, kInteractionDistance = 3;
}  // namespace

// The tuning getters read the configuration on every call, so a replacement made by SetNPCConfig
// takes effect at once, even in the middle of a state.
float NPCStateMachine::MoveSpeed() const {
  return npcConfig ? npcConfig->moveSpeed : kMoveSpeed;
}
float NPCStateMachine::WanderRadius() const {
  return npcConfig ? npcConfig->wanderRadius : kWanderRadius;
}
float NPCStateMachine::MovementBoundary() const {
  return npcConfig ? npcConfig->movementBoundary : kMovementBoundary;
}
float NPCStateMachine::RotationSpeed() const {
  return npcConfig ? npcConfig->rotationSpeed : kRotationSpeed;
}
float NPCStateMachine::IdleTime() const {
  return npcConfig ? npcConfig->GetRandomIdleTime() : kIdleTime;
}
float NPCStateMachine::ClimbSpeed() const {
  return npcConfig ? npcConfig->climbSpeed : kClimbSpeed;
}
float NPCStateMachine::MinClimbHeight() const {
  return npcConfig ? npcConfig->minClimbHeight : kMinClimbHeight;
}
float NPCStateMachine::MaxClimbHeight() const {
  return npcConfig ? npcConfig->maxClimbHeight : kMaxClimbHeight;
}
float NPCStateMachine::ClimbProbability() const {
  return npcConfig ? npcConfig->climbProbability : kClimbProbability;
}
float NPCStateMachine::JumpOffProbability() const {
  return npcConfig ? npcConfig->jumpOffProbability : kJumpOffProbability;
}
float NPCStateMachine::TalkCooldown() const {
  return npcConfig ? npcConfig->talkCooldown : kTalkCooldown;
}
// Without a configuration the answer is false, and the climber depends on the probability draw.
bool NPCStateMachine::AlwaysClimb() const {
  return npcConfig && npcConfig->alwaysClimb;
}
float NPCStateMachine::ClimbTriggerDistance() const {
  return npcConfig ? npcConfig->climbTriggerDistance : kClimbTriggerDistance;
}
float NPCStateMachine::InteractionDistance() const {
  return npcConfig ? npcConfig->interactionDistance : kInteractionDistance;
}

// Null when the object lacks the component, so callers must test the result.
CharacterMotor* NPCStateMachine::Motor() const {
  return motor.Get();
}
// Inside this class the plain name means this accessor, which is why the type is written with its
// namespace.
game::ClimbController* NPCStateMachine::ClimbController() const {
  return climbController.Get();
}
engine::CharacterController* NPCStateMachine::Controller() const {
  return characterController.Get();
}

}  // namespace game
