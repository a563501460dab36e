#pragma once
// Triangle meshes with per-vertex colour, built on the CPU from primitives and uploaded once.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::u8vec4 color;
};

/// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  bool empty = true;
  void Add(const glm::vec3& p);
  void Add(const Bounds& other);
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  /// The box around this one after `transform`.
  Bounds Transformed(const glm::mat4& transform) const;
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  const Bounds& GetBounds() const { return bounds; }
  void RecalculateBounds();
  /// Appends another mesh placed by `transform`, with its colours multiplied by `tint`.
  void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1));

  /// GL objects, created on first draw (needs a current context).
  unsigned VertexArray();
  unsigned InstanceBuffer() const { return instanceBuffer; }
  ~Mesh();

 private:
  Bounds bounds;
  unsigned vao = 0, vbo = 0, ibo = 0, instanceBuffer = 0;
};

}  // namespace engine
