#pragma once
// The sweep-and-slide machinery of the engine's upright capsules (CharacterController, KinematicCharacterMotor).
// Engine-internal: only engine/physics sources include this.
//
// One mover serves one move: the obstacles near the swept path, and the capsule in a frame centred on its start.
// Obstacles are gathered once around the straight path; a slide that leaves that box gathers again for the larger
// box. The sweep capsule is the real one grown by half the skin; after every hit the capsule backs off the other
// half, so it rests a full skin away and a later sweep along the surface starts clear of Bullet's contact
// tolerance. The owner builds the Bullet capsule (on its stack) and points `shape` at it.

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_types.h"

class btConvexShape;

namespace engine {
class PhysicsWorld;
}

namespace engine::physics_detail {

/// A surface a move met, in world space.
struct CapsuleContact {
  Collider* collider = nullptr;
  glm::vec3 normal{0};
  glm::vec3 point{0};
};

struct CapsuleMover {
  struct Obstacles {
    std::vector<const PhysicsBody*> list;
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};  // rebased cover
    const PhysicsWorld* world = nullptr;
    const Collider* self = nullptr;
    LayerMask mask = kAllLayers;
    /// Optional veto over each gathered collider (false: the capsule passes through it).
    bool (*accept)(void* context, Collider& collider) = nullptr;
    void* acceptContext = nullptr;
  };
  struct Hit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 normal{0};
    glm::vec3 point{0};
    const PhysicsBody* body = nullptr;
  };

  Obstacles* obstacles = nullptr;  // shared by a step attempt's copy of the mover
  const btConvexShape* shape = nullptr;
  glm::vec3 origin{0};
  float backOff = 0;   // half the skin
  float probe = 0;     // extra reach of a downward move, so a capsule resting on ground stays grounded
  float minWalkY = 0;  // cos(slope limit)
  float bottom = 0;    // from the capsule's centre down to the sweep capsule's lowest point
  float stepOffset = 0;
  glm::vec3 extent{0};  // half size of the sweep capsule's bounds
  float landedAt = 0;   // height of the last landing's contact, in the rebased frame
  CollisionFlags flags = CollisionFlags::None;
  glm::vec3 groundNormal{0};
  std::vector<CapsuleContact>* contacts = nullptr;  // when set, every surface that held the move back
  bool stepped = false;                             // Walk climbed a step

  /// The first obstacle `caster` meets moving by `delta` from `pos` (rebased).
  Hit Sweep(const btConvexShape* caster, const glm::vec3& extent, const glm::vec3& pos, const glm::vec3& delta) const;
  Hit Sweep(const glm::vec3& pos, const glm::vec3& delta) const { return Sweep(shape, extent, pos, delta); }
  /// Makes sure the obstacle list covers the rebased box.
  void Cover(const glm::vec3& lo, const glm::vec3& hi) const;

  bool Walkable(const glm::vec3& n) const { return n.y >= minWalkY; }
  /// For a tilted contact under the capsule: the normal of a walkable top just past the contact, if there is one.
  std::optional<glm::vec3> EdgeTop(const Hit& hit) const;

  /// The whole of one move by `motion` from `pos`: up then sideways when rising; otherwise sideways (lifted over a
  /// step when `grounded` and blocked) then down. Returns the new position.
  glm::vec3 Walk(glm::vec3 pos, const glm::vec3& motion, bool grounded);
  /// Horizontal slide. Walkable slopes are climbed at the same horizontal speed; steeper surfaces act as walls.
  /// `blocked` reports a hit that held the capsule back (a wall or a step's face). With `climb` off every hit is a
  /// wall: a capsule lifted for a step must not ride further up a ledge's corner.
  glm::vec3 Side(glm::vec3 pos, const glm::vec3& motion, bool& blocked, bool climb = true);
  /// Upward move: a ceiling stops it.
  glm::vec3 Up(glm::vec3 pos, float dy);
  /// Downward move of `depth` > 0. Lands on walkable ground, slides down steeper ground. Returns whether it landed.
  bool Down(glm::vec3& pos, float depth);
  /// Pushes the capsule out of whatever it overlaps (after a direct placement put it there). Each collider it was
  /// pushed out of is added to `overlapped` when given.
  glm::vec3 Depenetrate(glm::vec3 pos, std::vector<Collider*>* overlapped = nullptr) const;

 private:
  std::optional<float> OntoUprightBox(const PhysicsBody& body, const glm::vec3& pos, float dy) const;
  void Classify(const glm::vec3& n);
  void Touched(const Hit& hit) {
    if (contacts) contacts->push_back({hit.body->collider, hit.normal, hit.point + origin});
  }
};

}  // namespace engine::physics_detail
