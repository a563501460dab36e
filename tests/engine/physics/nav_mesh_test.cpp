/*
 * Builds navigation meshes and checks where SamplePosition snaps a query point, or that it finds
 * nothing. Two tests feed NavBoxes straight to a local mesh; the other fills the physics world
 * through the fixture and asks the shared mesh, which has to notice colliders by itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/nav_mesh.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

class NavMeshTest : public PhysicsTest {};

TEST_F(NavMeshTest, SamplesTheNearestWalkablePointWithinReach) {
  NavMesh mesh;
  // The second vector is half the size, so this floor spans -10 to 10 with its top at -0.5 + 0.5 =
  // 0.
  ASSERT_TRUE(mesh.Build({NavBox{{0, -0.5f, 0}, {10, 0.5f, 10}}}));
  struct Case {
    glm::vec3 point;
    float reach;
    bool found;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{2, 3, 1}, 10, true, {2, 0, 1}},      // above the floor: straight down
      {{14, 0, 0}, 10, true, {9.4f, 0, 0}},  // beyond the edge: the edge, less the agent radius (in whole cells)
      {{30, 0, 0}, 10, false, {}},           // further than the reach
      {{2, 0.5f, 1}, 0.2f, false, {}},       // the reach is a distance, not a box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    auto found = mesh.SamplePosition(c.point, c.reach);
    ASSERT_EQ(found.has_value(), c.found);
    if (c.found) EXPECT_LT(glm::length(*found - c.expected), 0.5f) << found->x << " " << found->y << " " << found->z;
  }
}

TEST_F(NavMeshTest, BuildsFromStaticCollidersAndRebuildsWhenTheyChange) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Box("Zone", {30, 0, 0}, {20, 1, 20}, 0, true);  // triggers are not floor
  NavMesh& mesh = NavMesh::Get();
  // The ground ends at x = 10, which is 20 away and outside the reach of 5, so a hit here could
  // come from the trigger alone.
  EXPECT_FALSE(mesh.SamplePosition({30, 1, 0}, 5).has_value());
  auto onGround = mesh.SamplePosition({1, 2, 1}, 10);
  ASSERT_TRUE(onGround.has_value());
  EXPECT_NEAR(onGround->y, 0, 0.3f);

  // Added after the shared mesh has already answered, and no Build call follows: the next query
  // must pick it up. Its top is 2 + 0.5 = 2.5.
  Box("Island", {60, 2, 0}, {10, 1, 10});
  auto onIsland = mesh.SamplePosition({60, 5, 0}, 10);
  ASSERT_TRUE(onIsland.has_value());
  EXPECT_NEAR(onIsland->y, 2.5f, 0.3f);
}

TEST_F(NavMeshTest, WorksAtTheTowerTop) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build({NavBox{{0, -0.5f, 0}, {20, 0.5f, 20}}, NavBox{{0, 3249.5f, 0}, {5, 0.5f, 5}}}));
  auto top = mesh.SamplePosition({1, 3252, 1}, 10);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->y, 3250, 0.5f);
}

}  // namespace engine::test
