#include "engine/render/primitives.h"

#include <cmath>

namespace engine::primitives {

namespace {
constexpr float kPi = 3.14159265358979f;

glm::u8vec4 ToBytes(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
  return glm::u8vec4(glm::round(c * 255.0f));
}

uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::u8vec4 c) {
  m.vertices.push_back({p, n, c});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

/// Makes every triangle's winding agree with its vertex normals (outward faces are front faces).
void FixWinding(Mesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  m.RecalculateBounds();
}

/// A grid of rows x columns vertices, stitched into quads.
void Stitch(Mesh& m, uint32_t first, int rows, int columns) {
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      uint32_t i0 = first + static_cast<uint32_t>(r * columns + c), i1 = i0 + 1;
      uint32_t i2 = i0 + static_cast<uint32_t>(columns), i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
}
}  // namespace

Mesh RoundedBox(glm::vec3 size, float radius, glm::vec4 color, int segments) {
  Mesh m;
  glm::vec3 h = glm::abs(size) * 0.5f;
  float r = glm::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (r <= 1e-4f) segments = 0;
  glm::vec3 inner = h - glm::vec3(r);
  glm::u8vec4 c = ToBytes(color);
  // Per axis: the rounded band's sample points on each side, then the flat middle between them.
  auto axisPoints = [&](float hi, float in) {
    std::vector<float> pts;
    for (int k = 0; k <= segments; ++k)
      pts.push_back(-in - r * std::cos(0.5f * kPi * static_cast<float>(k) / std::max(segments, 1)));
    if (segments == 0) pts = {-hi};
    std::vector<float> out = pts;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back(-*it);
    return out;
  };
  std::vector<float> axes[3] = {axisPoints(h.x, inner.x), axisPoints(h.y, inner.y), axisPoints(h.z, inner.z)};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t first = static_cast<uint32_t>(m.vertices.size());
      for (float pv : axes[v])
        for (float pu : axes[u]) {
          glm::vec3 p(0);
          p[axis] = side * h[axis];
          p[u] = pu;
          p[v] = pv;
          glm::vec3 q = glm::clamp(p, -inner, inner);
          glm::vec3 d = p - q;
          glm::vec3 n(0);
          n[axis] = side;
          if (glm::length(d) > 1e-6f) {
            n = glm::normalize(d);
            p = q + n * r;
          }
          AddVertex(m, p, n, c);
        }
      Stitch(m, first, static_cast<int>(axes[v].size()), static_cast<int>(axes[u].size()));
    }
  FixWinding(m);
  return m;
}

Mesh Sphere(float radius, glm::vec4 color, int segments) {
  std::vector<glm::vec2> profile;
  int rings = std::max(4, segments / 2);
  for (int i = 0; i <= rings; ++i) {
    float a = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return Lathe(profile, color, segments);
}

Mesh Capsule(float height, float radius, glm::vec4 color, int segments) {
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> profile;
  int rings = std::max(2, segments / 4);
  for (int i = 0; i <= rings; ++i) {
    float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
  }
  for (int i = 0; i <= rings; ++i) {
    float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
  }
  return Lathe(profile, color, segments);
}

Mesh Lathe(const std::vector<glm::vec2>& profile, glm::vec4 color, int segments) {
  Mesh m;
  if (profile.size() < 2) return m;
  glm::u8vec4 c = ToBytes(color);
  int n = static_cast<int>(profile.size());
  // Smooth normals from the neighbouring profile points; a sharp corner keeps the average.
  std::vector<glm::vec2> normals(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    glm::vec2 prev = profile[static_cast<size_t>(std::max(0, i - 1))];
    glm::vec2 next = profile[static_cast<size_t>(std::min(n - 1, i + 1))];
    glm::vec2 t = next - prev;
    glm::vec2 normal(t.y, -t.x);
    normals[static_cast<size_t>(i)] = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec2(1, 0);
  }
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < n; ++i)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float ca = std::cos(a), sa = std::sin(a);
      glm::vec2 p = profile[static_cast<size_t>(i)];
      glm::vec2 nn = normals[static_cast<size_t>(i)];
      AddVertex(m, {p.x * ca, p.y, p.x * sa}, glm::normalize(glm::vec3(nn.x * ca, nn.y, nn.x * sa)), c);
    }
  Stitch(m, first, n, segments + 1);
  auto cap = [&](glm::vec2 p, float ny) {
    if (p.x <= 1e-5f) return;
    uint32_t center = AddVertex(m, {0, p.y, 0}, {0, ny, 0}, c);
    uint32_t ring = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      AddVertex(m, {p.x * std::cos(a), p.y, p.x * std::sin(a)}, {0, ny, 0}, c);
    }
    for (int s = 0; s < segments; ++s)
      m.indices.insert(m.indices.end(), {center, ring + static_cast<uint32_t>(s), ring + static_cast<uint32_t>(s + 1)});
  };
  cap(profile.front(), -1);
  cap(profile.back(), 1);
  FixWinding(m);
  return m;
}

Mesh Cylinder(float height, float radiusBottom, float radiusTop, glm::vec4 color, int segments) {
  float h = height * 0.5f;
  return Lathe({{radiusBottom, -h}, {radiusTop, h}}, color, segments);
}

Mesh Torus(float majorRadius, float minorRadius, glm::vec4 color, int segments, int sides) {
  Mesh m;
  glm::u8vec4 c = ToBytes(color);
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 center(majorRadius * std::cos(a), 0, majorRadius * std::sin(a));
    glm::vec3 out(std::cos(a), 0, std::sin(a));
    for (int j = 0; j <= sides; ++j) {
      float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      glm::vec3 n = out * std::cos(b) + glm::vec3(0, std::sin(b), 0);
      AddVertex(m, center + n * minorRadius, n, c);
    }
  }
  Stitch(m, 0, segments + 1, sides + 1);
  FixWinding(m);
  return m;
}

Mesh Extrusion(const std::vector<glm::vec2>& outline, float depth, glm::vec4 color) {
  Mesh m;
  if (outline.size() < 3) return m;
  glm::u8vec4 c = ToBytes(color);
  glm::vec2 centroid(0);
  for (auto p : outline) centroid += p;
  centroid /= static_cast<float>(outline.size());
  float h = depth * 0.5f;
  size_t n = outline.size();
  for (float side : {-1.0f, 1.0f}) {
    uint32_t center = AddVertex(m, {centroid, side * h}, {0, 0, side}, c);
    uint32_t ring = static_cast<uint32_t>(m.vertices.size());
    for (auto p : outline) AddVertex(m, {p, side * h}, {0, 0, side}, c);
    for (size_t i = 0; i < n; ++i)
      m.indices.insert(m.indices.end(),
                       {center, ring + static_cast<uint32_t>(i), ring + static_cast<uint32_t>((i + 1) % n)});
  }
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    glm::vec2 e = b - a;
    glm::vec3 normal = glm::normalize(glm::vec3(e.y, -e.x, 0));
    if (glm::dot(glm::vec2(normal), (a + b) * 0.5f - centroid) < 0) normal = -normal;
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    AddVertex(m, {a, -h}, normal, c);
    AddVertex(m, {b, -h}, normal, c);
    AddVertex(m, {a, h}, normal, c);
    AddVertex(m, {b, h}, normal, c);
    m.indices.insert(m.indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
  }
  FixWinding(m);
  return m;
}

}  // namespace engine::primitives
