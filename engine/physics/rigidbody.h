#pragma once
// A simple ballistic body: velocity, gravity, forces and freeze constraints, integrated each physics step. It moves
// its object and stops against still, non-trigger colliders (sweeping its first collider, so fast bodies do not pass
// through floors), losing the velocity into the surface. Moving things (other bodies, controllers) do not stop it,
// though they report collision begin and end. No spin from contacts, no stacking: this is for thrown
// and exploding pieces, not a dynamics solver. A kinematic body is moved only by its transform.

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,           ///< Newtons, spread over the step: dv = F / m * dt.
  Acceleration,    ///< dv = a * dt, mass ignored.
  Impulse,         ///< N*s at once: dv = I / m.
  VelocityChange,  ///< dv at once, mass ignored.
};

/// Freeze flags for Rigidbody::constraints (bit-or them).
enum RigidbodyConstraints : uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezePositionZ = 4,
  kFreezeRotationX = 8,
  kFreezeRotationY = 16,
  kFreezeRotationZ = 32,
  kFreezePosition = 7,
  kFreezeRotation = 56,
  kFreezeAll = 63,
};

class Rigidbody : public Component {
 public:
  static void Describe(Fields<Rigidbody>& fields);
  ~Rigidbody() override;

  bool IsKinematic() const { return isKinematic; }
  /// A kinematic body keeps still (or follows its transform) and drops its velocity.
  void SetKinematic(bool value);
  bool UsesGravity() const { return useGravity; }
  void SetUseGravity(bool value) { useGravity = value; }
  float Mass() const { return mass; }
  void SetMass(float value) { mass = value > 0 ? value : kMinMass; }
  int Constraints() const { return constraints; }
  void SetConstraints(int value) { constraints = value; }
  const glm::vec3& Velocity() const { return velocity; }
  void SetVelocity(const glm::vec3& value) { velocity = value; }
  /// Radians per second, world axes.
  const glm::vec3& AngularVelocity() const { return angularVelocity; }
  void SetAngularVelocity(const glm::vec3& value) { angularVelocity = value; }

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// A push away from `position`, falling linearly to zero at `radius` (nothing beyond; full force everywhere when
  /// radius <= 0). `upwardsModifier` lifts the apparent centre that far below the body, as blasts throw things up.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

 private:
  friend class PhysicsWorld;
  static constexpr float kMinMass = 1e-4f;
  void OnEnable() override;
  void OnDisable() override;
  void Step(float dt, PhysicsWorld& world);

  float mass = 1;
  float drag = 0;  ///< Per second: velocity shrinks by 1 / (1 + drag * dt) each step.
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kFreezeNone;  ///< RigidbodyConstraints bits.
  glm::vec3 velocity{0};
  glm::vec3 angularVelocity{0};
  glm::vec3 pendingAcceleration{0};  // forces of this step, turned into velocity at the next step
  bool registered = false;
};

/// A 2D body kept for authored content: a position in the xy plane and forces that change its velocity. It is
/// dormant: nothing integrates it and nothing collides with it.
class Rigidbody2D : public Component {
 public:
  static void Describe(Fields<Rigidbody2D>& fields);
  glm::vec2 Position() const;
  void SetPosition(const glm::vec2& value);
  const glm::vec2& Velocity() const { return velocity; }
  void AddForce(const glm::vec2& force, ForceMode mode = ForceMode::Force);

 private:
  float mass = 1;
  glm::vec2 velocity{0};
};

}  // namespace engine
