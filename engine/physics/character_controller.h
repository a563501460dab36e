#pragma once
// A capsule moved by explicit calls, never by gravity: Move(motion) sweeps it through the world and slides it along
// what it hits, climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and treats steeper ones as walls.
//
// Grounded means exactly this: the LAST move was blocked from below. A zero-length move keeps the flags of the one
// before it (a paused game keeps calling Move(0)); any upward move clears the flag. Long moves are swept, not
// stepped: a 25-unit fall per frame stops on a floor of any thickness. There is no minimum move distance.
// The capsule rests `skinWidth` away from what it touches, so moving along or up a wall never snags on it.
// Direct writes to the transform are adopted by the next move. The capsule is a collider too: it reports trigger
// enter and exit like any other and is hit by queries.

#include <glm/glm.hpp>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

class CharacterController : public Collider {
 public:
  static void Describe(Fields<CharacterController>& fields);

  /// Moves by `motion` (world units) with collision. Returns the sides that blocked it. A switched-off controller
  /// does not move and keeps its flags.
  CollisionFlags Move(const glm::vec3& motion);

  bool IsGrounded() const { return HasFlag(flags, CollisionFlags::Below); }
  CollisionFlags Flags() const { return flags; }
  /// Displacement of the last move over the frame's delta time (units per second); zero when the step is zero.
  const glm::vec3& Velocity() const { return velocity; }
  /// Normal of the surface the last move stood on (zero when not grounded).
  const glm::vec3& GroundNormal() const { return groundNormal; }

  float Height() const { return height; }
  void SetHeight(float value) { height = value; }
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
  float StepOffset() const { return stepOffset; }
  void SetStepOffset(float value) { stepOffset = value; }
  /// Degrees from horizontal.
  float SlopeLimit() const { return slopeLimit; }
  void SetSlopeLimit(float value) { slopeLimit = value; }
  float SkinWidth() const { return skinWidth; }
  void SetSkinWidth(float value) { skinWidth = value; }

  ColliderShape Shape() const override;

 private:
  float height = 2;  ///< Full height, caps included.
  float radius = 0.5f;
  float stepOffset = 0.3f;  ///< Tallest step climbed while grounded.
  float slopeLimit = 45;    ///< Degrees; steeper ground is a wall.
  float skinWidth = 0.02f;  ///< Gap kept to every surface.
  CollisionFlags flags = CollisionFlags::None;
  glm::vec3 velocity{0};
  glm::vec3 groundNormal{0};
  glm::vec3 placedAt{0};  // where the last move left the transform; anything else was written directly
  std::vector<const PhysicsBody*> obstacleStorage;  // the last move's obstacle list, kept so a move allocates nothing
};

}  // namespace engine
