/*
 * Checks that changing a child's parent recomputes its local values so that it stays put in the
 * world.
 */
#include "engine/scene/transform.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnderAMirroredParent) {
  SceneObject& parent = Active().CreateObject("Mirror");
  parent.GetTransform().SetLocalScale({-2, 1, 4});
  parent.GetTransform().SetPosition({1, 0, 0});
  SceneObject& child = Active().CreateObject("Child");
  child.GetTransform().SetPosition({3, 2, 0});
  child.GetTransform().SetLocalScale({1, 1, 1});
  // Local scale becomes world scale divided by the parent's: 1 / -2 = -0.5, 1 / 1 = 1, 1 / 4 =
  // 0.25. The world position must survive the mirrored x axis as well.
  child.SetParent(&parent, true);
  glm::vec3 scale = child.GetTransform().LocalScale();
  EXPECT_FLOAT_EQ(scale.x, -0.5f);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  EXPECT_FLOAT_EQ(scale.z, 0.25f);
  glm::vec3 world = child.GetTransform().Position();
  EXPECT_NEAR(world.x, 3, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
}

}  // namespace engine::test
