#include "engine/physics/character_controller.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/content/field_codec.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::CharacterController, "Engine.CharacterController", engine::Collider);

namespace {
constexpr int kMaxSlideIterations = 5;
constexpr int kMaxDepenetrationIterations = 4;
constexpr float kNegligibleMove = 1e-7f;   // below float resolution of any useful move; not a minimum distance
constexpr float kSideNormalY = 1e-3f;      // |normal.y| below this: a hit on the capsule's side
constexpr float kMinStepGain = 1e-4f;      // a step is taken only if it gets further than sliding
constexpr float kUprightCos = 1 - 1e-6f;   // a box this upright has a level top face
constexpr float kBoxEdgeRounding = 0.01f;  // the largest margin a box's edges are rounded by
constexpr float kGatherSlack = 0.5f;       // a wider gather spares a slide that strays a little a second one
constexpr float kCullPad = 1e-3f;          // bounds slack against rounding when rebasing (4 ulp at y = 3250)
// Standing on an edge: the capsule's round bottom meets a ledge's corner with a tilted normal. A short probe just
// past the corner tells a walkable top (a step, a ledge) from a steep face.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeRise = 0.05f;
constexpr float kEdgeProbeDepth = 0.1f;
constexpr float kMinEdgeNormalY = 0.1f;  // flatter contacts are against the capsule's side, not under it

// One Move: the obstacles near the swept path, and the capsule in a frame centred on its start. Obstacles are
// gathered once around the straight path; a slide that leaves that box gathers again for the larger box.
// The sweep capsule is the real one grown by half the skin; after every hit the capsule backs off the other half,
// so it rests a full skin away and a later sweep along the surface starts clear of Bullet's contact tolerance.
struct Mover {
  struct Obstacles {
    std::vector<const PhysicsBody*> list;
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};  // rebased cover
    const PhysicsWorld* world = nullptr;
    const Collider* self = nullptr;
    LayerMask mask = kAllLayers;
  };
  Obstacles* obstacles = nullptr;  // shared by a step attempt's copy of the mover
  btCapsuleShape* shape = nullptr;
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

  struct Hit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 normal{0};
    glm::vec3 point{0};
    const PhysicsBody* body = nullptr;
  };

  Hit Sweep(const btConvexShape* caster, const glm::vec3& extent, const glm::vec3& pos, const glm::vec3& delta) const {
    Hit best;
    const ShapePose pose{caster, pos, glm::quat(1, 0, 0, 0)};
    // Bodies gathered for the whole move that this sweep's bounds miss cost no narrow phase.
    const glm::vec3 lo = glm::min(pos, pos + delta) - extent - kCullPad;
    const glm::vec3 hi = glm::max(pos, pos + delta) + extent + kCullPad;
    Cover(lo, hi);
    for (const PhysicsBody* body : obstacles->list) {
      const glm::vec3 bodyLo = body->boundsMin - origin, bodyHi = body->boundsMax - origin;
      if (glm::any(glm::lessThan(hi, bodyLo)) || glm::any(glm::greaterThan(lo, bodyHi))) continue;
      if (caster == shape && delta.x == 0 && delta.z == 0 && delta.y < 0) {
        if (auto top = OntoUprightBox(*body, pos, delta.y)) {
          if (*top < best.fraction) best = {true, *top, {0, 1, 0}, pos - glm::vec3(0, bottom, 0) + delta * *top, body};
          continue;
        }
      }
      const auto cast = physics_detail::Cast(pose, delta, physics_detail::PoseOf(*body, origin));
      if (cast.hit && cast.fraction < best.fraction) best = {true, cast.fraction, cast.normal, cast.point, body};
    }
    return best;
  }

  // Fast path for the commonest sweep, falling or standing onto a floor: an upright box whose top face lies under
  // the capsule's lowest point is met there first, at a fraction known exactly. Returns the fraction (above 1:
  // missed) or nothing when the general cast must decide.
  std::optional<float> OntoUprightBox(const PhysicsBody& body, const glm::vec3& pos, float dy) const {
    if (body.localShape.kind != ColliderShape::Kind::Box) return std::nullopt;
    const glm::vec3 up = body.rotation * glm::vec3(0, 1, 0);
    if (up.y < kUprightCos) return std::nullopt;
    const glm::vec3 half = body.localShape.halfExtents * body.scale;
    const glm::vec3 local = glm::inverse(body.rotation) * (pos - (body.position - origin));
    if (std::abs(local.x) > half.x - kBoxEdgeRounding || std::abs(local.z) > half.z - kBoxEdgeRounding)
      return std::nullopt;
    const float gap = local.y - bottom - half.y;
    if (gap < 0) return std::nullopt;  // starts at or below the top: let the cast sort it out
    return gap / -dy;
  }
  Hit Sweep(const glm::vec3& pos, const glm::vec3& delta) const { return Sweep(shape, extent, pos, delta); }

  // Makes sure the obstacle list covers the rebased box.
  void Cover(const glm::vec3& lo, const glm::vec3& hi) const {
    Obstacles& o = *obstacles;
    if (glm::all(glm::greaterThanEqual(lo, o.lo)) && glm::all(glm::lessThanEqual(hi, o.hi))) return;
    o.lo = glm::min(o.lo, lo - kGatherSlack);
    o.hi = glm::max(o.hi, hi + kGatherSlack);
    o.list.clear();
    o.world->Gather(origin + o.lo, origin + o.hi, o.mask, o.self, o.list);
  }

  bool Walkable(const glm::vec3& n) const { return n.y >= minWalkY; }

  // For a tilted contact under the capsule: the normal of a walkable top just past the contact, if there is one.
  std::optional<glm::vec3> EdgeTop(const Hit& hit) const {
    const glm::vec3 outward(hit.normal.x, 0, hit.normal.z);
    if (hit.normal.y < kMinEdgeNormalY || glm::length(outward) < kNegligibleMove) return std::nullopt;
    const glm::vec3 inward = -glm::normalize(outward);
    btSphereShape point(0);
    const Hit top = Sweep(&point, glm::vec3(0), hit.point + inward * kEdgeProbeInset + glm::vec3(0, kEdgeProbeRise, 0),
                          {0, -kEdgeProbeDepth, 0});
    if (!top.hit || !Walkable(top.normal)) return std::nullopt;
    return top.normal;
  }

  void Classify(const glm::vec3& n) {
    if (n.y > kSideNormalY) {
      flags |= CollisionFlags::Below;
      if (n.y > groundNormal.y) groundNormal = n;
    } else if (n.y < -kSideNormalY) {
      flags |= CollisionFlags::Above;
    } else {
      flags |= CollisionFlags::Sides;
    }
  }

  // Horizontal slide. Walkable slopes are climbed at the same horizontal speed; steeper surfaces act as walls.
  // `blocked` reports a hit that held the capsule back (a wall or a step's face). With `climb` off every hit is a
  // wall: a capsule lifted for a step must not ride further up a ledge's corner.
  glm::vec3 Side(glm::vec3 pos, const glm::vec3& motion, bool& blocked, bool climb = true) {
    glm::vec3 planes[kMaxSlideIterations];
    int planeCount = 0;
    glm::vec3 remaining = motion;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
      if (glm::length(remaining) < kNegligibleMove) break;
      const Hit hit = Sweep(pos, remaining);
      if (!hit.hit) {
        pos += remaining;
        break;
      }
      pos += remaining * hit.fraction + hit.normal * backOff;
      Classify(hit.normal);
      remaining *= 1 - hit.fraction;
      const glm::vec2 flat(remaining.x, remaining.z);
      if (climb && Walkable(hit.normal)) {
        // Up the slope: the part into the plane goes into height, the horizontal speed stays.
        glm::vec3 along = remaining - hit.normal * glm::dot(remaining, hit.normal);
        const float alongFlat = glm::length(glm::vec2(along.x, along.z));
        if (alongFlat > kNegligibleMove) along *= glm::length(flat) / alongFlat;
        remaining = along;
        continue;
      }
      blocked = blocked || !hit.body->mobile;  // other characters and bodies are not steps
      glm::vec3 n(hit.normal.x, 0, hit.normal.z);
      if (glm::length(n) < kNegligibleMove) continue;  // a flat ceiling does not hold a horizontal move
      n = glm::normalize(n);
      remaining -= n * glm::dot(remaining, n);
      for (int p = 0; p < planeCount; ++p) {
        if (glm::dot(remaining, planes[p]) >= 0) continue;
        // Into a corner: follow the crease; two walls of a corner leave no horizontal way.
        const glm::vec3 crease = glm::cross(n, planes[p]);
        const float len = glm::length(crease);
        remaining = len > kNegligibleMove ? crease / len * glm::dot(remaining, crease / len) : glm::vec3(0);
        remaining.y = 0;
      }
      planes[planeCount++] = n;
      if (glm::dot(remaining, motion) <= 0) break;  // never back against the intended direction
    }
    return pos;
  }

  // Upward move: a ceiling stops it.
  glm::vec3 Up(glm::vec3 pos, float dy) {
    const Hit hit = Sweep(pos, {0, dy, 0});
    if (!hit.hit) return pos + glm::vec3(0, dy, 0);
    Classify(hit.normal);
    const float back = backOff / std::max(-hit.normal.y, 0.5f);
    return pos + glm::vec3(0, std::max(0.f, dy * hit.fraction - back), 0);
  }

  // Downward move of `depth` > 0. Lands on walkable ground, slides down steeper ground. Returns whether it landed.
  bool Down(glm::vec3& pos, float depth) {
    glm::vec3 remaining(0, -(depth + probe), 0);
    for (int i = 0; i < kMaxSlideIterations; ++i) {
      const Hit hit = Sweep(pos, remaining);
      if (!hit.hit) {
        // The probe's extra reach is for finding ground only; with none there, move just the asked distance.
        pos += remaining * (glm::length(remaining) - probe) / glm::length(remaining);
        return false;
      }
      Classify(hit.normal);
      pos += remaining * hit.fraction;
      // A corner counts as ground only while the contact is low on the capsule's round bottom; further out the
      // capsule tips off the ledge.
      const bool low = hit.point.y - (pos.y - bottom) <= stepOffset;
      const std::optional<glm::vec3> edge = Walkable(hit.normal) || !low ? std::nullopt : EdgeTop(hit);
      if (Walkable(hit.normal) || edge) {
        landedAt = hit.point.y;
        pos.y += backOff / hit.normal.y;  // straight up, so standing on a slope does not creep down it
        if (edge) groundNormal = *edge;
        return true;
      }
      // Too steep to stand on: slide down along it with what is left of the move.
      pos += hit.normal * backOff;
      remaining *= 1 - hit.fraction;
      remaining -= hit.normal * glm::dot(remaining, hit.normal);
      if (glm::length(remaining) <= probe + kNegligibleMove) return false;
    }
    return false;
  }

  // Pushes the capsule out of whatever it overlaps (after a direct transform write put it there).
  glm::vec3 Depenetrate(glm::vec3 pos) const {
    for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
      bool moved = false;
      for (const PhysicsBody* body : obstacles->list) {
        glm::vec3 n(0, 1, 0);
        const float d =
            physics_detail::Distance({shape, pos, glm::quat(1, 0, 0, 0)}, physics_detail::PoseOf(*body, origin), &n);
        if (d >= 0 || glm::length(n) < kNegligibleMove) continue;
        pos += glm::normalize(n) * (backOff - d);
        moved = true;
      }
      if (!moved) break;
    }
    return pos;
  }
};
}  // namespace

void CharacterController::Describe(Fields<CharacterController>& fields) {
  fields.Add("height", &CharacterController::height)
      .Add("radius", &CharacterController::radius)
      .Add("stepOffset", &CharacterController::stepOffset)
      .Add("slopeLimit", &CharacterController::slopeLimit)
      .Add("skinWidth", &CharacterController::skinWidth);
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = std::max(height, 2 * radius);
  return shape;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  PhysicsWorld& world = PhysicsWorld::Get();
  Transform& transform = GetTransform();
  if (!IsActiveAndEnabled()) return flags;  // switched off (a scripted placement): nothing moves
  if (motion == glm::vec3(0)) {
    velocity = glm::vec3(0);
    return flags;  // a zero move keeps the last move's flags
  }
  const bool grounded = IsGrounded();
  const glm::vec3 start = transform.Position();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  const float r = radius * std::max(scale.x, scale.z);
  const float h = std::max(height * scale.y, 2 * r);
  const float skin = std::max(skinWidth, 1e-3f);

  Mover::Obstacles obstacles;
  obstacles.world = &world;
  obstacles.self = this;
  obstacles.mask = world.CollisionMask(Owner().Layer());
  Mover mover;
  mover.obstacles = &obstacles;
  mover.origin = transform.TransformPoint(center);
  mover.backOff = 0.5f * skin;
  mover.probe = 0.75f * skin;
  mover.minWalkY = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f))) - 1e-4f;
  mover.bottom = 0.5f * h + mover.backOff;
  mover.stepOffset = std::max(0.f, stepOffset);
  mover.extent = glm::vec3(r + mover.backOff, 0.5f * h + mover.backOff, r + mover.backOff);
  // The straight path, with room for a step up and the ground probe; slides that wander further gather more.
  const glm::vec3 room = mover.extent + glm::vec3(stepOffset + 2 * skin);
  mover.Cover(glm::min(glm::vec3(0), motion) - room, glm::max(glm::vec3(0), motion) + room);
  btCapsuleShape shape(r + mover.backOff, h - 2 * r);
  mover.shape = &shape;

  glm::vec3 pos(0);
  if (start != placedAt) pos = mover.Depenetrate(pos);  // placed by a script since the last move

  const glm::vec3 flat(motion.x, 0, motion.z);
  if (motion.y > 0) {
    pos = mover.Up(pos, motion.y);
    bool blocked = false;
    pos = mover.Side(pos, flat, blocked);
  } else {
    const CollisionFlags before = mover.flags;
    bool blocked = false;
    const glm::vec3 slid = mover.Side(pos, flat, blocked);
    bool landed = false;
    if (blocked && grounded && stepOffset > 0) {
      // Try the same move lifted by the step offset, then set down again: taken if it lands on walkable ground
      // further along than the slide got.
      Mover attempt = mover;
      attempt.flags = before;
      glm::vec3 p = attempt.Up(pos, stepOffset);
      const float lifted = p.y - pos.y;
      bool ignored = false;
      p = attempt.Side(p, flat, ignored, false);
      const glm::vec3 dir = glm::normalize(flat);
      if (attempt.Down(p, lifted - std::min(0.f, motion.y)) &&
          attempt.landedAt - (pos.y - mover.bottom) <= stepOffset &&
          glm::dot(p - pos, dir) > glm::dot(slid - pos, dir) + kMinStepGain) {
        mover.flags = attempt.flags;
        mover.groundNormal = attempt.groundNormal;
        pos = p;
        landed = true;
      }
    }
    if (!landed) {
      pos = slid;
      if (motion.y < 0) mover.Down(pos, -motion.y);
    }
  }

  flags = mover.flags;
  groundNormal = IsGrounded() ? mover.groundNormal : glm::vec3(0);
  transform.SetPosition(start + pos);
  placedAt = transform.Position();
  world.SyncCollider(*this);
  const float dt = GameTime().deltaTime;
  velocity = dt > 0 ? pos / dt : glm::vec3(0);
  return flags;
}

}  // namespace engine
