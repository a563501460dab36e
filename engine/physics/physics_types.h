#pragma once
// Plain values shared by the physics queries and components: hits, layer masks and controller collision flags.
// Distances are world units; normals are unit length and point out of the surface that was hit.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Collider;

/// One bit per layer (0..31). A query or a collision only sees colliders whose layer bit is set in its mask.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

/// Whether a query reports trigger colliders. Queries ignore them unless asked.
enum class QueryTriggers { Ignore, Collide };

/// What a cast reports. `collider` is valid for the current call only; store a Ref if it must outlive it.
struct RaycastHit {
  glm::vec3 point{0};   ///< World contact point on the surface that was hit.
  glm::vec3 normal{0};  ///< Surface normal at the contact, facing the caster.
  float distance = 0;   ///< Travel of the cast's origin along its direction up to the contact.
  Collider* collider = nullptr;
};

/// Options common to every query. Colliders the query starts inside are always skipped: probes that start in
/// the caster's own capsule must not report it.
struct QueryFilter {
  LayerMask mask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Ignore;
  const Collider* ignore = nullptr;  ///< One more collider to skip (usually the caster's own).
};

/// Which sides of a character controller's capsule the last move was blocked on.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
  return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

}  // namespace engine
