#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

uint32_t PackColor(const glm::vec4& color) {
  auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 | channel(color.a) << 24;
}

glm::vec4 UnpackColor(uint32_t c) {
  return glm::vec4(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, (c >> 24) & 0xFF) / 255.0f;
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& tint) {
  const bool tinted = tint != glm::vec4(1);
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  uint32_t base = VertexBase();
  vertices.reserve(vertices.size() + other.vertices.size());
  for (MeshVertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1));
    glm::vec3 n = normalMatrix * v.normal;
    float length = glm::length(n);
    v.normal = length > 1e-8f ? n / length : glm::vec3(0, 1, 0);
    if (tinted) v.color = PackColor(UnpackColor(v.color) * tint);
    bounds.Encapsulate(v.position);
    vertices.push_back(v);
  }
  indices.reserve(indices.size() + other.indices.size());
  // A mirroring transform turns the winding inside out; flip it back.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
    if (mirrored) std::swap(b, c);
    AddTriangle(a, b, c);
  }
}

void MeshData::RecomputeBounds() {
  bounds = {};
  for (const MeshVertex& v : vertices) bounds.Encapsulate(v.position);
}

}  // namespace engine
