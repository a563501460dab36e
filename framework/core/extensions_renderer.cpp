/*
 * Rescales an object, or its parent, so that the renderer's world bounds reach a wanted size,
 * using one shared per-axis ratio.
 */
#include "framework/core/extensions_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ostrel::ExtensionsRenderer {

namespace {
// A world size of 2 and a target of 3 give 1.5, which turns a local scale of 4 into 6.
glm::vec3 Ratio(const engine::MeshRenderer& renderer, const glm::vec3& targetSize) {
  return targetSize / renderer.WorldBounds().Size();
}
}  // namespace

void SetSize(engine::MeshRenderer& renderer, const glm::vec3& targetSize) {
  engine::Transform& t = renderer.Owner().GetTransform();
  t.SetLocalScale(Ratio(renderer, targetSize) * t.LocalScale());
}

void SetSizeXZ(engine::MeshRenderer& renderer, float x, float z) {
  engine::Transform& t = renderer.Owner().GetTransform();
  // The 0 for y is a filler; its ratio is never read.
  glm::vec3 ratio = Ratio(renderer, {x, 0, z});
  glm::vec3 scale = t.LocalScale();
  t.SetLocalScale({scale.x * ratio.x, scale.y, scale.z * ratio.z});
}

void SetSizeWithParentPivot(engine::MeshRenderer& renderer, const glm::vec3& targetSize) {
  engine::SceneObject* parent = renderer.Owner().Parent();
  if (!parent) {
    engine::Log::Error("Object has no parent. This function requires a parent to scale.");
    return;
  }
  engine::Transform& t = parent->GetTransform();
  // Scaling the parent also scales and shifts whatever else hangs under it.
  t.SetLocalScale(Ratio(renderer, targetSize) * t.LocalScale());
}

}  // namespace ostrel::ExtensionsRenderer
