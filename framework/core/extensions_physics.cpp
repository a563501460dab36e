/*
 * Copies box collider settings and applies a distance-scaled force to a 2D body, each in a single
 * pass without stored state.
 */
#include "framework/core/extensions_physics.h"

#include "engine/core/log.h"

namespace ostrel {

void ExtensionsBoxCollider::Clone(engine::BoxCollider* target, const engine::BoxCollider* source) {
  if (!target || !source) {
    engine::Log::Warning("Source hoặc Target BoxCollider là null.");
    return;
  }
  target->SetCenter(source->Center());
  target->SetSize(source->Size());
  target->SetTrigger(source->IsTrigger());
  target->SetMaterialName(source->MaterialName());
}

void ExtensionsRigidbody2D::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              const glm::vec2& explosionPosition, float explosionRadius,
                                              float upwardsModifier, engine::ForceMode mode) {
  glm::vec2 v = explosionPosition - body.Position();
  float distance = glm::length(v);
  glm::vec2 direction(0);
  if (upwardsModifier == 0) {
    if (distance > 0) direction = v / distance;
  } else {
    // Only the direction uses the raised point; the falloff keeps the true distance. With the body
    // at (0, 0), point (3, 4), radius 10 and force 100, the magnitude is 50, giving (30, 40)
    // unraised.
    glm::vec2 w(v.x, v.y + upwardsModifier);
    if (glm::length(w) > 0.00001f) direction = w / glm::length(w);
  }
  float magnitude = explosionForce * (1 - glm::clamp(distance / explosionRadius, 0.0f, 1.0f));
  body.AddForce(direction * magnitude, mode);
}

}  // namespace ostrel
