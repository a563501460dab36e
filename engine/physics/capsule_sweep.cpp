#include "engine/physics/capsule_sweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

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
}  // namespace

CapsuleMover::Hit CapsuleMover::Sweep(const btConvexShape* caster, const glm::vec3& extent, const glm::vec3& pos,
                                      const glm::vec3& delta) const {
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
    const auto cast = Cast(pose, delta, PoseOf(*body, origin));
    if (cast.hit && cast.fraction < best.fraction) best = {true, cast.fraction, cast.normal, cast.point, body};
  }
  return best;
}

// Fast path for the commonest sweep, falling or standing onto a floor: an upright box whose top face lies under
// the capsule's lowest point is met there first, at a fraction known exactly. Returns the fraction (above 1:
// missed) or nothing when the general cast must decide.
std::optional<float> CapsuleMover::OntoUprightBox(const PhysicsBody& body, const glm::vec3& pos, float dy) const {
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

void CapsuleMover::Cover(const glm::vec3& lo, const glm::vec3& hi) const {
  Obstacles& o = *obstacles;
  if (glm::all(glm::greaterThanEqual(lo, o.lo)) && glm::all(glm::lessThanEqual(hi, o.hi))) return;
  o.lo = glm::min(o.lo, lo - kGatherSlack);
  o.hi = glm::max(o.hi, hi + kGatherSlack);
  o.list.clear();
  o.world->Gather(origin + o.lo, origin + o.hi, o.mask, o.self, o.list);
  if (o.accept)
    std::erase_if(o.list, [&](const PhysicsBody* body) { return !o.accept(o.acceptContext, *body->collider); });
}

std::optional<glm::vec3> CapsuleMover::EdgeTop(const Hit& hit) const {
  const glm::vec3 outward(hit.normal.x, 0, hit.normal.z);
  if (hit.normal.y < kMinEdgeNormalY || glm::length(outward) < kNegligibleMove) return std::nullopt;
  const glm::vec3 inward = -glm::normalize(outward);
  btSphereShape point(0);
  const Hit top = Sweep(&point, glm::vec3(0), hit.point + inward * kEdgeProbeInset + glm::vec3(0, kEdgeProbeRise, 0),
                        {0, -kEdgeProbeDepth, 0});
  if (!top.hit || !Walkable(top.normal)) return std::nullopt;
  return top.normal;
}

void CapsuleMover::Classify(const glm::vec3& n) {
  if (n.y > kSideNormalY) {
    flags |= CollisionFlags::Below;
    if (n.y > groundNormal.y) groundNormal = n;
  } else if (n.y < -kSideNormalY) {
    flags |= CollisionFlags::Above;
  } else {
    flags |= CollisionFlags::Sides;
  }
}

glm::vec3 CapsuleMover::Walk(glm::vec3 pos, const glm::vec3& motion, bool grounded) {
  const glm::vec3 flat(motion.x, 0, motion.z);
  if (motion.y > 0) {
    pos = Up(pos, motion.y);
    bool blocked = false;
    return Side(pos, flat, blocked);
  }
  const CollisionFlags before = flags;
  const size_t touchedBefore = contacts ? contacts->size() : 0;
  bool blocked = false;
  const glm::vec3 slid = Side(pos, flat, blocked);
  if (blocked && grounded && stepOffset > 0) {
    // Try the same move lifted by the step offset, then set down again: taken if it lands on walkable ground
    // further along than the slide got.
    CapsuleMover attempt = *this;
    attempt.flags = before;
    std::vector<CapsuleContact> attemptContacts;
    attempt.contacts = contacts ? &attemptContacts : nullptr;
    glm::vec3 p = attempt.Up(pos, stepOffset);
    const float lifted = p.y - pos.y;
    bool ignored = false;
    p = attempt.Side(p, flat, ignored, false);
    const glm::vec3 dir = glm::normalize(flat);
    if (attempt.Down(p, lifted - std::min(0.f, motion.y)) && attempt.landedAt - (pos.y - bottom) <= stepOffset &&
        glm::dot(p - pos, dir) > glm::dot(slid - pos, dir) + kMinStepGain) {
      flags = attempt.flags;
      groundNormal = attempt.groundNormal;
      landedAt = attempt.landedAt;
      stepped = true;
      if (contacts) {
        contacts->resize(touchedBefore);
        contacts->insert(contacts->end(), attemptContacts.begin(), attemptContacts.end());
      }
      return p;
    }
  }
  pos = slid;
  if (motion.y < 0) Down(pos, -motion.y);
  return pos;
}

glm::vec3 CapsuleMover::Side(glm::vec3 pos, const glm::vec3& motion, bool& blocked, bool climb) {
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
    Touched(hit);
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

glm::vec3 CapsuleMover::Up(glm::vec3 pos, float dy) {
  const Hit hit = Sweep(pos, {0, dy, 0});
  if (!hit.hit) return pos + glm::vec3(0, dy, 0);
  Classify(hit.normal);
  Touched(hit);
  const float back = backOff / std::max(-hit.normal.y, 0.5f);
  return pos + glm::vec3(0, std::max(0.f, dy * hit.fraction - back), 0);
}

bool CapsuleMover::Down(glm::vec3& pos, float depth) {
  glm::vec3 remaining(0, -(depth + probe), 0);
  for (int i = 0; i < kMaxSlideIterations; ++i) {
    const Hit hit = Sweep(pos, remaining);
    if (!hit.hit) {
      // The probe's extra reach is for finding ground only; with none there, move just the asked distance.
      pos += remaining * (glm::length(remaining) - probe) / glm::length(remaining);
      return false;
    }
    Classify(hit.normal);
    Touched(hit);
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

glm::vec3 CapsuleMover::Depenetrate(glm::vec3 pos, std::vector<Collider*>* overlapped) const {
  for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
    bool moved = false;
    for (const PhysicsBody* body : obstacles->list) {
      glm::vec3 n(0, 1, 0);
      const float d = Distance({shape, pos, glm::quat(1, 0, 0, 0)}, PoseOf(*body, origin), &n);
      if (d >= 0 || glm::length(n) < kNegligibleMove) continue;
      pos += glm::normalize(n) * (backOff - d);
      moved = true;
      if (overlapped && std::find(overlapped->begin(), overlapped->end(), body->collider) == overlapped->end())
        overlapped->push_back(body->collider);
    }
    if (!moved) break;
  }
  return pos;
}

}  // namespace engine::physics_detail
