#pragma once
// A kinematic capsule that asks its controller, every physics step, where to turn and how fast to go, and then
// moves there with collision. Unlike CharacterController (moved by explicit calls), the motor owns the step. Each
// physics step, for every enabled motor on an active object (KinematicCharacterSystem drives them):
//
//   BeforeCharacterUpdate → ground probing (IsColliderValidForCollisions for the colliders near it, then
//   ProcessHitStabilityReport and OnGroundHit for the ground found) → PostGroundingUpdate → UpdateRotation →
//   UpdateVelocity → the capsule move (IsColliderValidForCollisions for every collider near the path,
//   OnDiscreteCollisionDetected for what a placement left it overlapping, then ProcessHitStabilityReport and
//   OnMovementHit for every surface that held the move back) → AfterCharacterUpdate
//
// The simulation works on the transient pose; the transform shows it, interpolated between the last two physics
// steps while `interpolate` is on. The transform is the motor's output: while the motor is enabled, place the
// character through SetPosition and friends, which bypass the interpolation (the transform jumps there); direct
// transform writes are overwritten. A rigid body on the object is held still (its velocity is dropped each step).
//
// Ground is stable when its slope is within `maxStableSlopeAngle`. A stable character keeps to the ground: it
// follows a slope up, climbs steps up to `maxStepHeight`, snaps down to ground up to that height (plus
// `groundDetectionExtraDistance`) below it, and an upward velocity does not lift it off. Not while ForceUnground
// runs, nor with ground solving off: then the capsule moves freely by its velocity, sliding down steep ground and
// along walls. Velocity into a surface that held the move back is dropped (steep ground counts as a wall). The
// capsule stays upright in the world and never meets itself or the colliders of its own object and children. The
// capsule sweep is the one CharacterController uses.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

/// What the motor found beneath the capsule in one step.
struct CharacterGroundingReport {
  bool FoundAnyGround = false;
  bool IsStableOnGround = false;
  glm::vec3 GroundNormal{0, 1, 0};
  glm::vec3 GroundPoint{0};
  Ref<Collider> GroundCollider;
};

/// The motor's verdict on one hit, which the controller may revise in ProcessHitStabilityReport.
struct HitStabilityReport {
  bool IsStable = false;
  bool ValidStepDetected = false;
};

/// The controller a motor calls back; one per motor.
class ICharacterController {
 public:
  virtual ~ICharacterController() = default;
  virtual void UpdateRotation(glm::quat& currentRotation, float deltaTime) = 0;
  virtual void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) = 0;
  virtual void BeforeCharacterUpdate(float deltaTime) = 0;
  virtual void PostGroundingUpdate(float deltaTime) = 0;
  virtual void AfterCharacterUpdate(float deltaTime) = 0;
  virtual bool IsColliderValidForCollisions(Collider& coll) = 0;
  virtual void OnGroundHit(Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                           HitStabilityReport& hitStabilityReport) = 0;
  virtual void OnMovementHit(Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                             HitStabilityReport& hitStabilityReport) = 0;
  virtual void ProcessHitStabilityReport(Collider& hitCollider, const glm::vec3& hitNormal, const glm::vec3& hitPoint,
                                         const glm::vec3& atCharacterPosition, const glm::quat& atCharacterRotation,
                                         HitStabilityReport& hitStabilityReport) = 0;
  virtual void OnDiscreteCollisionDetected(Collider& hitCollider) = 0;
};

class KinematicCharacterMotor : public Collider {
 public:
  static void Describe(Fields<KinematicCharacterMotor>& fields);
  ~KinematicCharacterMotor() override;

  /// The controller called back each step; none leaves the character where it is.
  ICharacterController* CharacterController = nullptr;

  // Capsule, in the object's local space: the bottom of the capsule sits `yOffset - height / 2` above the origin.
  float CapsuleRadius() const { return capsuleRadius; }
  float CapsuleHeight() const { return capsuleHeight; }
  float CapsuleYOffset() const { return capsuleYOffset; }
  /// Radius is kept at least a little above zero and the height at least twice the radius.
  void SetCapsuleDimensions(float radius, float height, float yOffset);

  // The pose the simulation works on.
  const glm::vec3& TransientPosition() const { return transientPosition; }
  void SetTransientPosition(const glm::vec3& value) { transientPosition = value; }
  const glm::quat& TransientRotation() const { return transientRotation; }
  glm::vec3 CharacterUp() const;
  glm::vec3 CharacterForward() const;
  glm::vec3 CharacterRight() const;

  /// Velocity of the character itself (units per second), as UpdateVelocity last left it.
  const glm::vec3& BaseVelocity() const { return baseVelocity; }
  void SetBaseVelocity(const glm::vec3& value) { baseVelocity = value; }

  const CharacterGroundingReport& GroundingStatus() const { return groundingStatus; }
  CharacterGroundingReport& GroundingStatus() { return groundingStatus; }
  const CharacterGroundingReport& LastGroundingStatus() const { return lastGroundingStatus; }

  /// Places the character now (no collision). With `bypassInterpolation` the transform jumps there at once;
  /// without, it slides there from the old place over the next step. The next move first pushes the capsule out of
  /// whatever it was placed into.
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation, bool bypassInterpolation = true);
  void SetPosition(const glm::vec3& position, bool bypassInterpolation = true);
  void SetRotation(const glm::quat& rotation, bool bypassInterpolation = true);
  /// In the next step the character goes straight to `toPosition` (with collision while movement solving is on)
  /// instead of moving by its velocity; the velocity is kept. The transient position changes only in that step.
  void MoveCharacter(const glm::vec3& toPosition);
  /// For `time` seconds the motor neither probes for ground nor snaps to it (a jump leaves the ground).
  void ForceUnground(float time = 0.1f);
  bool MustUnground() const { return mustUngroundTime > 0; }
  /// `direction` turned into the surface of `surfaceNormal`, keeping the side it points to relative to up.
  glm::vec3 GetDirectionTangentToSurface(const glm::vec3& direction, const glm::vec3& surfaceNormal) const;

  /// Off: the capsule moves through everything (a ladder); only while ground solving is on does a fall still land
  /// on walkable ground.
  void SetMovementCollisionsSolvingActivation(bool active) { solveMovementCollisions = active; }
  /// Off: no ground probing and no snapping; the grounding status is left as it is.
  void SetGroundSolvingActivation(bool active) { solveGrounding = active; }
  bool MovementCollisionsSolving() const { return solveMovementCollisions; }
  bool GroundSolving() const { return solveGrounding; }

  /// The layers the capsule collides with, read again from the physics layer matrix for the object's layer.
  void SetupCollisionLayersFromCollisionMatrix();
  LayerMask CollidableLayers() const { return collidableLayers; }

  float MaxStableSlopeAngle() const { return maxStableSlopeAngle; }
  void SetMaxStableSlopeAngle(float degrees) { maxStableSlopeAngle = degrees; }
  float MaxStepHeight() const { return maxStepHeight; }
  void SetMaxStepHeight(float value) { maxStepHeight = value; }
  bool Interpolates() const { return interpolate; }
  void SetInterpolate(bool value) { interpolate = value; }

  /// One physics step of `deltaTime`; the kinematic motor system calls it for every enabled motor.
  void Simulate(float deltaTime);
  /// Moves the transform between the last two steps' poses (`alpha` 0..1); the system calls it each frame.
  void Interpolate(float alpha);

  ColliderShape Shape() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Sweeper;
  void ProbeGround();
  void MoveCapsule(float deltaTime);
  void ShowPose(const glm::vec3& position, const glm::quat& rotation);

  float capsuleRadius = 0.5f;
  float capsuleHeight = 2;
  float capsuleYOffset = 1;
  float maxStableSlopeAngle = 60;          ///< Degrees from horizontal.
  float maxStepHeight = 0.5f;              ///< Tallest step walked up while stable.
  float groundDetectionExtraDistance = 0;  ///< Extra reach of the ground probe.
  bool interpolate = true;

  glm::vec3 transientPosition{0};
  glm::quat transientRotation{1, 0, 0, 0};
  glm::vec3 previousPosition{0};
  glm::quat previousRotation{1, 0, 0, 0};
  glm::vec3 stepEndPosition{0};  // the pose the last step ended in
  glm::quat stepEndRotation{1, 0, 0, 0};
  glm::vec3 baseVelocity{0};
  CharacterGroundingReport groundingStatus;
  CharacterGroundingReport lastGroundingStatus;
  bool hasMovePosition = false;
  glm::vec3 movePosition{0};
  float mustUngroundTime = 0;
  bool solveMovementCollisions = true;
  bool solveGrounding = true;
  LayerMask collidableLayers = kAllLayers;
  bool placed = true;  // placed since the last move: push out of whatever it overlaps first
};

}  // namespace engine
