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

namespace {
/// A sphere or capsule as a segment with a radius, in world axes of the rebased frame; false for other shapes.
bool AsSweptSphere(const ShapePose& pose, glm::vec3& from, glm::vec3& to, float& radius) {
  switch (pose.shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      from = to = pose.position;
      radius = static_cast<const btSphereShape*>(pose.shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(pose.shape);
      const glm::vec3 axis = pose.rotation * glm::vec3(0, capsule->getHalfHeight(), 0);
      from = pose.position - axis;
      to = pose.position + axis;
      radius = capsule->getRadius();
      return true;
    }
    default:
      return false;
  }
}

/// Distance from a segment to a box (zero inside), by golden-section search: the distance to a convex set is
/// convex along a line.
float SegmentToBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& halfExtents) {
  auto at = [&](float t) {
    return glm::length(glm::max(glm::abs(from + (to - from) * t) - halfExtents, glm::vec3(0)));
  };
  constexpr float kGolden = 0.618034f;
  constexpr int kSteps = 40;
  float lo = 0, hi = 1;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  for (int i = 0; i < kSteps && f1 + f2 > 0; ++i) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kGolden * (hi - lo), f1 = at(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kGolden * (hi - lo), f2 = at(x2);
    }
  }
  return std::min({f1, f2, at(0), at(1)});
}
}  // namespace

bool Touch(const ShapePose& a, const ShapePose& b) {
  const ShapePose* box = &a;
  const ShapePose* round = &b;
  if (round->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) std::swap(box, round);
  glm::vec3 from, to;
  float radius = 0;
  if (box->shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !AsSweptSphere(*round, from, to, radius))
    return Distance(a, b) <= 0;
  const btVector3 h = static_cast<const btBoxShape*>(box->shape)->getHalfExtentsWithMargin();
  const glm::quat toBox = glm::conjugate(box->rotation);
  return SegmentToBox(toBox * (from - box->position), toBox * (to - box->position), {h.x(), h.y(), h.z()}) <= radius;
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
