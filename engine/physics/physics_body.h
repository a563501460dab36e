#pragma once
// The world's record of one registered collider and the narrow-phase helpers every query shares. Engine-internal:
// only engine/physics sources include this. Bullet types are only named here; the sources include Bullet.
//
// Far from the origin (the tower top is at y = 3250) a float keeps about 0.0002 units of precision, too little for
// the distance iterations of a convex cast. So every narrow-phase test runs in a frame centred on the query: body
// placements are stored as plain vectors and rebased onto the query's origin before Bullet sees them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

struct PhysicsBody {
  PhysicsBody();
  ~PhysicsBody();

  Collider* collider = nullptr;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btConvexShape> shape;
  ColliderShape localShape;  // as last built
  glm::vec3 scale{1};        // lossy scale the shape was built for
  glm::vec3 position{0};     // world position of the shape's centre
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 boundsMin{0}, boundsMax{0};
  uint64_t transformVersion = 0;
  uint64_t order = 0;  // registration sequence: keeps query results in a stable order
  int layer = 0;
  bool trigger = false;
  bool mobile = false;  // a controller, a rigid body, or moved after placement: may start a contact
  bool rigid = false;   // on a rigid body's object: reports collision begin and end
  bool placed = false;
};

/// A convex shape at a placement, in a frame rebased on some origin.
struct ShapePose {
  const btConvexShape* shape = nullptr;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
};

namespace physics_detail {

/// Creates the Bullet shape for a collider shape scaled by `scale`. Boxes keep their outer faces exact and round
/// their edges by a small margin; spheres and capsules are exact.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);
/// A capsule along y, `height` including the caps.
std::unique_ptr<btConvexShape> MakeCapsule(float radius, float height);
std::unique_ptr<btConvexShape> MakeBox(const glm::vec3& halfExtents);
std::unique_ptr<btConvexShape> MakeSphere(float radius);

/// Signed distance between two shapes (negative when they overlap); `normal`, when given, receives the direction
/// from `b` towards `a`.
float Distance(const ShapePose& a, const ShapePose& b, glm::vec3* normal = nullptr);

/// Whether two shapes touch or overlap. Exact for a box against a sphere or a capsule: GJK's penetration depth
/// loses its sign near the face of a large box (a capsule climbing beside a tall trigger flickered in and out).
bool Touch(const ShapePose& a, const ShapePose& b);

struct CastResult {
  bool hit = false;
  float fraction = 1;   // of `delta`
  glm::vec3 normal{0};  // out of `target`, towards the caster
  glm::vec3 point{0};
};
/// Sweeps `caster` by `delta` against `target` (all in the same rebased frame). No hit when the caster moves
/// away from or along a surface it already touches.
CastResult Cast(const ShapePose& caster, const glm::vec3& delta, const ShapePose& target);

/// The body's pose rebased on `origin`.
inline ShapePose PoseOf(const PhysicsBody& body, const glm::vec3& origin) {
  return {body.shape.get(), body.position - origin, body.rotation};
}

}  // namespace physics_detail
}  // namespace engine
