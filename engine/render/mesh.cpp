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

namespace {
/// A colour times a tint as PackColor(UnpackColor(color) * tint) has it, without the vector round trip.
uint32_t TintColor(uint32_t color, const glm::vec4& tint) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    float v = static_cast<float>((color >> (8 * k)) & 0xFF) / 255.0f * tint[k];
    out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f) << (8 * k);
  }
  return out;
}
}  // namespace

void MeshData::Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& tint) {
  const size_t firstVertex = vertices.size(), firstIndex = indices.size();
  const uint32_t base = VertexBase();
  // Grown geometrically: a mesh built from many parts would otherwise be copied once per part.
  auto grow = [](auto& v, size_t more) {
    if (v.capacity() < v.size() + more) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
    v.resize(v.size() + more);
  };
  grow(vertices, other.vertices.size());
  PlaceVertices(other, transform, tint, vertices.data() + firstVertex);
  // What the programs would redo is done here once: a built mesh keeps unit normals and its bounds.
  for (size_t i = firstVertex; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    float length = glm::length(v.normal);
    v.normal = length > 1e-8f ? v.normal / length : glm::vec3(0, 1, 0);
    bounds.Encapsulate(v.position);
  }
  grow(indices, other.indices.size() / 3 * 3);
  PlaceIndices(other, transform, base, indices.data() + firstIndex);
}

void PlaceVertices(const MeshData& source, const glm::mat4& transform, const glm::vec4& tint, MeshVertex* out,
                   PlacedParts parts) {
  const glm::vec3 c0(transform[0]), c1(transform[1]), c2(transform[2]), c3(transform[3]);
  const size_t count = source.vertices.size();
  const MeshVertex* in = source.vertices.data();
  if (parts == PlacedParts::PositionsOnly) {
    for (size_t i = 0; i < count; ++i) {
      const glm::vec3& p = in[i].position;
      out[i].position = (c0 * p.x + c1 * p.y) + (c2 * p.z + c3);  // summed as glm's matrix product sums
    }
    return;
  }
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const bool tinted = tint != glm::vec4(1);
  // Models have few colours, and a run of vertices mostly shares one: the last one tinted is kept.
  uint32_t lastColor = count ? in[0].color : 0, lastTinted = tinted ? TintColor(lastColor, tint) : lastColor;
  for (size_t i = 0; i < count; ++i) {
    const MeshVertex& v = in[i];
    MeshVertex& o = out[i];
    o.position = (c0 * v.position.x + c1 * v.position.y) + (c2 * v.position.z + c3);
    o.normal = normalMatrix * v.normal;
    if (!tinted) {
      o.color = v.color;
    } else {
      if (v.color != lastColor) {
        lastColor = v.color;
        lastTinted = TintColor(v.color, tint);
      }
      o.color = lastTinted;
    }
  }
}

void PlaceIndices(const MeshData& source, const glm::mat4& transform, uint32_t base, uint32_t* out) {
  const size_t count = source.indices.size() / 3 * 3;
  const uint32_t* in = source.indices.data();
  if (glm::determinant(glm::mat3(transform)) < 0) {
    for (size_t i = 0; i < count; i += 3) {
      out[i] = in[i] + base;
      out[i + 1] = in[i + 2] + base;
      out[i + 2] = in[i + 1] + base;
    }
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = in[i] + base;
  }
}

void MeshData::RecomputeBounds() {
  bounds = {};
  for (const MeshVertex& v : vertices) bounds.Encapsulate(v.position);
}

}  // namespace engine
