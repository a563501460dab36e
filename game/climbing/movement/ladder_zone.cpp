#include "game/climbing/movement/ladder_zone.h"

#include "engine/math/math.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::LadderZone, "Torvane.Environment.LadderZone", engine::Behaviour);

void LadderZone::Describe(engine::Fields<LadderZone>& fields) {
  fields.Add("ladderTopMarker", &LadderZone::ladderTopMarker).Add("lengthBias", &LadderZone::lengthBias);
}

bool LadderZone::IsAtTopOfLadder(const engine::Transform& character) const {
  if (!ladderTopMarker) return false;
  return character.Position().y - ladderTopMarker->Position().y > kTopMargin;
}

glm::vec3 LadderZone::FacingDirection(const glm::vec3& characterPosition) const {
  const engine::Transform& zone = GetTransform();
  glm::vec3 d = engine::Normalized(zone.Position() - characterPosition);
  glm::vec3 l = zone.InverseTransformDirection(d);
  glm::vec3 axis;
  if (std::abs(l.z) >= std::abs(l.x) * lengthBias) {
    axis = l.z >= 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
  } else {
    axis = l.x >= 0 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
  }
  return zone.TransformDirection(axis);
}

void LadderZone::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& o = other.Owner();
  if (!ladderTopMarker || o.GetTransform().Position().y >= ladderTopMarker->Position().y) return;
  ClimbController* climb = o.GetComponent<ClimbController>();
  if (!climb) return;
  climb->SetInLadderZone(true, FacingDirection(o.GetTransform().Position()));
}

void LadderZone::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& o = other.Owner();
  ClimbController* climb = o.GetComponent<ClimbController>();
  if (!climb) return;
  bool atTop = IsAtTopOfLadder(o.GetTransform());
  glm::vec3 marker = ladderTopMarker ? ladderTopMarker->Position() : glm::vec3(0);
  auto* controller = o.GetComponent<engine::CharacterController>();
  glm::vec3 top = marker + glm::vec3(0, controller ? controller->Height() * 0.5f : 0, 0);
  if (climb->IsClimbing() && atTop) StartRoutine(PlayerTopOut(engine::Ref<engine::SceneObject>(o), top));
  climb->SetInLadderZone(false, glm::vec3(0));
}

namespace {
void Place(engine::SceneObject& o, engine::CharacterController& controller, glm::vec3 at) {
  controller.SetEnabled(false);
  o.GetTransform().SetPosition(at);
  controller.SetEnabled(true);
}
}  // namespace

engine::Task<> LadderZone::PlayerTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top) {
  auto* controller = character->GetComponent<engine::CharacterController>();
  if (!controller) co_return;
  engine::Ref<CharacterMotor> motor(character->GetComponent<CharacterMotor>());
  engine::Ref<ClimbController> climb(character->GetComponent<ClimbController>());
  engine::Ref<engine::CharacterController> body(controller);
  glm::vec3 start = character->GetTransform().Position();
  float elapsed = 0;
  climb->SetEnabled(false);
  if (motor) motor->SetYVelocity(0);
  while (elapsed < kTopOutDuration) {
    elapsed += engine::GameTime().deltaTime;
    float t = glm::clamp(elapsed / kTopOutDuration, 0.0f, 1.0f);
    body->Move(start + (top - start) * t - character->GetTransform().Position());
    if (motor) motor->SetYVelocity(0);
    co_await engine::NextFrame{};
  }
  Place(*character, *body, top);
  if (motor) motor->SetYVelocity(0);
  climb->SetEnabled(true);
  climb->ForceExitClimbing();
}

}  // namespace game
