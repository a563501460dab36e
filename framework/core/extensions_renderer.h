#pragma once
// Resizing a drawn model by its world bounds: the scale is multiplied, per axis, by target size / current world
// size, so the bounds take the target size. A renderer of zero size on an axis gives an infinite scale, unchecked.

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"

namespace ostrel::ExtensionsRenderer {

void SetSize(engine::MeshRenderer& renderer, const glm::vec3& targetSize);
inline void SetSize(engine::MeshRenderer& renderer, float x, float y, float z) {
  SetSize(renderer, glm::vec3(x, y, z));
}
/// The same for x and z; the y scale stays.
void SetSizeXZ(engine::MeshRenderer& renderer, float x, float z);
/// The same ratio applied to the parent's scale (the renderer sits under a pivot object). Without a parent it
/// logs an error and does nothing.
void SetSizeWithParentPivot(engine::MeshRenderer& renderer, const glm::vec3& targetSize);

}  // namespace ostrel::ExtensionsRenderer
