/*
 * Mirrors registered colliders into Bullet's AABB tree and turns changes in which pairs touch into
 * enter and exit events. A PhysicsBody is the link: its collision object points back to it through
 * the user pointer, its collider points to it through `body`, and `bodies` owns it. Place copies a
 * collider's shape and pose into the body, and Refresh calls it again once something has changed.
 * The contact pass reads those copies rather than the transforms, so a sync must come before it.
 * The tree yields candidates by bounds alone; the narrow-phase helpers then decide whether a pair
 * touches.
 */
#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Rigid-body colliders closer than this count as touching for collision begin and end.
constexpr float kContactOffset = 0.01f;

btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// Appends each body the tree reports to `out`, which must be set before the test starts. The cast
// back relies on Add having stored the PhysicsBody as the object's user pointer.
struct AabbCollector : btBroadphaseAabbCallback {
  std::vector<const PhysicsBody*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    out->push_back(static_cast<const PhysicsBody*>(object->getUserPointer()));
    return true;
  }
};
}  // namespace

// Bullet's collision world supplies the broadphase (a dynamic AABB tree); narrow-phase tests are our own, rebased.
struct PhysicsWorld::Broadphase {
  // Declaration order matters: each member is built from those above it, and destruction runs in
  // reverse, so the world goes before the tree and dispatcher it points to.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btNullPairCache pairs;  // pairs are found by our own contact pass; Bullet need not keep them
  btDbvtBroadphase tree{&pairs};
  btCollisionWorld world{&dispatcher, &tree, &configuration};
};

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

PhysicsWorld::PhysicsWorld() : broadphase(std::make_unique<Broadphase>()) {
  // No pairs are kept, so a moved body need not look for new ones: without this every move walks the tree
  // around it, which grows with the square of a crowd standing together.
  broadphase->tree.m_deferedcollide = true;
  std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
}

// Colliders and rigid bodies can outlive the world, so their links to it are cut here. With `body`
// null, a later Remove or SyncCollider on the collider does nothing.
PhysicsWorld::~PhysicsWorld() {
  for (auto& body : bodies) {
    broadphase->world.removeCollisionObject(body->object.get());
    body->collider->body = nullptr;
  }
  for (Rigidbody* rigid : rigidbodies) rigid->registered = false;
}

PhysicsWorld* PhysicsWorld::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  Runtime& runtime = Runtime::Current();
  if (auto* world = runtime.FindModule<PhysicsWorld>()) return *world;
  return runtime.AddModule(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("physics: layer pair {} / {} is out of range 0..31", a, b);
    return;
  }
  // Both rows are written to keep the matrix symmetric: for layers 3 and 5, row 3 changes bit 5
  // and row 5 changes bit 3.
  if (collide) {
    matrix[a] |= LayerBit(b);
    matrix[b] |= LayerBit(a);
  } else {
    matrix[a] &= ~LayerBit(b);
    matrix[b] &= ~LayerBit(a);
  }
}

// A layer out of range collides with nothing: as `a` it gives an empty mask, as `b` an empty bit.
bool PhysicsWorld::LayersCollide(int a, int b) const {
  return (CollisionMask(a) & LayerBit(b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? matrix[layer] : 0;
}

// Registering twice has no effect. `order` comes from a counter that only grows, so it still
// reflects registration order after removals.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.body) return;
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  body->order = ++registrations;
  body->object = std::make_unique<btCollisionObject>();
  body->object->setUserPointer(body.get());
  body->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  body->mobile = dynamic_cast<CharacterController*>(&collider) || dynamic_cast<KinematicCharacterMotor*>(&collider) ||
                 collider.AttachedRigidbody();
  body->rigid = collider.AttachedRigidbody() != nullptr;
  // Place must run before the object joins the Bullet world, which computes the new entry's bounds
  // from its shape and transform.
  Place(*body);
  broadphase->world.addCollisionObject(body->object.get());
  collider.body = body.get();
  if (!body->mobile) ++staticGeneration;
  bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.body) return;
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == collider.body; });
  if (it != bodies.end()) {
    if (!(*it)->mobile) ++staticGeneration;
    // The tree holds a raw pointer to the object, so it must leave the world before the erase
    // destroys it.
    broadphase->world.removeCollisionObject((*it)->object.get());
    bodies.erase(it);
  }
  collider.body = nullptr;
}

// Colliders registered before their rigid body are switched to mobile here; those registered later
// pick it up in Add. Each one that was static bumps the generation, because it drops out of
// StaticColliders.
void PhysicsWorld::AddRigidbody(Rigidbody& rigid) {
  if (std::find(rigidbodies.begin(), rigidbodies.end(), &rigid) == rigidbodies.end()) rigidbodies.push_back(&rigid);
  for (Collider* collider : rigid.Owner().GetComponentsInChildren<Collider>(true))
    if (collider->body) {
      if (!collider->body->mobile) ++staticGeneration;
      collider->body->mobile = collider->body->rigid = true;
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigid) {
  std::erase(rigidbodies, &rigid);
}

void PhysicsWorld::Place(PhysicsBody& body) {
  Collider& collider = *body.collider;
  Transform& transform = collider.GetTransform();
  ColliderShape shape = collider.Shape();
  glm::vec3 scale = glm::abs(transform.LossyScale());
  // The Bullet shape is rebuilt only when the local shape or the absolute scale differs; plain
  // movement keeps it. Since signs are dropped, scales (-2, 1, 1) and (2, 1, 1) share a shape.
  if (!body.shape || !(shape == body.localShape) || scale != body.scale) {
    body.shape = physics_detail::MakeShape(shape, scale);
    body.localShape = shape;
    body.scale = scale;
    body.object->setCollisionShape(body.shape.get());
  }
  body.position = transform.TransformPoint(shape.center);
  body.rotation = transform.Rotation();
  body.transformVersion = transform.Version();
  body.layer = collider.Owner().Layer();
  body.trigger = collider.IsTrigger();
  btTransform pose(btQuaternion(body.rotation.x, body.rotation.y, body.rotation.z, body.rotation.w),
                   ToBt(body.position));
  body.object->setWorldTransform(pose);
  btVector3 min, max;
  body.shape->getAabb(pose, min, max);
  body.boundsMin = ToGlm(min);
  body.boundsMax = ToGlm(max);
  // Skipped on the first placement, when Add has not yet put the object into the world and there
  // is no tree entry to update.
  if (body.placed) broadphase->world.updateSingleAabb(body.object.get());
  body.placed = true;
}

// Returns whether anything was adopted. A version mismatch catches moves, while layer, trigger
// flag and shape are compared directly because they can change without the transform changing.
bool PhysicsWorld::Refresh(PhysicsBody& body) {
  Collider& collider = *body.collider;
  const bool moved = collider.GetTransform().Version() != body.transformVersion;
  if (!moved && collider.Owner().Layer() == body.layer && collider.IsTrigger() == body.trigger &&
      collider.Shape() == body.localShape)
    return false;
  // The old `mobile` value is tested before it is changed, so a static collider's first move bumps
  // the generation once and later moves do not. A change of layer, trigger flag or shape alone
  // leaves it static and bumps every time.
  if (!body.mobile) ++staticGeneration;
  if (moved) body.mobile = true;  // a collider moved by script can start contacts like a kinematic body
  Place(body);
  return true;
}

void PhysicsWorld::SyncTransforms() {
  for (auto& body : bodies) Refresh(*body);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  if (collider.body) Refresh(*collider.body);
}

std::vector<const Collider*> PhysicsWorld::StaticColliders(LayerMask mask) const {
  std::vector<const Collider*> out;
  for (auto& body : bodies)
    if (!body->mobile && !body->trigger && (LayerBit(body->layer) & mask)) out.push_back(body->collider);
  return out;
}

// Appends to `out` without clearing it. Hits are by bounds only, so callers still need an exact
// test.
void PhysicsWorld::Query(const glm::vec3& min, const glm::vec3& max, std::vector<const PhysicsBody*>& out) const {
  AabbCollector collector;
  collector.out = &out;
  broadphase->tree.aabbTest(ToBt(min), ToBt(max), collector);
}

void PhysicsWorld::Gather(const glm::vec3& min, const glm::vec3& max, LayerMask mask, const Collider* self,
                          std::vector<const PhysicsBody*>& out) const {
  // Only entries added by this call are filtered; whatever `out` already held stays. The partition
  // does not preserve order, so results come in no particular sequence.
  const size_t first = out.size();
  Query(min, max, out);
  auto keep = [&](const PhysicsBody* b) { return !b->trigger && b->collider != self && (LayerBit(b->layer) & mask); };
  out.erase(std::partition(out.begin() + first, out.end(), keep), out.end());
}

void PhysicsWorld::FixedStep(float dt) {
  // The first sync lets rigid bodies step against current poses; the second adopts the moves they
  // just made, so contacts are not judged on old positions.
  SyncTransforms();
  StepRigidbodies(dt);
  SyncTransforms();
  UpdateContacts();
}

void PhysicsWorld::StepRigidbodies(float dt) {
  std::vector<Ref<Rigidbody>> live;  // a body's step may add or remove bodies
  // The loop runs over a copy, so a body added during a step waits for the next one and a
  // destroyed one resolves to null. Swapping with the scratch list reuses its capacity.
  live.swap(liveScratch);
  live.assign(rigidbodies.begin(), rigidbodies.end());
  for (auto& ref : live)
    if (Rigidbody* rigid = ref.Get(); rigid && rigid->IsActiveAndEnabled()) rigid->Step(dt, *this);
  live.clear();
  liveScratch.swap(live);
}

void PhysicsWorld::UpdateContacts() {
  std::vector<Touch>& now = touching;
  now.clear();
  std::vector<const PhysicsBody*>& near = nearScratch;
  for (auto& body : bodies) {
    // Only triggers and rigid-body colliders search for partners; other colliders are found as
    // someone's neighbour.
    if (!body->trigger && !body->rigid) continue;
    near.clear();
    const glm::vec3 pad(body->trigger ? 0.f : kContactOffset);
    Query(body->boundsMin - pad, body->boundsMax + pad, near);
    const auto self = physics_detail::PoseOf(*body, body->position);
    for (const PhysicsBody* other : near) {
      if (other == body.get() || !LayersCollide(body->layer, other->layer)) continue;
      const bool trigger = body->trigger || other->trigger;
      // A trigger pair needs at least one mobile side, so a static zone never reports the static
      // scenery it overlaps.
      if (trigger ? !(body->mobile || other->mobile) : other->trigger) continue;
      const auto otherPose = physics_detail::PoseOf(*other, body->position);
      // Trigger pairs must really touch, while solid pairs count within the contact offset: a gap
      // of 0.005 is a collision but not a trigger overlap.
      if (trigger ? !physics_detail::Touch(self, otherPose)
                  : physics_detail::Distance(self, otherPose) > kContactOffset)
        continue;
      const uint64_t ida = body->collider->Id(), idb = other->collider->Id();
      // Ordering the ids gives both findings of a pair one key: 7 meeting 3 and 3 meeting 7 both
      // become {3, 7}.
      Pair key{std::min(ida, idb), std::max(ida, idb)};
      now.push_back({key, now.size(), Contact{Ref<Collider>(body->collider), Ref<Collider>(other->collider), trigger}});
    }
  }
  // Each pair once, the first one found (both bodies of a pair may look for it).
  std::sort(now.begin(), now.end(),
            [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.found < y.found; });
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            now.end());
  // The binary search needs sorted lists: `now` was sorted above, and `contacts` is the sorted
  // list of the previous step.
  auto has = [](const std::vector<Touch>& list, const Pair& key) {
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const Touch& t, const Pair& k) { return t.key < k; });
    return it != list.end() && it->key == key;
  };
  exits.clear();
  enters.clear();
  // If the last step held {1,2} and {1,3} and this one holds {1,3} and {2,4}, then {1,2} exits,
  // {2,4} enters and {1,3} stays silent. An exit uses the stored contact, so it keeps the trigger
  // flag from the last step the pair touched.
  for (const Touch& t : contacts)
    if (!has(now, t.key)) exits.push_back(t.contact);
  for (const Touch& t : now)
    if (!has(contacts, t.key)) enters.push_back(t.contact);
  contacts.swap(now);
  // Exits first: a collider that jumped from one zone into another leaves before it arrives.
  for (auto* list : {&exits, &enters})
    for (Contact& contact : *list) {
      const bool enter = list == &enters;
      Collider* a = contact.a.Get();
      Collider* b = contact.b.Get();
      if (!a || !b) continue;  // the other side is destroyed: there is no collider left to report
      Notify(*a, *b, contact.trigger, enter);
      // The first call's hooks may have destroyed either collider, so both references are resolved
      // again before `a` and `b` are used.
      if (contact.a.Get() && contact.b.Get()) Notify(*b, *a, contact.trigger, enter);
    }
}

void PhysicsWorld::Notify(Collider& target, Collider& other, bool trigger, bool enter) {
  // The receivers are held by reference while their hooks run, which may add or remove components or raise
  // another event: one list per depth of nesting, kept, so a zone entered every frame allocates nothing.
  static std::vector<std::vector<Ref<Behaviour>>> lists;
  static size_t depth = 0;
  if (lists.size() <= depth) lists.resize(depth + 1);
  std::vector<Ref<Behaviour>> receivers;
  // The list is moved out of its slot because a nested call may resize `lists` and relocate its
  // elements. The outer call uses slot 0, a call raised from its hooks slot 1.
  receivers.swap(lists[depth]);
  ++depth;
  receivers.clear();
  for (const auto& component : target.Owner().Components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && component->IsAlive())
      receivers.emplace_back(behaviour);
  // Runs on every way out of the function, exceptions included: it drops the references, lowers
  // `depth` and returns the buffer to the slot it came from.
  struct Return {
    std::vector<Ref<Behaviour>>& list;
    ~Return() {
      list.clear();
      lists[--depth].swap(list);
    }
  } giveBack{receivers};
  for (auto& ref : receivers) {
    Behaviour* behaviour = ref.Get();
    // Checked for each receiver, since an earlier hook may have destroyed this behaviour or the
    // other collider.
    if (!behaviour || IsNone(&other)) continue;
    if (trigger && enter) Runtime::Guard("OnTriggerEnter", [&] { behaviour->OnTriggerEnter(other); });
    if (trigger && !enter) Runtime::Guard("OnTriggerExit", [&] { behaviour->OnTriggerExit(other); });
    if (!trigger && enter) Runtime::Guard("OnCollisionEnter", [&] { behaviour->OnCollisionEnter(other); });
    if (!trigger && !enter) Runtime::Guard("OnCollisionExit", [&] { behaviour->OnCollisionExit(other); });
  }
}

bool PhysicsWorld::BareCapsuleSweep(const glm::vec3& from, const glm::vec3& to, float radius, float height) const {
  // Bullet's capsule height excludes the caps: radius 0.5 and height 2 give a middle section of 1.
  // A height below the diameter gives 0, which is a sphere.
  btCapsuleShape capsule(radius, std::max(0.f, height - 2 * radius));
  btCollisionWorld::ClosestConvexResultCallback result(ToBt(from), ToBt(to));
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  broadphase->world.convexSweepTest(&capsule, a, b, result);
  return result.hasHit();
}

}  // namespace engine
