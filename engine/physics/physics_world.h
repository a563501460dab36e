#pragma once
// The collision world: every enabled collider, the 32x32 layer collision matrix, gravity, scene queries, trigger and
// collision events, and the simple rigid bodies. A RuntimeModule: each fixed step it adopts moved transforms,
// integrates rigid bodies, then reports contact changes. Components reach it through PhysicsWorld::Get().
//
// Queries skip colliders they start inside (probes starting in the caster's own capsule), skip triggers unless
// asked, and see transforms as of the last sync (each fixed step, frame start and after the update phase; call
// SyncTransforms() to see writes made since).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/runtime.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsBody;

class PhysicsWorld : public RuntimeModule {
 public:
  static constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};

  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The running engine's world, added to the Runtime on first use.
  static PhysicsWorld& Get();
  /// The running engine's world, or nullptr when there is none (or no Runtime).
  static PhysicsWorld* Find();

  glm::vec3 Gravity() const { return gravity; }
  void SetGravity(const glm::vec3& value) { gravity = value; }

  /// Layer collision matrix (symmetric; all pairs collide by default). Governs contacts, triggers and controllers.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  /// The layers that layer `layer` collides with.
  LayerMask CollisionMask(int layer) const;

  // Queries. `direction` need not be normalised; a zero direction or a non-positive distance finds nothing.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const QueryFilter& filter = {}) const;
  std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, const QueryFilter& filter = {}) const;
  /// An oriented box (half extents in its own frame) swept without turning.
  std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                                    const glm::quat& orientation, float maxDistance,
                                    const QueryFilter& filter = {}) const;
  /// A capsule between the centres of its two caps.
  std::optional<RaycastHit> CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                        const glm::vec3& direction, float maxDistance,
                                        const QueryFilter& filter = {}) const;
  /// Colliders touching or inside the shape, in registration order. Here "start inside" is the point, so nothing
  /// is skipped for it.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {}) const;
  /// The same into `out` (cleared first), so a caller that asks every frame keeps one buffer.
  void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                     const QueryFilter& filter = {}) const;
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                                    const QueryFilter& filter = {}) const;

  /// Adopts every transform change since the last sync.
  void SyncTransforms();
  /// Adopts one collider's transform change now (a controller does so before each move).
  void SyncCollider(Collider& collider);

  size_t ColliderCount() const { return bodies.size(); }
  /// Bumps whenever a collider that is not mobile is added, removed or reshaped (the navigation mesh rebuilds).
  uint64_t StaticGeneration() const { return staticGeneration; }
  /// Enabled non-trigger colliders that are not mobile and whose layer is in `mask`.
  std::vector<const Collider*> StaticColliders(LayerMask mask) const;

  void BeginFrame() override { SyncTransforms(); }
  void FixedStep(float dt) override;
  void AfterUpdate() override { SyncTransforms(); }

  // For the engine's physics components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  /// Non-trigger bodies, not `self`, whose bounds meet the box and whose layer is in `mask`.
  void Gather(const glm::vec3& min, const glm::vec3& max, LayerMask mask, const Collider* self,
              std::vector<const PhysicsBody*>& out) const;
  /// For benchmarks: one plain Bullet capsule sweep through the whole world (its own broadphase and narrow phase,
  /// no rebasing), the yardstick a controller move is measured against. Returns whether it hit.
  bool BareCapsuleSweep(const glm::vec3& from, const glm::vec3& to, float radius, float height) const;
  /// Calls OnTriggerEnter/Exit or OnCollisionEnter/Exit on every live Behaviour of `target`'s object.
  static void Notify(Collider& target, Collider& other, bool trigger, bool enter);

 private:
  struct Pair {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    auto operator<=>(const Pair&) const = default;
  };
  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
  };

  void Place(PhysicsBody& body);
  bool Refresh(PhysicsBody& body);
  void StepRigidbodies(float dt);
  void UpdateContacts();
  std::optional<RaycastHit> Cast(const void* shape, const glm::vec3& origin, const glm::quat& rotation,
                                 const glm::vec3& direction, float maxDistance, const QueryFilter& filter,
                                 bool isRay) const;
  void Overlap(const void* shape, const glm::vec3& center, const glm::quat& rotation, const QueryFilter& filter,
               std::vector<Collider*>& out) const;
  bool Passes(const PhysicsBody& body, const QueryFilter& filter) const;
  void Query(const glm::vec3& min, const glm::vec3& max, std::vector<const PhysicsBody*>& out) const;

  glm::vec3 gravity = kDefaultGravity;
  LayerMask matrix[kLayerCount];
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // registration order
  std::vector<Rigidbody*> rigidbodies;
  /// Touching pairs as of the last step, sorted by pair; `touching`, `exits` and `enters` are the step's own
  /// lists, kept so a step allocates nothing once they have grown.
  struct Touch {
    Pair key;
    size_t found = 0;  // order found in the step: the first finding of a pair is kept
    Contact contact;
  };
  std::vector<Touch> contacts, touching;
  std::vector<Contact> exits, enters;
  std::vector<const PhysicsBody*> nearScratch;
  std::vector<Ref<Rigidbody>> liveScratch;
  mutable std::vector<const PhysicsBody*> queryScratch;
  uint64_t staticGeneration = 1;
  uint64_t registrations = 0;
  struct Broadphase;
  std::unique_ptr<Broadphase> broadphase;
};

}  // namespace engine
