#pragma once
// Triangle meshes on the CPU: position, normal and an RGBA8 vertex colour per vertex, 32-bit indices.
// Models are built into one of these at load; the renderer uploads it once and draws it instanced.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/bounds.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  uint32_t color = 0xFFFFFFFF;  ///< RGBA8, red in the lowest byte (GL's byte order).
};

/// Packs a 0..1 colour into MeshVertex::color.
uint32_t PackColor(const glm::vec4& color);
glm::vec4 UnpackColor(uint32_t color);

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  ///< Triangles; cross(b - a, c - a) points out of the surface.
  Bounds bounds;

  size_t TriangleCount() const { return indices.size() / 3; }
  uint32_t VertexBase() const { return static_cast<uint32_t>(vertices.size()); }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  /// Two triangles a-b-c, a-c-d.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  /// Appends `other` moved by `transform` (normals by its inverse transpose), its colours multiplied by `tint`
  /// (as a renderer's tint would colour it).
  void Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1));
  void RecomputeBounds();
};

/// What PlaceVertices writes of each vertex.
enum class PlacedParts { All, PositionsOnly };

/// Writes `source`'s vertices moved by `transform` to `out`, which has room for all of them: a mesh put in
/// place on the CPU for the lit or shadow program, every frame, so only what those programs need. Normals go by
/// the inverse transpose but keep its length (the programs normalise them; MeshData::Append normalises after);
/// colours are multiplied by `tint`. With PositionsOnly (the shadow program reads nothing else) the normals and
/// colours in `out` are left as they were.
void PlaceVertices(const MeshData& source, const glm::mat4& transform, const glm::vec4& tint, MeshVertex* out,
                   PlacedParts parts = PlacedParts::All);
/// Writes `source`'s indices plus `base` to `out`, which has room for all of them; a mirroring `transform`
/// has its winding turned back.
void PlaceIndices(const MeshData& source, const glm::mat4& transform, uint32_t base, uint32_t* out);

}  // namespace engine
