/*
 * Compares two ways of moving a mesh: MeshData::Append, which serves as the reference, and
 * PlaceVertices with PlaceIndices, which write into buffers the caller provides. Both start from
 * the same two-coloured source, and results are matched element by element, so order counts as
 * well as values. A second test covers the mode that writes positions and nothing else.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"

namespace engine::test {

namespace {
/// Two shapes of different colours, so runs of equal colours end inside the mesh.
MeshData TwoColourMesh() {
  MeshData mesh;
  primitives::Sphere(mesh, 1, 0, 0, PackColor({0.9f, 0.3f, 0.2f, 1}));
  MeshData box;
  primitives::RoundedBox(box, {1, 2, 1}, 0.2f, 0, PackColor({0.1f, 0.7f, 0.4f, 0.6f}));
  mesh.Append(box, glm::translate(glm::mat4(1), {2, 0, 0}));
  return mesh;
}
}  // namespace

// The renderer moves small models into place with PlaceVertices and PlaceIndices every frame; what it draws must
// be what MeshData::Append would have built, its normals only left unnormalised.
TEST(MeshTest, PlacedMeshEqualsTheAppendedOne) {
  const MeshData source = TwoColourMesh();
  const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1), {40, -3, 1200}), 0.7f, glm::vec3(0.3f, 1, 0.2f));
  struct Case {
    const char* name;
    glm::mat4 transform;
    glm::vec4 tint;
  };
  const Case cases[] = {
      {"identity", glm::mat4(1), glm::vec4(1)},
      {"turned, moved far, tinted", turned, {0.2f, 0.5f, 1, 1}},
      {"squashed, tint above one", glm::scale(turned, {3, 0.25f, 1}), {1.6f, 1, 0.4f, 0.5f}},
      {"mirrored", glm::scale(turned, {-1, 1, 1}), glm::vec4(1)},
  };
  for (const Case& c : cases) {
    MeshData appended;
    appended.Append(source, c.transform, c.tint);
    // A nonzero base shows that the offset is added to the indices; with 0 a forgotten offset
    // would go unnoticed.
    const uint32_t base = 7;  // as if behind another model's vertices
    // Sized up front because the functions receive bare pointers and cannot grow the buffers.
    std::vector<MeshVertex> vertices(source.vertices.size());
    std::vector<uint32_t> indices(source.indices.size());
    PlaceVertices(source, c.transform, c.tint, vertices.data());
    // The transform matters here too: a mirror such as -1 on x reverses the winding of triangles,
    // and the index order must agree with what Append produces for it.
    PlaceIndices(source, c.transform, base, indices.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
      const MeshVertex &placed = vertices[i], &expected = appended.vertices[i];
      // Near z = 1200 neighbouring floats are about 0.00012 apart, more than this limit, so z must
      // match to the last bit. A change in the order of arithmetic on one side can fail here.
      ASSERT_LT(glm::length(placed.position - expected.position), 1e-4f) << c.name << ", vertex " << i;
      // Under an uneven scale such as (3, 0.25, 1), normals cannot go through the same matrix as
      // positions and still stand upright on the surface.
      ASSERT_LT(glm::length(glm::normalize(placed.normal) - expected.normal), 1e-5f) << c.name << ", vertex " << i;
      // Packed colours are compared exactly, so rounding and overflow must agree: a red of 0.9
      // tinted by 1.6 gives 1.44, above full.
      ASSERT_EQ(placed.color, expected.color) << c.name << ", vertex " << i;
    }
    for (size_t i = 0; i < indices.size(); ++i) ASSERT_EQ(indices[i], appended.indices[i] + base) << c.name << i;
  }
}

TEST(MeshTest, PlacingPositionsOnlyLeavesTheRestAsItWas) {
  const MeshData source = TwoColourMesh();
  const glm::mat4 moved = glm::translate(glm::mat4(1), {1, 2, 3});
  // Marker values: (7, 8, 9) is not a unit normal, so an overwritten entry would stand out.
  MeshVertex stale;
  stale.normal = {7, 8, 9};
  stale.color = 0x12345678;
  std::vector<MeshVertex> vertices(source.vertices.size(), stale);
  // The tint would halve the colours if they were written, which makes a stray write visible.
  PlaceVertices(source, moved, {0.5f, 0.5f, 0.5f, 1}, vertices.data(), PlacedParts::PositionsOnly);
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Exact equality is fair here, since a move without turn or scale comes down to one addition
    // per axis.
    ASSERT_EQ(vertices[i].position, source.vertices[i].position + glm::vec3(1, 2, 3)) << i;
    ASSERT_EQ(vertices[i].normal, stale.normal) << i;
    ASSERT_EQ(vertices[i].color, stale.color) << i;
  }
}

}  // namespace engine::test
