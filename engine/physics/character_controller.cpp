/*
 * Turns a Move call into one swept capsule move and keeps its outcome for the getters and the next
 * move. Move sizes a Bullet capsule from the scaled fields and lets a CapsuleMover gather
 * obstacles, push the capsule out of overlaps after a direct placement, and slide it. The mover
 * works relative to the capsule's start, so its result is an offset that is added to the transform
 * before the collider is synced with the world.
 */
#include "engine/physics/character_controller.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/content/field_codec.h"
#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::CharacterController, "Engine.CharacterController", engine::Collider);

void CharacterController::Describe(Fields<CharacterController>& fields) {
  fields.Add("height", &CharacterController::height)
      .Add("radius", &CharacterController::radius)
      .Add("stepOffset", &CharacterController::stepOffset)
      .Add("slopeLimit", &CharacterController::slopeLimit)
      .Add("skinWidth", &CharacterController::skinWidth);
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  // Keeps the cylinder between the caps from going negative: height 0.5 with radius 0.5 becomes 1,
  // a plain sphere.
  shape.height = std::max(height, 2 * radius);
  return shape;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  PhysicsWorld& world = PhysicsWorld::Get();
  Transform& transform = GetTransform();
  if (!IsActiveAndEnabled()) return flags;  // switched off (a scripted placement): nothing moves
  // Leaves placedAt alone, so a placement made before a zero move is still resolved by the next
  // real one.
  if (motion == glm::vec3(0)) {
    velocity = glm::vec3(0);
    return flags;  // a zero move keeps the last move's flags
  }
  // Must be read before flags is overwritten below: it tells Walk whether the previous move ended
  // on ground.
  const bool grounded = IsGrounded();
  const glm::vec3 start = transform.Position();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  const float r = radius * std::max(scale.x, scale.z);
  const float h = std::max(height * scale.y, 2 * r);
  const float skin = std::max(skinWidth, 1e-3f);

  physics_detail::CapsuleMover::Obstacles obstacles;
  obstacles.list = std::move(obstacleStorage);
  obstacles.list.clear();
  obstacles.world = &world;
  obstacles.self = this;
  obstacles.mask = world.CollisionMask(Owner().Layer());
  physics_detail::CapsuleMover mover;
  mover.obstacles = &obstacles;
  mover.origin = transform.TransformPoint(center);
  mover.backOff = 0.5f * skin;
  mover.probe = 0.75f * skin;
  mover.minWalkY = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f))) - 1e-4f;
  mover.bottom = 0.5f * h + mover.backOff;
  mover.stepOffset = std::max(0.f, stepOffset);
  mover.extent = glm::vec3(r + mover.backOff, 0.5f * h + mover.backOff, r + mover.backOff);
  // The straight path, with room for a step up and the ground probe; slides that wander further gather more.
  const glm::vec3 room = mover.extent + glm::vec3(stepOffset + 2 * skin);
  mover.Cover(glm::min(glm::vec3(0), motion) - room, glm::max(glm::vec3(0), motion) + room);
  // Bullet wants the height without the caps: h = 2 and r = 0.5 give a cylinder of 1.
  btCapsuleShape shape(r + mover.backOff, h - 2 * r);
  mover.shape = &shape;

  glm::vec3 pos(0);
  if (start != placedAt) pos = mover.Depenetrate(pos);  // placed by a script since the last move

  pos = mover.Walk(pos, motion, grounded);

  flags = mover.flags;
  groundNormal = IsGrounded() ? mover.groundNormal : glm::vec3(0);
  transform.SetPosition(start + pos);
  // Read back from the transform, so rounding there isn't taken for a script's write by the exact
  // comparison above.
  placedAt = transform.Position();
  obstacleStorage = std::move(obstacles.list);
  world.SyncCollider(*this);
  const float dt = GameTime().deltaTime;
  // Taken from the distance really covered, so blocked motion is missing from it and any push out
  // of an overlap is included.
  velocity = dt > 0 ? pos / dt : glm::vec3(0);
  return flags;
}

}  // namespace engine
