/*
 * Integrates thrown bodies once per physics step and moves their objects. Between steps, force
 * calls either change velocity at once or collect in pendingAcceleration, which the next Step
 * consumes. Step then applies gravity, drag and freeze flags, sweeps one collider against still
 * geometry and writes the result to the Transform. Enabling registers a body with the PhysicsWorld
 * and disabling or destroying it takes it out. The 2D body shares none of this: its forces change
 * a stored velocity and its position is the transform's x and y.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/content/field_codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Rigidbody, "Engine.Rigidbody", engine::Component);
VANTER_TYPE(engine::Rigidbody2D, "Engine.Rigidbody2D", engine::Component);

namespace {
constexpr int kMaxContactIterations = 3;
constexpr float kRestGap = 1e-3f;  // a stopped body keeps this far from the surface
}  // namespace

void Rigidbody::Describe(Fields<Rigidbody>& fields) {
  fields.Add("mass", &Rigidbody::mass)
      .Add("drag", &Rigidbody::drag)
      .Add("angularDrag", &Rigidbody::angularDrag)
      .Add("useGravity", &Rigidbody::useGravity)
      .Add("isKinematic", &Rigidbody::isKinematic)
      .Add("constraints", &Rigidbody::constraints);
}

Rigidbody::~Rigidbody() {
  // The flag is already false after OnDisable, so a body disabled first does not touch the world
  // here.
  if (PhysicsWorld* world = registered ? PhysicsWorld::Find() : nullptr) world->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().AddRigidbody(*this);
  registered = true;
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(*this);
  registered = false;
}

// Clearing pendingAcceleration too keeps forces gathered before the switch from firing when the
// body becomes dynamic again. Switching back does not restore the old velocity.
void Rigidbody::SetKinematic(bool value) {
  isKinematic = value;
  if (value) velocity = angularVelocity = pendingAcceleration = glm::vec3(0);
}

// Force and Acceleration wait for the next Step, which multiplies their sum by dt; Impulse and
// VelocityChange act on velocity immediately. Mass 2 with force 10 adds 5 to the pending
// acceleration, or 5 to the velocity as an impulse.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration += force / mass;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration += force;
      break;
    case ForceMode::Impulse:
      velocity += force / mass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Falloff uses the distance to the real position, while the direction comes from the lowered
  // centre, so the lift changes where the push points and not how strong it is. At distance 2 with
  // radius 5 the falloff is 1 - 2/5 = 0.6.
  const glm::vec3 at = GetTransform().Position();
  const glm::vec3 centre = position - glm::vec3(0, upwardsModifier, 0);
  const float distance = glm::length(at - position);
  if (radius > 0 && distance >= radius) return;
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  glm::vec3 away = at - centre;
  // A body exactly at the centre has no direction to normalise, so it is pushed straight up.
  away = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0, 1, 0);
  AddForce(away * force * falloff, mode);
}

void Rigidbody::Step(float dt, PhysicsWorld& world) {
  if (isKinematic || dt <= 0) return;
  velocity += pendingAcceleration * dt;
  // Forces count for one step only; a lasting push must be added again before each step.
  pendingAcceleration = glm::vec3(0);
  if (useGravity) velocity += world.Gravity() * dt;
  // Dividing, rather than subtracting a share, means that even a huge drag cannot reverse the
  // motion. Drag 1 at dt 0.02 divides by 1.02.
  velocity /= 1 + std::max(0.f, drag) * dt;
  angularVelocity /= 1 + std::max(0.f, angularDrag) * dt;
  // Shifting the X flag by the axis gives the Y and Z flags: 1, 2, 4 for position and 8, 16, 32
  // for rotation. This runs after gravity and drag so that nothing adds to a frozen axis before
  // the move.
  for (int axis = 0; axis < 3; ++axis) {
    if (constraints & (kFreezePositionX << axis)) velocity[axis] = 0;
    if (constraints & (kFreezeRotationX << axis)) angularVelocity[axis] = 0;
  }

  Transform& transform = GetTransform();
  glm::vec3 delta = velocity * dt;
  // Sweep the body's first solid collider so it stops on what it meets.
  Collider* solid = nullptr;
  // Without a match the body moves by the whole delta and nothing stops it. The body check matters
  // because the sweep dereferences it.
  for (Collider* collider : Owner().GetComponents<Collider>())
    if (collider->IsEnabled() && !collider->IsTrigger() && collider->body) {
      solid = collider;
      break;
    }
  if (solid && delta != glm::vec3(0)) {
    // Must come before the body's position and bounds are read below.
    world.SyncCollider(*solid);
    const PhysicsBody& self = *solid->body;
    const glm::vec3 origin = self.position;
    glm::vec3 moved(0);
    std::vector<const PhysicsBody*> near;
    const glm::vec3 reach(glm::length(delta) + kRestGap);
    // The box grows by the full travel length in every direction, so it also covers slides along a
    // surface: removing a normal part only shortens delta.
    world.Gather(self.boundsMin - reach, self.boundsMax + reach, world.CollisionMask(self.layer), solid, near);
    // Only still geometry stops a body: the pieces of a ragdoll start overlapping one another and the character
    // they came from, and would lock together otherwise.
    std::erase_if(near, [&](const PhysicsBody* b) { return b->mobile; });
    // Each pass travels to the nearest hit and turns what is left of delta along that surface.
    // Travel left after the last pass is dropped.
    for (int i = 0; i < kMaxContactIterations && delta != glm::vec3(0); ++i) {
      // The caster's position is its offset from origin, and the other poses are taken relative to
      // origin too.
      const ShapePose caster{self.shape.get(), moved, self.rotation};
      physics_detail::CastResult best;
      for (const PhysicsBody* b : near) {
        auto cast = physics_detail::Cast(caster, delta, physics_detail::PoseOf(*b, origin));
        if (cast.hit && cast.fraction < best.fraction) best = cast;
      }
      if (!best.hit) {
        moved += delta;
        break;
      }
      const float length = glm::length(delta);
      // Stops kRestGap short, measured along the path. With length 0.5 and a hit at 0.4, the body
      // advances 0.4 - 0.001/0.5 = 0.398 of delta, or 0.199. The max keeps a body already touching
      // from being moved backwards.
      moved += delta * std::max(0.f, best.fraction - kRestGap / length);
      delta *= 1 - best.fraction;
      delta -= best.normal * glm::dot(delta, best.normal);
      // Only speed into the surface is removed. On a floor with normal (0,1,0), velocity (3,-4,0)
      // becomes (3,0,0), while speed away from it would stay.
      velocity -= best.normal * std::min(0.f, glm::dot(velocity, best.normal));
    }
    delta = moved;
  }
  transform.SetPosition(transform.Position() + delta);
  // Rotation is applied without a sweep. The zero check avoids normalising a zero vector, and
  // multiplying on the left turns about world axes.
  const float angle = glm::length(angularVelocity) * dt;
  if (angle > 0) transform.SetRotation(glm::angleAxis(angle, glm::normalize(angularVelocity)) * transform.Rotation());
}

void Rigidbody2D::Describe(Fields<Rigidbody2D>& fields) {
  fields.Add("mass", &Rigidbody2D::mass);
}

glm::vec2 Rigidbody2D::Position() const {
  return glm::vec2(GetTransform().Position());
}

void Rigidbody2D::SetPosition(const glm::vec2& value) {
  // Keeps the object's z, which a 2D position does not carry.
  GetTransform().SetPosition({value.x, value.y, GetTransform().Position().z});
}

// With no step to consume them, continuous forces are multiplied by the fixed step right here.
// Mass 2, force 10 and a step of 0.02 add 0.1 to the velocity.
void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode mode) {
  const float m = std::max(mass, 1e-4f);
  const float dt = GameTime().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      velocity += force / m * dt;
      break;
    case ForceMode::Acceleration:
      velocity += force * dt;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

}  // namespace engine
