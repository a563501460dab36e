// Scene queries: casts and overlaps. Each gathers candidates from the broadphase over the swept bounds, drops the
// filtered and the start-inside ones, and runs the narrow phase in a frame centred on the query's origin.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
constexpr float kMinDirectionLength = 1e-8f;
// A cast that starts this deep inside a collider ignores it; one merely touching a surface still hits it.
constexpr float kStartInsideDepth = 1e-5f;

glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// Bounds of `shape` at `rotation`, centred on the origin.
void LocalBounds(const btConvexShape& shape, const glm::quat& rotation, glm::vec3& min, glm::vec3& max) {
  btVector3 lo, hi;
  shape.getAabb(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w)), lo, hi);
  min = ToGlm(lo);
  max = ToGlm(hi);
}
}  // namespace

bool PhysicsWorld::Passes(const PhysicsBody& body, const QueryFilter& filter) const {
  if (body.collider == filter.ignore || !(LayerBit(body.layer) & filter.mask)) return false;
  return !body.trigger || filter.triggers == QueryTriggers::Collide;
}

std::optional<RaycastHit> PhysicsWorld::Cast(const void* shapePtr, const glm::vec3& origin, const glm::quat& rotation,
                                             const glm::vec3& direction, float maxDistance, const QueryFilter& filter,
                                             bool isRay) const {
  const float length = glm::length(direction);
  if (!(length > kMinDirectionLength) || !(maxDistance > 0)) return std::nullopt;
  const glm::vec3 dir = direction / length;
  const glm::vec3 delta = dir * maxDistance;
  const auto* shape = static_cast<const btConvexShape*>(shapePtr);
  glm::vec3 min, max;
  LocalBounds(*shape, rotation, min, max);
  std::vector<const PhysicsBody*>& near = queryScratch;  // no query runs game code, so one buffer serves all
  near.clear();
  Query(origin + glm::min(min, min + delta), origin + glm::max(max, max + delta), near);

  const ShapePose caster{shape, glm::vec3(0), rotation};
  std::optional<RaycastHit> best;
  float bestFraction = 2;
  for (const PhysicsBody* body : near) {
    if (!Passes(*body, filter)) continue;
    const ShapePose target = physics_detail::PoseOf(*body, origin);
    if (physics_detail::Distance(caster, target) < -kStartInsideDepth) continue;  // starts inside: not a hit
    const auto cast = physics_detail::Cast(caster, delta, target);
    if (!cast.hit || cast.fraction >= bestFraction) continue;
    bestFraction = cast.fraction;
    RaycastHit hit;
    hit.point = origin + cast.point;
    hit.normal = cast.normal;
    // A ray's contact lies on the ray: its projection is exact, where the cast's fraction stops a hair short.
    hit.distance = isRay ? std::clamp(glm::dot(cast.point, dir), 0.f, maxDistance) : cast.fraction * maxDistance;
    hit.collider = body->collider;
    best = hit;
  }
  return best;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                const QueryFilter& filter) const {
  btSphereShape point(0);
  return Cast(&point, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, filter, true);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, const QueryFilter& filter) const {
  btSphereShape sphere(std::max(0.f, radius));  // on the stack: a query every frame allocates nothing
  return Cast(&sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, filter, false);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::vec3& direction, const glm::quat& orientation,
                                                float maxDistance, const QueryFilter& filter) const {
  auto shape = physics_detail::MakeBox(halfExtents);
  return Cast(shape.get(), center, orientation, direction, maxDistance, filter, false);
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    const QueryFilter& filter) const {
  const glm::vec3 axis = point2 - point1;
  const float length = glm::length(axis);
  // Bullet's capsule stands along y; turn y onto the axis.
  glm::quat rotation(1, 0, 0, 0);
  if (length > kMinDirectionLength) rotation = glm::rotation(glm::vec3(0, 1, 0), axis / length);
  auto shape = physics_detail::MakeCapsule(radius, length + 2 * radius);
  return Cast(shape.get(), 0.5f * (point1 + point2), rotation, direction, maxDistance, filter, false);
}

void PhysicsWorld::Overlap(const void* shapePtr, const glm::vec3& center, const glm::quat& rotation,
                           const QueryFilter& filter, std::vector<Collider*>& out) const {
  const auto* shape = static_cast<const btConvexShape*>(shapePtr);
  glm::vec3 min, max;
  LocalBounds(*shape, rotation, min, max);
  std::vector<const PhysicsBody*>& near = queryScratch;
  near.clear();
  Query(center + min, center + max, near);
  const ShapePose probe{shape, glm::vec3(0), rotation};
  std::erase_if(near, [&](const PhysicsBody* body) {
    return !Passes(*body, filter) || physics_detail::Distance(probe, physics_detail::PoseOf(*body, center)) > 0;
  });
  // Registration order, not tree order, so the same scene gives the same list.
  std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return a->order < b->order; });
  out.clear();
  for (const PhysicsBody* body : near) out.push_back(body->collider);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   const QueryFilter& filter) const {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, filter);
  return out;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 const QueryFilter& filter) const {
  btSphereShape sphere(std::max(0.f, radius));
  Overlap(&sphere, center, glm::quat(1, 0, 0, 0), filter, out);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, const QueryFilter& filter) const {
  auto shape = physics_detail::MakeBox(halfExtents);
  std::vector<Collider*> out;
  Overlap(shape.get(), center, orientation, filter, out);
  return out;
}

}  // namespace engine
