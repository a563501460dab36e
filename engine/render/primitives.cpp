/*
 * Builds triangle meshes for boxes, round shapes and extruded outlines, appending vertices, bounds
 * and indices to the mesh passed in. Each round shape describes a profile in one half plane and
 * hands it to Revolve; those given as plain points first get normals from ProfileFromPolyline, and
 * extrusions take their caps from TriangulatePolygon. Winding is settled last: a generator notes
 * the index count on entry, adds its triangles in either winding, then lets OrientByNormals turn
 * the new ones. Vertex normals must therefore be right by then, and triangles already in the mesh
 * stay as they were.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::primitives {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTiny = 1e-6f;

/// Turns every triangle from `firstIndex` on so that it faces along its vertices' normals. The generators
/// then need not get each winding right by hand, and mirrored parts stay correct.
void OrientByNormals(MeshData& mesh, size_t firstIndex) {
  for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area gives 0 here and keeps its order.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

uint32_t Add(MeshData& mesh, glm::vec3 p, glm::vec3 n, uint32_t color) {
  mesh.vertices.push_back({p, n, color});
  mesh.bounds.Encapsulate(p);
  return mesh.VertexBase() - 1;
}

// Each face gets four vertices of its own, 24 in all, so no normal is shared across an edge. Both
// faces of an axis are wound alike though they look opposite ways, so the caller must run
// OrientByNormals afterwards.
void SharpBox(MeshData& mesh, glm::vec3 half, uint32_t color) {
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      int a = (axis + 1) % 3, b = (axis + 2) % 3;
      glm::vec3 n(0);
      n[axis] = sign;
      uint32_t base = mesh.VertexBase();
      for (auto [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        glm::vec3 p;
        p[axis] = sign * half[axis];
        p[a] = static_cast<float>(u) * half[a];
        p[b] = static_cast<float>(v) * half[b];
        Add(mesh, p, n, color);
      }
      mesh.AddQuad(base, base + 1, base + 2, base + 3);
    }
}
}  // namespace

void RoundedBox(MeshData& mesh, glm::vec3 size, float radius, int segments, uint32_t color) {
  size_t first = mesh.indices.size();
  glm::vec3 half = glm::max(glm::abs(size) * 0.5f, glm::vec3(kTiny));
  // No more than the smallest half extent, or the inner box below would turn inside out.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (radius < kTiny) {
    SharpBox(mesh, half, color);
    OrientByNormals(mesh, first);
    return;
  }
  glm::vec3 inner = half - radius;
  // Each face carries its share of the rounding up to the 45 degree diagonal, where the neighbour takes over;
  // offsets follow tan() so the steps are equal angles on the arc.
  int steps = std::max(1, (segments > 0 ? segments : kDefaultRoundSegments) / 2);
  // Grid positions along one axis of a face, 2 * (steps + 1) of them. With one step they are -(in
  // + radius), -in, in and in + radius: a flat middle with a rounded strip on either side. The
  // outermost reach the half extent, since tan(45 degrees) is 1, so neighbouring faces meet there.
  auto axisValues = [&](float in) {
    std::vector<float> values;
    for (int k = steps; k >= 1; --k) values.push_back(-(in + radius * std::tan(0.25f * kPi * k / steps)));
    values.push_back(-in);
    values.push_back(in);
    for (int k = 1; k <= steps; ++k) values.push_back(in + radius * std::tan(0.25f * kPi * k / steps));
    return values;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      int a = (axis + 1) % 3, b = (axis + 2) % 3;
      std::vector<float> us = axisValues(inner[a]), vs = axisValues(inner[b]);
      uint32_t base = mesh.VertexBase();
      for (float v : vs)
        for (float u : us) {
          glm::vec3 q;
          q[axis] = sign * half[axis];
          q[a] = u;
          q[b] = v;
          // The grid point on the sharp box is pulled to the nearest point of the inner box, then
          // pushed out by the radius. With half 1 and radius 0.25, (1, 1, 0) has its core at
          // (0.75, 0.75, 0) and lands near (0.927, 0.927, 0). Along the face's axis q lies a full
          // radius beyond the core, so normalize never gets a zero vector.
          glm::vec3 core = glm::clamp(q, -inner, inner);
          glm::vec3 n = glm::normalize(q - core);
          Add(mesh, core + n * radius, n, color);
        }
      uint32_t columns = static_cast<uint32_t>(us.size());
      for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < columns; ++i) {
          uint32_t p = base + j * columns + i;
          mesh.AddQuad(p, p + 1, p + 1 + columns, p + columns);
        }
    }
  OrientByNormals(mesh, first);
}

void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int around, uint32_t color) {
  if (profile.size() < 2) return;
  size_t first = mesh.indices.size();
  // Zero or a negative count asks for the default; fewer than three steps would enclose no volume.
  around = std::max(3, around > 0 ? around : kDefaultAround);
  uint32_t base = mesh.VertexBase();
  uint32_t ring = static_cast<uint32_t>(around) + 1;  // the seam is doubled so each ring closes
  for (const ProfilePoint& pp : profile)
    for (int j = 0; j <= around; ++j) {
      float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(around);
      float c = std::cos(phi), s = std::sin(phi);
      glm::vec3 n = glm::normalize(glm::vec3(pp.normal.x * c, pp.normal.y, pp.normal.x * s));
      Add(mesh, {pp.point.x * c, pp.point.y, pp.point.x * s}, n, color);
    }
  for (uint32_t k = 0; k + 1 < profile.size(); ++k) {
    // A point on the axis makes its whole ring collapse into one place, though the ring keeps all
    // its vertices so that the index arithmetic stays the same.
    bool lowPole = std::abs(profile[k].point.x) < kTiny;
    bool highPole = std::abs(profile[k + 1].point.x) < kTiny;
    // A segment along the axis sweeps out no surface.
    if (lowPole && highPole) continue;
    if (profile[k].point == profile[k + 1].point) continue;  // a hard edge's doubled point
    for (uint32_t j = 0; j < static_cast<uint32_t>(around); ++j) {
      uint32_t p = base + k * ring + j, q = p + ring;
      if (lowPole) {
        mesh.AddTriangle(p, q + 1, q);  // a fan at the pole: one triangle, not a flat quad
      } else if (highPole) {
        mesh.AddTriangle(p, p + 1, q);
      } else {
        mesh.AddQuad(p, p + 1, q + 1, q);
      }
    }
  }
  OrientByNormals(mesh, first);
}

std::vector<ProfilePoint> ProfileFromPolyline(const std::vector<glm::vec2>& points) {
  std::vector<ProfilePoint> out;
  auto segmentNormal = [&](size_t i) {  // of the segment from points[i] to points[i + 1]
    glm::vec2 t = points[i + 1] - points[i];
    // The segment's direction turned clockwise: going up, (0, 1) gives (1, 0), away from the axis.
    // Points listed from top to bottom would get inward normals, and the winding would follow
    // them.
    glm::vec2 n(t.y, -t.x);
    float length = glm::length(n);
    return length > kTiny ? n / length : glm::vec2(1, 0);
  };
  float cosSharp = std::cos(kSharpAngleDegrees * kPi / 180);
  for (size_t i = 0; i < points.size(); ++i) {
    bool hasBefore = i > 0, hasAfter = i + 1 < points.size();
    if (hasBefore && hasAfter) {
      glm::vec2 a = segmentNormal(i - 1), b = segmentNormal(i);
      // About 0.643. The corner between a cylinder's base (0, -1) and its wall (1, 0) has a dot
      // product of 0, so it is split. The earlier segment's normal must go first: Revolve joins
      // neighbouring entries, and each copy has to border its own segment.
      if (glm::dot(a, b) < cosSharp) {
        out.push_back({points[i], a});
        out.push_back({points[i], b});
      } else {
        out.push_back({points[i], glm::normalize(a + b)});
      }
    } else if (hasAfter || hasBefore) {
      out.push_back({points[i], segmentNormal(hasAfter ? i : i - 1)});
    }
  }
  return out;
}

void Sphere(MeshData& mesh, float radius, int around, int rings, uint32_t color) {
  rings = std::max(2, rings > 0 ? rings : kDefaultRings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    float theta = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    glm::vec2 n(std::cos(theta), std::sin(theta));
    // The cosine of a rounded quarter turn is not quite 0, and a large radius would lift the
    // remainder above kTiny; Revolve would then miss the pole.
    if (i == 0 || i == rings) n.x = 0;
    profile.push_back({n * radius, n});
  }
  Revolve(mesh, profile, around, color);
}

void Capsule(MeshData& mesh, float radius, float height, int around, uint32_t color) {
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below both
  // caps gives 0, and the shape becomes a sphere.
  float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
  int capRings = std::max(2, (around > 0 ? around : kDefaultAround) / 4);
  std::vector<ProfilePoint> profile;
  // The lower cap ends and the upper one starts at the widest ring, so the step between the two
  // forms the straight wall. When that wall has no height the points are equal and Revolve skips
  // it.
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i <= capRings; ++i) {
      float theta = half == 0 ? -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings)
                              : 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
      glm::vec2 n(std::cos(theta), std::sin(theta));
      if ((half == 0 && i == 0) || (half == 1 && i == capRings)) n.x = 0;
      profile.push_back({n * radius + glm::vec2(0, half == 0 ? -straight : straight), n});
    }
  Revolve(mesh, profile, around, color);
}

void Cylinder(MeshData& mesh, float radius, float radiusTop, float height, int around, uint32_t color) {
  float h = height * 0.5f;
  // Starting and ending on the axis closes both ends with flat discs. A strong taper can bring the
  // top corner within the sharp angle, and it is then shaded smoothly.
  Revolve(mesh, ProfileFromPolyline({{0, -h}, {radius, -h}, {radiusTop, h}, {0, h}}), around, color);
}

void Cone(MeshData& mesh, float radius, float height, int around, uint32_t color) {
  float h = height * 0.5f;
  Revolve(mesh, ProfileFromPolyline({{0, -h}, {radius, -h}, {0, h}}), around, color);
}

void Torus(MeshData& mesh, float radius, float tube, int around, int sides, uint32_t color) {
  sides = std::max(3, sides > 0 ? sides : kDefaultRings);
  std::vector<ProfilePoint> profile;
  // The last point repeats the first, which closes the tube.
  for (int i = 0; i <= sides; ++i) {
    float theta = -kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    glm::vec2 n(std::cos(theta), std::sin(theta));
    profile.push_back({glm::vec2(radius, 0) + n * tube, n});
  }
  Revolve(mesh, profile, around, color);
}

void Lathe(MeshData& mesh, const std::vector<glm::vec2>& profile, int around, uint32_t color) {
  Revolve(mesh, ProfileFromPolyline(profile), around, color);
}

std::vector<uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& outline) {
  std::vector<uint32_t> out;
  size_t n = outline.size();
  if (n < 3) return out;
  // Twice the signed area, positive for a counter-clockwise outline. Clockwise ones are walked
  // backwards below, so that a positive cross product means a convex corner for both.
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 &a = outline[i], &b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<uint32_t> remaining(n);
  for (uint32_t i = 0; i < n; ++i) remaining[i] = area >= 0 ? i : static_cast<uint32_t>(n - 1 - i);
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  size_t guard = n * n;  // a self-intersecting outline must not loop for ever
  while (remaining.size() > 3 && guard-- > 0) {
    bool clipped = false;
    // Clips the first ear found, then starts over. For the unit square (0,0), (1,0), (1,1), (0,1)
    // corner 0 is an ear at once, giving 3, 0, 1 and leaving 1, 2, 3.
    for (size_t i = 0; i < remaining.size(); ++i) {
      uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()], ib = remaining[i],
               ic = remaining[(i + 1) % remaining.size()];
      glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex corner
      bool inside = false;
      for (uint32_t other : remaining) {
        if (other == ia || other == ib || other == ic) continue;
        glm::vec2 p = outline[other];
        // Points on an edge count as inside, so an ear touching another vertex is not cut.
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Without an ear no later pass could find one; the triangles cut so far are returned and the
    // rest stays unfilled.
    if (!clipped) break;
  }
  if (remaining.size() == 3) out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
  return out;
}

void Extrusion(MeshData& mesh, const std::vector<glm::vec2>& outline, float depth, uint32_t color) {
  if (outline.size() < 3) return;
  size_t first = mesh.indices.size();
  float h = depth * 0.5f;
  std::vector<uint32_t> cap = TriangulatePolygon(outline);
  for (float side : {-1.0f, 1.0f}) {
    uint32_t base = mesh.VertexBase();
    for (glm::vec2 p : outline) Add(mesh, {p.x, p.y, side * h}, {0, 0, side}, color);
    // Both caps use the same index order, so one of them faces inwards until OrientByNormals turns
    // it.
    for (size_t i = 0; i + 2 < cap.size(); i += 3)
      mesh.AddTriangle(base + cap[i], base + cap[i + 1], base + cap[i + 2]);
  }
  // Flat sides: each edge gets its own four corners so its normal stays hard. The normal points away from
  // the polygon's inside whichever way the outline winds.
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  float outward = area >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec2 t = b - a;
    // Repeated points give an edge without direction, which cannot be normalised.
    if (glm::length(t) < kTiny) continue;
    // A counter-clockwise outline's bottom edge runs along (1, 0) and gets (0, -1), pointing out;
    // `outward` flips this for clockwise ones.
    glm::vec3 n = glm::normalize(glm::vec3(t.y, -t.x, 0) * outward);
    uint32_t base = mesh.VertexBase();
    Add(mesh, {a.x, a.y, -h}, n, color);
    Add(mesh, {b.x, b.y, -h}, n, color);
    Add(mesh, {b.x, b.y, h}, n, color);
    Add(mesh, {a.x, a.y, h}, n, color);
    mesh.AddQuad(base, base + 1, base + 2, base + 3);
  }
  OrientByNormals(mesh, first);
}

}  // namespace engine::primitives
