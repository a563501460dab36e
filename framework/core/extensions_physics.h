#pragma once
// Physics helpers: copying a box collider's shape, and a blast that pulls a 2D body.

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace ostrel {

namespace ExtensionsBoxCollider {
/// Copies centre, size, trigger flag and physics material from `source` to `target`. With either missing it logs
/// a warning and does nothing.
void Clone(engine::BoxCollider* target, const engine::BoxCollider* source);
}  // namespace ExtensionsBoxCollider

namespace ExtensionsRigidbody2D {
/// A force of `explosionForce` x (1 - clamp01(distance / radius)) on the body, pointing from the body towards
/// `explosionPosition`; `upwardsModifier` (when not 0) raises that point by as much before the direction is
/// taken. Nothing at or beyond the radius.
void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, const glm::vec2& explosionPosition,
                       float explosionRadius, float upwardsModifier = 0,
                       engine::ForceMode mode = engine::ForceMode::Force);
}  // namespace ExtensionsRigidbody2D

}  // namespace ostrel
