/*
 * Ties each collider's registration in the physics world to its enabled state and lifetime, and
 * describes the box, sphere and capsule shapes. While a collider is registered, its body pointer
 * leads to the world's data for it, which WorldBounds reads. The Shape overrides apply no scale,
 * only tidying sizes that would make a malformed shape.
 */
#include "engine/physics/collider.h"

#include "engine/content/field_codec.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Collider, "Engine.Collider", engine::Component);
VANTER_TYPE(engine::BoxCollider, "Engine.BoxCollider", engine::Collider);
VANTER_TYPE(engine::SphereCollider, "Engine.SphereCollider", engine::Collider);
VANTER_TYPE(engine::CapsuleCollider, "Engine.CapsuleCollider", engine::Collider);

Collider::~Collider() {
  // A set body means the collider is still registered, so only then is the world looked up;
  // without a world there is nothing to leave.
  if (PhysicsWorld* world = body ? PhysicsWorld::Find() : nullptr) world->Remove(*this);
}

void Collider::Describe(Fields<Collider>& fields) {
  fields.Add("center", &Collider::center).Add("isTrigger", &Collider::isTrigger).Add("material", &Collider::material);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

const std::string& Collider::Tag() const {
  return Owner().Tag();
}

Rigidbody* Collider::AttachedRigidbody() const {
  return GetComponentInParent<Rigidbody>();
}

void Collider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  if (body) {
    min = body->boundsMin;
    max = body->boundsMax;
  } else {
    // With no body there are no synced bounds: the box collapses to one point, the transformed
    // center, and has no extent.
    min = max = GetTransform().TransformPoint(center);
  }
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
  fields.Add("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center;
  // A mirrored size still gives positive extents: (-2, 1, 1) becomes (1, 0.5, 0.5).
  shape.halfExtents = 0.5f * glm::abs(size);
  return shape;
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
  fields.Add("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
  fields.Add("radius", &CapsuleCollider::radius).Add("height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  // The caps alone take up two radii, so radius 1.5 with height 2 yields 3; the height field
  // itself stays 2.
  shape.height = std::max(height, 2 * radius);
  return shape;
}

}  // namespace engine
