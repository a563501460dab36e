#include "engine/physics/kinematic_character_motor.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/content/field_codec.h"
#include "engine/physics/capsule_sweep.h"
#include "engine/physics/kinematic_character_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::KinematicCharacterMotor, "Engine.KinematicCharacterMotor", engine::Collider);

namespace {
constexpr float kSkin = 0.02f;         // gap kept to every surface
constexpr float kGroundProbe = 0.05f;  // reach of the ground probe below a capsule that was not on stable ground
constexpr float kMinRadius = 0.01f;
constexpr float kNegligible = 1e-6f;

// Surfaces met in one move; reused so a step allocates nothing once warmed up.
thread_local std::vector<physics_detail::CapsuleContact> scratchContacts;
thread_local std::vector<Collider*> scratchOverlaps;
}  // namespace

// The capsule of one probe or move, in a frame centred on the capsule's centre at the transient position.
struct KinematicCharacterMotor::Sweeper {
  Sweeper(KinematicCharacterMotor& motor, float radius, float height)
      : shape(radius + 0.5f * kSkin, height - 2 * radius) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const float sy = std::abs(motor.GetTransform().LossyScale().y);
    obstacles.world = &world;
    obstacles.self = &motor;
    obstacles.mask = motor.collidableLayers;
    obstacles.accept = &Accept;
    obstacles.acceptContext = &motor;
    mover.obstacles = &obstacles;
    mover.shape = &shape;
    mover.origin = motor.transientPosition + glm::vec3(0, motor.capsuleYOffset * sy, 0);
    mover.backOff = 0.5f * kSkin;
    mover.probe = 0.75f * kSkin;
    mover.minWalkY = std::cos(glm::radians(std::clamp(motor.maxStableSlopeAngle, 0.f, 90.f))) - 1e-4f;
    mover.bottom = 0.5f * height + mover.backOff;
    mover.stepOffset = std::max(0.f, motor.maxStepHeight);
    mover.extent = glm::vec3(radius + mover.backOff, 0.5f * height + mover.backOff, radius + mover.backOff);
  }
  Sweeper(const Sweeper&) = delete;  // the mover points into it
  static Sweeper For(KinematicCharacterMotor& motor) {
    const glm::vec3 scale = glm::abs(motor.GetTransform().LossyScale());
    const float r = motor.capsuleRadius * std::max(scale.x, scale.z);
    return Sweeper(motor, r, std::max(motor.capsuleHeight * scale.y, 2 * r));
  }

  // Colliders of the character itself never block it; the controller may let it through others.
  static bool Accept(void* context, Collider& collider) {
    auto& motor = *static_cast<KinematicCharacterMotor*>(context);
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
      if (o == &motor.Owner()) return false;
    return !motor.CharacterController || motor.CharacterController->IsColliderValidForCollisions(collider);
  }

  btCapsuleShape shape;
  physics_detail::CapsuleMover::Obstacles obstacles;
  physics_detail::CapsuleMover mover;
};

KinematicCharacterMotor::~KinematicCharacterMotor() = default;

void KinematicCharacterMotor::Describe(Fields<KinematicCharacterMotor>& fields) {
  fields.Add("capsuleRadius", &KinematicCharacterMotor::capsuleRadius)
      .Add("capsuleHeight", &KinematicCharacterMotor::capsuleHeight)
      .Add("capsuleYOffset", &KinematicCharacterMotor::capsuleYOffset)
      .Add("maxStableSlopeAngle", &KinematicCharacterMotor::maxStableSlopeAngle)
      .Add("maxStepHeight", &KinematicCharacterMotor::maxStepHeight)
      .Add("groundDetectionExtraDistance", &KinematicCharacterMotor::groundDetectionExtraDistance)
      .Add("interpolate", &KinematicCharacterMotor::interpolate);
}

ColliderShape KinematicCharacterMotor::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = {0, capsuleYOffset, 0};
  shape.radius = std::max(capsuleRadius, kMinRadius);
  shape.height = std::max(capsuleHeight, 2 * shape.radius);
  return shape;
}

void KinematicCharacterMotor::OnEnable() {
  Collider::OnEnable();
  // While switched off the transform was the character's place; take it up again.
  const Transform& transform = GetTransform();
  transientPosition = previousPosition = stepEndPosition = transform.Position();
  transientRotation = previousRotation = stepEndRotation = transform.Rotation();
  placed = true;
  hasMovePosition = false;
  SetupCollisionLayersFromCollisionMatrix();
  KinematicCharacterSystem::Get().Add(*this);
}

void KinematicCharacterMotor::OnDisable() {
  if (KinematicCharacterSystem* system = KinematicCharacterSystem::Find()) system->Remove(*this);
  Collider::OnDisable();
}

void KinematicCharacterMotor::SetCapsuleDimensions(float radius, float height, float yOffset) {
  capsuleRadius = std::max(radius, kMinRadius);
  capsuleHeight = std::max(height, 2 * capsuleRadius);
  capsuleYOffset = yOffset;
  placed = true;  // a grown capsule may now overlap something
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncCollider(*this);
}

glm::vec3 KinematicCharacterMotor::CharacterUp() const {
  return transientRotation * glm::vec3(0, 1, 0);
}
glm::vec3 KinematicCharacterMotor::CharacterForward() const {
  return transientRotation * glm::vec3(0, 0, 1);
}
glm::vec3 KinematicCharacterMotor::CharacterRight() const {
  return transientRotation * glm::vec3(1, 0, 0);
}

void KinematicCharacterMotor::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation,
                                                     bool bypassInterpolation) {
  transientPosition = position;
  transientRotation = rotation;
  hasMovePosition = false;
  placed = true;
  if (bypassInterpolation) {
    previousPosition = stepEndPosition = position;
    previousRotation = stepEndRotation = rotation;
  }
  if (bypassInterpolation || !IsActiveAndEnabled()) {
    ShowPose(position, rotation);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncCollider(*this);
  }
}

void KinematicCharacterMotor::SetPosition(const glm::vec3& position, bool bypassInterpolation) {
  SetPositionAndRotation(position, transientRotation, bypassInterpolation);
}

void KinematicCharacterMotor::SetRotation(const glm::quat& rotation, bool bypassInterpolation) {
  SetPositionAndRotation(transientPosition, rotation, bypassInterpolation);
}

void KinematicCharacterMotor::MoveCharacter(const glm::vec3& toPosition) {
  hasMovePosition = true;
  movePosition = toPosition;
}

void KinematicCharacterMotor::ForceUnground(float time) {
  mustUngroundTime = std::max(mustUngroundTime, time);
}

glm::vec3 KinematicCharacterMotor::GetDirectionTangentToSurface(const glm::vec3& direction,
                                                                const glm::vec3& surfaceNormal) const {
  const glm::vec3 right = glm::cross(direction, CharacterUp());
  const glm::vec3 tangent = glm::cross(surfaceNormal, right);
  const float length = glm::length(tangent);
  return length > kNegligible ? tangent / length : glm::vec3(0);
}

void KinematicCharacterMotor::SetupCollisionLayersFromCollisionMatrix() {
  collidableLayers = PhysicsWorld::Get().CollisionMask(Owner().Layer());
}

void KinematicCharacterMotor::Simulate(float deltaTime) {
  if (deltaTime <= 0) return;
  // The transform slides from where the last step ended (an interpolated placement included) to this step's end.
  previousPosition = stepEndPosition;
  previousRotation = stepEndRotation;
  // The transform is the motor's: a body on the same object must not drift it between steps.
  if (Rigidbody* body = GetComponent<Rigidbody>(); body && !body->IsKinematic()) {
    body->SetVelocity(glm::vec3(0));
    body->SetAngularVelocity(glm::vec3(0));
  }

  ICharacterController* controller = CharacterController;
  if (controller) {
    controller->BeforeCharacterUpdate(deltaTime);
    lastGroundingStatus = groundingStatus;
    if (solveGrounding) {
      if (MustUnground())
        groundingStatus = {};
      else
        ProbeGround();
    }
    controller->PostGroundingUpdate(deltaTime);
    controller->UpdateRotation(transientRotation, deltaTime);
    transientRotation = glm::normalize(transientRotation);
    controller->UpdateVelocity(baseVelocity, deltaTime);
    MoveCapsule(deltaTime);
  }
  mustUngroundTime = std::max(0.f, mustUngroundTime - deltaTime);
  if (controller) controller->AfterCharacterUpdate(deltaTime);

  stepEndPosition = transientPosition;
  stepEndRotation = transientRotation;
  ShowPose(transientPosition, transientRotation);
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncCollider(*this);
}

void KinematicCharacterMotor::ProbeGround() {
  const float extra = std::max(0.f, groundDetectionExtraDistance);
  float reach = kGroundProbe + extra;
  // A character that stood on stable ground keeps to it down steps and slopes.
  if (lastGroundingStatus.IsStableOnGround) reach = std::max(reach, maxStepHeight + extra);
  Sweeper sweeper = Sweeper::For(*this);
  physics_detail::CapsuleMover& mover = sweeper.mover;
  const auto hit = mover.Sweep(glm::vec3(0), {0, -reach, 0});
  groundingStatus = {};
  if (!hit.hit) return;
  const float distance = reach * hit.fraction;
  glm::vec3 normal = hit.normal;
  bool stable = mover.Walkable(normal);
  // The round bottom on a ledge's corner: stable when the top just past the corner is.
  if (!stable && hit.point.y - (-distance - mover.bottom) <= mover.stepOffset)
    if (auto top = mover.EdgeTop(hit)) {
      stable = true;
      normal = *top;
    }
  if (!stable && distance > kGroundProbe + extra) return;  // steep ground that far down is not underfoot
  Collider& collider = *hit.body->collider;
  const glm::vec3 point = hit.point + mover.origin;
  const float snap = -distance + mover.backOff / hit.normal.y;
  HitStabilityReport report{stable, false};
  if (ICharacterController* controller = CharacterController) {
    controller->ProcessHitStabilityReport(collider, normal, point, transientPosition, transientRotation, report);
    controller->OnGroundHit(collider, normal, point, report);
  }
  groundingStatus.FoundAnyGround = true;
  groundingStatus.IsStableOnGround = report.IsStable;
  groundingStatus.GroundNormal = normal;
  groundingStatus.GroundPoint = point;
  groundingStatus.GroundCollider = Ref<Collider>(collider);
  if (report.IsStable) transientPosition.y += snap;
}

void KinematicCharacterMotor::MoveCapsule(float deltaTime) {
  const bool moveTo = hasMovePosition;
  hasMovePosition = false;
  const glm::vec3 delta = moveTo ? movePosition - transientPosition : baseVelocity * deltaTime;
  if (!solveMovementCollisions) {
    placed = true;  // it may end inside something; the next solved move pushes it out
    transientPosition += glm::vec3(delta.x, 0, delta.z);
    if (delta.y < 0 && solveGrounding && !MustUnground()) {
      // Through everything but the ground: with grounding solved, a fall still lands on what it can stand on.
      Sweeper sweeper = Sweeper::For(*this);
      const auto hit = sweeper.mover.Sweep(glm::vec3(0), {0, delta.y, 0});
      if (hit.hit && sweeper.mover.Walkable(hit.normal)) {
        transientPosition.y += delta.y * hit.fraction + sweeper.mover.backOff / hit.normal.y;
        return;
      }
    }
    transientPosition.y += delta.y;
    return;
  }
  // Walking on stable ground keeps to the ground. Uphill along it the capsule rises first and then goes across,
  // which ends on the slope without the back-off a slide into it costs; otherwise it goes across (over steps)
  // and the next step's probe sets it down on the ground.
  const bool walking = solveGrounding && groundingStatus.IsStableOnGround && !MustUnground();
  glm::vec3 motion = delta;
  if (walking && !moveTo && !(motion.y > 0 && groundingStatus.GroundNormal.y < 1 - kNegligible)) motion.y = 0;

  Sweeper sweeper = Sweeper::For(*this);
  physics_detail::CapsuleMover& mover = sweeper.mover;
  const glm::vec3 room = mover.extent + glm::vec3(mover.stepOffset + 2 * kSkin);
  mover.Cover(glm::min(glm::vec3(0), motion) - room, glm::max(glm::vec3(0), motion) + room);
  std::vector<physics_detail::CapsuleContact> contacts;
  std::vector<Collider*> overlaps;
  contacts.swap(scratchContacts);
  overlaps.swap(scratchOverlaps);
  contacts.clear();
  overlaps.clear();
  mover.contacts = &contacts;

  glm::vec3 pos(0);
  if (placed) {
    pos = mover.Depenetrate(pos, &overlaps);
    placed = false;
  }
  pos = mover.Walk(pos, motion, walking);
  transientPosition += pos;

  if (!moveTo)
    for (const auto& contact : contacts) {
      glm::vec3 n = contact.normal;
      if (walking && mover.Walkable(n)) continue;  // the ground walked on
      if (n.y > 0 && !mover.Walkable(n)) {
        // Steep ground holds like a wall: it takes the speed into it, and pushing into it lifts nothing.
        n.y = 0;
        if (glm::length(n) < kNegligible) continue;
        n = glm::normalize(n);
      }
      const float into = glm::dot(baseVelocity, n);
      if (into < 0) baseVelocity -= n * into;
    }

  if (ICharacterController* controller = CharacterController) {
    for (Collider* collider : overlaps) controller->OnDiscreteCollisionDetected(*collider);
    for (const auto& contact : contacts) {
      HitStabilityReport report{mover.Walkable(contact.normal), mover.stepped};
      controller->ProcessHitStabilityReport(*contact.collider, contact.normal, contact.point, transientPosition,
                                            transientRotation, report);
      controller->OnMovementHit(*contact.collider, contact.normal, contact.point, report);
    }
  }
  contacts.swap(scratchContacts);
  overlaps.swap(scratchOverlaps);
}

void KinematicCharacterMotor::Interpolate(float alpha) {
  if (!interpolate) alpha = 1;
  alpha = std::clamp(alpha, 0.f, 1.f);
  ShowPose(glm::mix(previousPosition, transientPosition, alpha),
           glm::slerp(previousRotation, transientRotation, alpha));
}

void KinematicCharacterMotor::ShowPose(const glm::vec3& position, const glm::quat& rotation) {
  Transform& transform = GetTransform();
  if (transform.Position() != position) transform.SetPosition(position);
  if (transform.Rotation() != rotation) transform.SetRotation(rotation);
}

}  // namespace engine
