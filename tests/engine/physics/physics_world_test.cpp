/*
 * Checks the physics world's spatial queries: ray, sphere, box and capsule casts, overlap tests
 * and the layer matrix. The fixture's builders place colliders and sync them into the world, so a
 * query may follow at once. Expected distances come from the box faces: half the size on either
 * side of the position, less what the cast shape itself reaches ahead.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {

class PhysicsQueryTest : public PhysicsTest {};

// One scene for every cast: a floor, a wall on layer 3, a trigger and a sphere enclosing the origin of some casts.
TEST_F(PhysicsQueryTest, CastsReportTheFirstSurfaceThatPassesTheFilter) {
  // The faces the casts meet are the floor's top at y = 0, the zone's front at z = 1.5 and the
  // wall's front at z = 4.5.
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1, 5}, {10, 2, 1}, 3);
  Box("Zone", {0, 1, 2}, {10, 2, 1}, 0, true);
  Sphere("Bubble", {0, 1, -5}, 1);

  struct Case {
    const char* name;
    // Picks the branch of the switch below, so the numbers and the branches must change together.
    int kind;  // 0 ray, 1 sphere, 2 box, 3 capsule
    glm::vec3 origin, direction;
    // An empty filter takes all layers and passes over triggers, as the zone cases show.
    QueryFilter filter;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"ray down hits the floor", 0, {0, 1, 0}, {0, -1, 0}, {}, "Floor", 1},
      {"ray skips the trigger", 0, {0, 1, 0}, {0, 0, 1}, {}, "Wall", 4.5f},
      {"ray may hit the trigger", 0, {0, 1, 0}, {0, 0, 1}, {kAllLayers, QueryTriggers::Collide}, "Zone", 1.5f},
      {"mask leaves out the wall's layer", 0, {0, 1, 0}, {0, 0, 1}, {~LayerBit(3)}, nullptr, 0},
      {"ray starting inside the bubble ignores it", 0, {0, 1, -5}, {0, -1, 0}, {}, "Floor", 1},
      {"sphere cast stops a radius short", 1, {0, 1, 0}, {0, 0, 1}, {}, "Wall", 4},
      {"sphere cast starting in the floor ignores it", 1, {0, 0.2f, 0}, {0, 0, 1}, {}, "Wall", 4},
      {"box cast downwards", 2, {0, 2, 0}, {0, -1, 0}, {}, "Floor", 1.5f},
      {"capsule cast towards the wall", 3, {0, 1, 0}, {0, 0, 1}, {}, "Wall", 4},
      {"ignored collider", 0, {0, 1, 0}, {0, -1, 0}, {kAllLayers, QueryTriggers::Ignore, nullptr}, "Floor", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RaycastHit> hit;
    switch (c.kind) {
      case 0:
        hit = world->Raycast(c.origin, c.direction, 100, c.filter);
        break;
      case 1:
        // The distance is how far the centre travels, so the wall is met at 4.5 - 0.5 = 4. Started
        // at y = 0.2, this sphere already dips 0.3 into the floor, and that overlap must not count
        // as a hit at distance 0.
        hit = world->SphereCast(c.origin, 0.5f, c.direction, 100, c.filter);
        break;
      case 2:
        // Takes half extents: from y = 2 the underside is at 1.5, which is the distance to the
        // floor.
        hit = world->BoxCast(c.origin, {0.5f, 0.5f, 0.5f}, c.direction, glm::quat(1, 0, 0, 0), 100, c.filter);
        break;
      case 3:
        // The two points are the centres of the end caps, so the capsule reaches 0.3 + 0.5 = 0.8
        // up and down and starts 0.2 clear of the floor.
        hit = world->CapsuleCast(c.origin - glm::vec3(0, 0.3f, 0), c.origin + glm::vec3(0, 0.3f, 0), 0.5f, c.direction,
                                 100, c.filter);
        break;
    }
    // A case without a hit leaves early because the checks further down dereference the result.
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    // The surfaces hit all face straight back along the cast, hence a dot product of -1; a slanted
    // surface in the table would need another check.
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.direction)), -1, 1e-3f);
  }
}

TEST_F(PhysicsQueryTest, CastFromInsideTheCastersOwnCapsuleFindsTheGround) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& controller = Controller({0, 0.05f, 0});
  // Starts at y = 1.05, inside the controller's capsule, whose radius of 0.5 encloses the cast
  // sphere of 0.3. No filter is passed, so the starting overlap alone must keep the caster out of
  // the result.
  auto hit = world->SphereCast(controller.GetTransform().Position() + glm::vec3(0, 1, 0), 0.3f, {0, -1, 0}, 5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->Owner().Name(), "Floor");
}

TEST_F(PhysicsQueryTest, OrientedBoxCastHitsWhereTheTurnedBoxReaches) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // A 2x0.2x0.2 bar turned upright reaches 1 below its centre.
  const glm::quat upright = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  // The centre starts at 3 and the bar reaches 1 down, leaving 2 to travel. Without the turn it
  // would reach 0.1 and travel 2.9.
  auto hit = world->BoxCast({0, 3, 0}, {1, 0.1f, 0.1f}, {0, -1, 0}, upright, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 2, 2e-3f);
  EXPECT_NEAR(hit->point.y, 0, 2e-3f);
}

TEST_F(PhysicsQueryTest, OverlapsFollowMasksTriggersAndDirectPositionWrites) {
  auto& a = Box("A", {0, 0, 0}, {1, 1, 1});
  Box("B", {0, 0, 3}, {1, 1, 1}, 2);
  Box("T", {0, 0, -3}, {1, 1, 1}, 0, true);
  // B and T have their near faces 2.5 from the centre, so all three boxes lie within 4, but the
  // default filter drops T.
  EXPECT_EQ(world->OverlapSphere({0, 0, 0}, 4).size(), 2u);
  EXPECT_EQ(world->OverlapSphere({0, 0, 0}, 4, {~LayerBit(2)}).size(), 1u);
  EXPECT_EQ(world->OverlapSphere({0, 0, 0}, 4, {kAllLayers, QueryTriggers::Collide}).size(), 3u);
  // The query box spans z from 2.2 to 2.6 and B begins at 2.5, while A ends at 0.5.
  EXPECT_EQ(world->OverlapBox({0, 0, 2.4f}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0)).size(), 1u);

  a.GetTransform().SetPosition({10, 0, 0});
  world->SyncTransforms();
  auto found = world->OverlapSphere({10, 0, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &a);
}

TEST_F(PhysicsQueryTest, LayerMatrixIsSymmetric) {
  EXPECT_TRUE(world->LayersCollide(4, 9));
  world->SetLayerCollision(4, 9, false);
  EXPECT_FALSE(world->LayersCollide(9, 4));
  // Clearing one pair takes a single bit out of the layer's mask and leaves the others set.
  EXPECT_EQ(world->CollisionMask(4), kAllLayers & ~LayerBit(9));
  // Switched back on with the layers swapped, so both argument orders must reach the same pair.
  world->SetLayerCollision(9, 4, true);
  EXPECT_TRUE(world->LayersCollide(4, 9));
}

TEST_F(PhysicsQueryTest, RaysAreExactFarFromTheOrigin) {
  // Floats near 3250 are about 0.00024 apart, so the tolerance of 0.001 leaves room for roughly
  // four such steps.
  constexpr float kTop = 3250;
  // The roof spans x from -3 to 3, which puts the last ray, at 3.002, just 0.002 outside.
  Box("Roof", {0, kTop - 0.5f, 0}, {6, 1, 6});
  auto hit = world->Raycast({1.25f, kTop + 0.75f, 0.5f}, {0, -1, 0}, 5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 0.75f, 1e-3f);
  EXPECT_NEAR(hit->point.y, kTop, 1e-3f);
  // A ray grazing just beside the roof's edge misses it.
  EXPECT_FALSE(world->Raycast({3.002f, kTop + 1, 0}, {0, -1, 0}, 5).has_value());
}

}  // namespace engine::test
