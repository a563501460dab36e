#pragma once
// The shapes models are made of. Each builder returns a mesh around the origin in one colour, with smooth
// normals where the surface is round and sharp ones at its edges. Segment counts stay low: the software
// rasteriser draws the whole frame.

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/mesh.h"

namespace engine::primitives {

/// A box of `size` with edges rounded by `radius` (clamped to half the smallest side).
Mesh RoundedBox(glm::vec3 size, float radius, glm::vec4 color, int segments = 3);
Mesh Sphere(float radius, glm::vec4 color, int segments = 16);
/// A capsule along y: total height, radius.
Mesh Capsule(float height, float radius, glm::vec4 color, int segments = 12);
/// A cylinder along y, centred on the origin; radiusTop 0 makes a cone.
Mesh Cylinder(float height, float radiusBottom, float radiusTop, glm::vec4 color, int segments = 16);
/// A ring in the xz plane: major (ring) and minor (tube) radius.
Mesh Torus(float majorRadius, float minorRadius, glm::vec4 color, int segments = 16, int sides = 8);
/// A surface of revolution around y from profile points (x = radius, y = height), bottom to top.
Mesh Lathe(const std::vector<glm::vec2>& profile, glm::vec4 color, int segments = 16);
/// A flat outline (xy, counter-clockwise, convex or star-shaped around its centre) extruded along z by depth.
Mesh Extrusion(const std::vector<glm::vec2>& outline, float depth, glm::vec4 color);

}  // namespace engine::primitives
