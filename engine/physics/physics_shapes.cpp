// Narrow-phase helpers shared by the queries, the contact pass, the controller and rigid bodies.

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/physics_body.h"

namespace engine::physics_detail {

namespace {
// Bullet rounds a box's edges by its margin but keeps its faces where they are. A small margin keeps corners
// nearly sharp; it must stay below half the thinnest side.
constexpr float kBoxMargin = 0.01f;
// Far-apart shapes report this distance when GJK finds no answer.
constexpr float kNoDistance = 1e30f;

btTransform ToBt(const ShapePose& pose) {
  return btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                     btVector3(pose.position.x, pose.position.y, pose.position.z));
}
glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
}  // namespace

std::unique_ptr<btConvexShape> MakeBox(const glm::vec3& halfExtents) {
  const glm::vec3 h = glm::max(halfExtents, glm::vec3(1e-4f));
  const float margin = std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z}));
  auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
  // btBoxShape keeps its faces at the half extents: setting the margin moves the inner box, not the outer faces.
  box->setMargin(margin);
  return box;
}

std::unique_ptr<btConvexShape> MakeSphere(float radius) {
  return std::make_unique<btSphereShape>(std::max(0.f, radius));
}

std::unique_ptr<btConvexShape> MakeCapsule(float radius, float height) {
  radius = std::max(0.f, radius);
  return std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2 * radius));
}

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return MakeBox(shape.halfExtents * scale);
    case ColliderShape::Kind::Sphere:
      return MakeSphere(shape.radius * std::max({scale.x, scale.y, scale.z}));
    case ColliderShape::Kind::Capsule:
      return MakeCapsule(shape.radius * std::max(scale.x, scale.z), shape.height * scale.y);
  }
  return MakeSphere(shape.radius);
}

float Distance(const ShapePose& a, const ShapePose& b, glm::vec3* normal) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(a.shape, b.shape, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ToBt(a);
  input.m_transformB = ToBt(b);
  btPointCollector output;
  detector.getClosestPoints(input, output, nullptr);
  if (normal && output.m_hasResult) *normal = ToGlm(output.m_normalOnBInWorld);
  return output.m_hasResult ? output.m_distance : kNoDistance;
}

CastResult Cast(const ShapePose& caster, const glm::vec3& delta, const ShapePose& target) {
  CastResult out;
  if (delta == glm::vec3(0)) return out;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btContinuousConvexCollision cast(caster.shape, target.shape, &simplex, &penetration);
  btConvexCast::CastResult result;
  result.m_allowedPenetration = 0;
  const btTransform from = ToBt(caster);
  btTransform to = from;
  to.setOrigin(from.getOrigin() + btVector3(delta.x, delta.y, delta.z));
  const btTransform at = ToBt(target);
  if (!cast.calcTimeOfImpact(from, to, at, at, result)) return out;
  if (result.m_normal.length2() < 1e-8f) return out;
  out.hit = true;
  out.fraction = std::clamp(float(result.m_fraction), 0.f, 1.f);
  out.normal = glm::normalize(ToGlm(result.m_normal));
  // Bullet's normal sign depends on which shape the closest points were measured on; face the caster.
  if (glm::dot(out.normal, delta) > 0) out.normal = -out.normal;
  out.point = ToGlm(result.m_hitPoint);
  return out;
}

}  // namespace engine::physics_detail
