/*
 * Opens and closes climbs at a ladder's trigger volume. Entry passes the climb controller a
 * direction snapped to one of the zone's local axes, and exit above the marker starts a coroutine
 * that carries the character over the top. Lift does the rise that players and computer climbers
 * share and leaves the climb controller disabled; Release must follow to enable it and end the
 * climb. Computer climbers walk onward between those two steps and then change state. The
 * coroutines test their references after each wait, since the character can be destroyed
 * meanwhile.
 */
#include "game/climbing/movement/ladder_zone.h"

#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/nav_mesh.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_state_machine.h"

namespace game {

VANTER_TYPE(game::LadderZone, "Torvane.Environment.LadderZone", engine::Behaviour);

void LadderZone::Describe(engine::Fields<LadderZone>& fields) {
  fields.Add("ladderTopMarker", &LadderZone::ladderTopMarker).Add("lengthBias", &LadderZone::lengthBias);
}

bool LadderZone::IsAtTopOfLadder(const engine::Transform& character) const {
  if (!ladderTopMarker) return false;
  // With the marker at 10, a character at 10.2 is not yet at the top and one at 10.4 is.
  return character.Position().y - ladderTopMarker->Position().y > kTopMargin;
}

glm::vec3 LadderZone::FacingDirection(const glm::vec3& characterPosition) const {
  const engine::Transform& zone = GetTransform();
  glm::vec3 d = engine::Normalized(zone.Position() - characterPosition);
  glm::vec3 l = zone.InverseTransformDirection(d);
  glm::vec3 axis;
  // The z axis wins only when its share is at least lengthBias times that of x. With a bias of 2,
  // a local direction of (0.3, 0, 0.7) gives z because 0.7 >= 0.6, and (0.5, 0, 0.4) gives x
  // because 0.4 < 1.
  if (std::abs(l.z) >= std::abs(l.x) * lengthBias) {
    axis = l.z >= 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
  } else {
    axis = l.x >= 0 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
  }
  return zone.TransformDirection(axis);
}

void LadderZone::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& o = other.Owner();
  if (!ladderTopMarker) {
    if (!warnedNoMarker)
      engine::Log::Warning("LadderZone on \"{}\" has no ladder top marker; nobody can climb it", Owner().Name());
    warnedNoMarker = true;
    return;
  }
  // A character standing at the marker's height or above is not put in the ladder zone.
  if (o.GetTransform().Position().y >= ladderTopMarker->Position().y) return;
  ClimbController* climb = o.GetComponent<ClimbController>();
  if (!climb) return;
  // Comes before the state change below, so a computer climber enters Climb with its zone and
  // direction already set.
  climb->SetInLadderZone(true, FacingDirection(o.GetTransform().Position()));
  // A computer climber starts from the ground only: one that walks back toward the ladder while it falls from a
  // jump-off would otherwise grab it again in mid-air, again and again, and never come down.
  auto* body = o.GetComponent<engine::CharacterController>();
  if (NPCStateMachine* npc = o.GetComponent<NPCStateMachine>();
      npc && body && body->IsGrounded() && npc->CanStartClimbing())
    npc->ChangeState(NPCStateType::Climb);
}

void LadderZone::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& o = other.Owner();
  ClimbController* climb = o.GetComponent<ClimbController>();
  if (!climb) return;
  bool atTop = IsAtTopOfLadder(o.GetTransform());
  // The zero is only a filler: both top-outs below require the marker.
  glm::vec3 marker = ladderTopMarker ? ladderTopMarker->Position() : glm::vec3(0);
  // Without a controller the lift is 0. A capsule 2 high centred at 1 also gives 0, and one
  // centred on the origin gives 1.
  auto* controller = o.GetComponent<engine::CharacterController>();
  // The transform's point lands on the marker: lifted by half the capsule less the capsule's own offset, so a
  // character whose origin is at its feet stands on the marker instead of dropping onto it.
  glm::vec3 top = marker + glm::vec3(0, controller ? controller->Height() * 0.5f - controller->Center().y : 0, 0);
  NPCStateMachine* npc = o.GetComponent<NPCStateMachine>();
  if (!npc) {
    // A player must still be climbing to be carried over, whereas a computer climber needs only to
    // be above the top.
    if (climb->IsClimbing() && atTop && ladderTopMarker)
      StartRoutine(PlayerTopOut(engine::Ref<engine::SceneObject>(o), top));
  } else if (atTop && ladderTopMarker) {
    StartRoutine(NPCTopOut(engine::Ref<engine::SceneObject>(o), top));
  } else if (npc->ShowDebug()) {
    engine::Log::Info("[NPC] {} left the ladder zone midway", o.Name());
  }
  // Every exit of a climber clears the zone, with or without a top-out.
  climb->SetInLadderZone(false, glm::vec3(0));
}

namespace {
// Sets an exact position directly on the transform, with the controller off while it is written.
void Place(engine::SceneObject& o, engine::CharacterController& controller, glm::vec3 at) {
  controller.SetEnabled(false);
  o.GetTransform().SetPosition(at);
  controller.SetEnabled(true);
}
}  // namespace

engine::Task<bool> LadderZone::Lift(engine::Ref<engine::SceneObject> character, glm::vec3 top) {
  engine::Ref<engine::CharacterController> body(character->GetComponent<engine::CharacterController>());
  engine::Ref<CharacterMotor> motor(character->GetComponent<CharacterMotor>());
  engine::Ref<ClimbController> climb(character->GetComponent<ClimbController>());
  // Returns before the climb controller is disabled, so there is nothing to undo.
  if (!body) co_return false;
  glm::vec3 start = character->GetTransform().Position();
  float elapsed = 0;
  // Stays disabled after a successful return, until the caller runs Release.
  if (climb) climb->SetEnabled(false);
  if (motor) motor->SetYVelocity(0);
  while (elapsed < kTopOutDuration) {
    elapsed += engine::GameTime().deltaTime;
    float t = glm::clamp(elapsed / kTopOutDuration, 0.0f, 1.0f);
    // Move takes a displacement, so the step is the wanted point less the present position. Any
    // drift from the last frame is corrected with it: halfway through a rise of 1.2, the character
    // is steered to start + 0.6.
    body->Move(start + (top - start) * t - character->GetTransform().Position());
    // Zeroed on each step so that no fall speed builds up during the lift.
    if (motor) motor->SetYVelocity(0);
    co_await engine::NextFrame{};
    if (!character || !body) co_return false;
  }
  // The moves may have been stopped short by a collision, so the end point is set outright.
  Place(*character, *body, top);
  if (motor) motor->SetYVelocity(0);
  co_return true;
}

namespace {
void Release(engine::SceneObject& character) {
  if (auto* motor = character.GetComponent<CharacterMotor>()) motor->SetYVelocity(0);
  if (auto* climb = character.GetComponent<ClimbController>()) {
    climb->SetEnabled(true);
    climb->ForceExitClimbing();
  }
}
}  // namespace

engine::Task<> LadderZone::PlayerTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top) {
  if (!co_await Lift(character, top)) co_return;
  Release(*character);
}

engine::Task<> LadderZone::NPCTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top) {
  // On false the character or its controller is gone, so neither may be touched.
  if (!co_await Lift(character, top)) co_return;
  engine::Ref<engine::CharacterController> body(character->GetComponent<engine::CharacterController>());
  // Onward past the ladder's top onto walkable floor: ahead, then to either side, then back.
  const engine::Transform& t = character->GetTransform();
  glm::vec3 forward = t.Forward(), right = t.Right();
  // Remains the goal when none of the four candidates finds walkable floor.
  glm::vec3 onward = top + forward * kWalkOnDistance;
  engine::NavMesh& mesh = engine::NavMesh::Get();
  for (glm::vec3 candidate :
       {onward, top + right * kWalkOnDistance, top - right * kWalkOnDistance, top - forward * kWalkOnDistance})
    if (auto sampled = mesh.SamplePosition(candidate, kWalkOnSampleDistance)) {
      // The first hit wins, and it may lie up to kWalkOnSampleDistance from its candidate.
      onward = *sampled;
      break;
    }
  glm::vec3 start = character->GetTransform().Position();
  float elapsed = 0;
  while (elapsed < kWalkOnDuration) {
    elapsed += engine::GameTime().deltaTime;
    float k = glm::clamp(elapsed / kWalkOnDuration, 0.0f, 1.0f);
    body->Move(start + (onward - start) * k - character->GetTransform().Position());
    co_await engine::NextFrame{};
    if (!character || !body) co_return;
  }
  Place(*character, *body, onward);
  // Ends the climb before the new state begins.
  Release(*character);
  NPCStateMachine* npc = character->GetComponent<NPCStateMachine>();
  if (!npc) co_return;
  if (npc->ShowDebug()) engine::Log::Info("[NPC] {} finished the top-out", character->Name());
  // One that always climbs goes back to wandering; the others celebrate.
  npc->ChangeState(npc->AlwaysClimb() ? NPCStateType::Wander : NPCStateType::Celebrate);
}

}  // namespace game
