#pragma once
// The coloured primitives models are made of. Each generator appends to a mesh in the primitive's own space
// (centred on the origin, y up) with smooth normals where the surface is round and hard edges where it is
// not; Model places them with a transform. Segment counts are kept modest: a whole scene must stay near
// 50,000 triangles.

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/mesh.h"

namespace engine {

/// One point of a lathe profile: (radius, height) and the outward normal in that plane.
struct ProfilePoint {
  glm::vec2 point{0};
  glm::vec2 normal{1, 0};
};

namespace primitives {

constexpr int kDefaultRoundSegments = 2;  ///< Steps per quarter turn of a rounded box's edge.
constexpr int kDefaultAround = 16;        ///< Steps around the y axis for round shapes.
constexpr int kDefaultRings = 8;          ///< Steps from pole to pole of a sphere.
constexpr float kSharpAngleDegrees = 50;  ///< Profile corners sharper than this get a hard edge.

/// A box of `size` whose edges are rounded with `radius` (0 gives a sharp box).
void RoundedBox(MeshData& mesh, glm::vec3 size, float radius, int segments, uint32_t color);
void Sphere(MeshData& mesh, float radius, int around, int rings, uint32_t color);
/// Along y; `height` includes both caps (at least 2 * radius).
void Capsule(MeshData& mesh, float radius, float height, int around, uint32_t color);
/// `radiusTop` differs from `radius` for a tapered one.
void Cylinder(MeshData& mesh, float radius, float radiusTop, float height, int around, uint32_t color);
/// Base at -height / 2, tip at +height / 2.
void Cone(MeshData& mesh, float radius, float height, int around, uint32_t color);
/// Around the y axis: `radius` to the tube's centre, `tube` the tube's radius.
void Torus(MeshData& mesh, float radius, float tube, int around, int sides, uint32_t color);
/// Revolves (radius, height) points, listed bottom to top, around the y axis.
void Lathe(MeshData& mesh, const std::vector<glm::vec2>& profile, int around, uint32_t color);
/// A 2D outline in the xy plane (either winding, simple polygon) extruded `depth` along z, centred.
void Extrusion(MeshData& mesh, const std::vector<glm::vec2>& outline, float depth, uint32_t color);

/// Revolves a profile with given normals; the general form behind every round shape.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int around, uint32_t color);
/// Normals for a polyline profile: averaged at gentle bends, a duplicated point with two normals at sharp ones.
std::vector<ProfilePoint> ProfileFromPolyline(const std::vector<glm::vec2>& points);
/// Triangle indices for a simple polygon (ear clipping); empty when it has fewer than three points.
std::vector<uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& outline);

}  // namespace primitives
}  // namespace engine
