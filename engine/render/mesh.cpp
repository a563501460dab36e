#include "engine/render/mesh.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void Bounds::Add(const glm::vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
  } else {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

void Bounds::Add(const Bounds& other) {
  if (other.empty) return;
  Add(other.min);
  Add(other.max);
}

Bounds Bounds::Transformed(const glm::mat4& t) const {
  Bounds out;
  if (empty) return out;
  for (int i = 0; i < 8; ++i)
    out.Add(glm::vec3(t * glm::vec4(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z, 1)));
  return out;
}

void Mesh::RecalculateBounds() {
  bounds = Bounds();
  for (const Vertex& v : vertices) bounds.Add(v.position);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
  uint32_t base = static_cast<uint32_t>(vertices.size());
  glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (const Vertex& v : other.vertices) {
    glm::vec4 c = glm::vec4(v.color) * tint;
    vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal),
                        glm::u8vec4(glm::clamp(c, glm::vec4(0), glm::vec4(255)))});
  }
  for (size_t i = 0; i < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    // A mirroring transform flips the winding; swap back so outward faces stay front faces.
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  RecalculateBounds();
}

unsigned Mesh::VertexArray() {
  if (vao) return vao;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Per-instance: a 4x3 world matrix (camera-relative) in attributes 3..5 and a tint in 6.
  glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei kStride = 16 * sizeof(float);
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(3 + i));
    glVertexAttribPointer(static_cast<GLuint>(3 + i), 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
    glVertexAttribDivisor(static_cast<GLuint>(3 + i), 1);
  }
  glBindVertexArray(0);
  return vao;
}

Mesh::~Mesh() {
  if (vao) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &instanceBuffer);
  }
}

}  // namespace engine
