/*
 * Checks the transform helpers for scale, position, angles and child order. Expected values are
 * read through the engine's Transform, so a helper that mixes up world and local space, or touches
 * an axis it shouldn't, shows up directly.
 */
#include "framework/core/extensions_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/euler.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

using ExtensionsTransformTest = engine::test::EngineTest;
namespace ET = ExtensionsTransform;

TEST_F(ExtensionsTransformTest, ScaleHelpersTouchOnlyTheNamedComponents) {
  engine::Transform& t = Active().CreateObject("o").GetTransform();
  struct Case {
    const char* name;
    void (*apply)(engine::Transform&);
    glm::vec3 scale;
  } cases[] = {
      {"ScaleByXY(2)", [](engine::Transform& x) { ET::ScaleByXY(x, 2); }, {2, 6, 5}},
      {"SetScaleXY(2)", [](engine::Transform& x) { ET::SetScaleXY(x, 2); }, {2, 2, 5}},
      {"ScaleByXYZ(2)", [](engine::Transform& x) { ET::ScaleByXYZ(x, 2); }, {2, 6, 10}},
      {"ScaleByYZ(3, 0.5)", [](engine::Transform& x) { ET::ScaleByYZ(x, 3, 0.5f); }, {1, 9, 2.5f}},
      {"SetScaleZ(7)", [](engine::Transform& x) { ET::SetScaleZ(x, 7); }, {1, 3, 7}},
      {"SetScale(4)", [](engine::Transform& x) { ET::SetScale(x, 4); }, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    // Three different values per axis, reset for each case, so that a swapped or extra axis cannot
    // go unnoticed.
    t.SetLocalScale({1, 3, 5});
    c.apply(t);
    EXPECT_EQ(t.LocalScale(), c.scale) << c.name;
  }
}

TEST_F(ExtensionsTransformTest, WorldAndLocalSettersDifferUnderAMovedParent) {
  engine::SceneObject& parent = Active().CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  engine::SceneObject& child = Active().CreateObject("child");
  child.SetParent(&parent, false);
  engine::Transform& t = child.GetTransform();
  // World x = 1 under a parent at 10 means local x = -9. The untouched y stays 0.
  ET::SetXZ(t, 1, 2);
  EXPECT_EQ(t.Position(), glm::vec3(1, 0, 2));
  EXPECT_EQ(t.LocalPosition(), glm::vec3(-9, 0, 2));
  // The steps build on each other: y becomes 4, x goes from 1 to 2 and z from 2 to 0. The parent
  // is neither rotated nor scaled, so local steps equal world steps here.
  ET::SetLocalY(t, 4);
  ET::TranslateX(t, 1);
  ET::TranslateLocalZ(t, -2);
  EXPECT_EQ(t.Position(), glm::vec3(2, 4, 0));
  EXPECT_EQ(ET::XZ(t), glm::vec3(2, 0, 0));
  engine::Transform& other = Active().CreateObject("other").GetTransform();
  // The first argument receives the pose and the second supplies it.
  ET::Clone(other, t);
  EXPECT_EQ(other.Position(), t.Position());
}

// A yaw of -90 reads back as 270: angles come out from 0 up to 360, not as signed values.
TEST_F(ExtensionsTransformTest, AnglesReadBackInTheFullTurn) {
  engine::Transform& t = Active().CreateObject("o").GetTransform();
  t.SetRotation(engine::EulerToQuat({0, -90, 0}));
  EXPECT_NEAR(ET::EulersAngleY(t), 270, 1e-3);
  // Replaces the pitch alone; the yaw must survive the trip through a quaternion.
  ET::SetRotationX(t, 30);
  EXPECT_NEAR(ET::EulersAngleX(t), 30, 1e-3);
  EXPECT_NEAR(ET::EulersAngleY(t), 270, 1e-3);
  t.SetRotation(glm::quat(1, 0, 0, 0));
  ET::RotateAroundY(t, 90);
  EXPECT_NEAR(t.Forward().x, 1, 1e-5);  // yaw 90 turns +z into +x
}

TEST_F(ExtensionsTransformTest, SortOrdersChildrenStablyAndWalksVisitParentsFirst) {
  engine::SceneObject& root = Active().CreateObject("root");
  for (const char* name : {"b", "a2", "c", "a1"}) Active().CreateObject(name).SetParent(&root, false);
  // Child 2 is "c". Being inactive must exclude it neither from sorting nor from the walk.
  root.Child(2)->SetActive(false);
  // The key is the first letter, so "a2" and "a1" tie and stay in creation order.
  ET::Sort(root.GetTransform(), [](const engine::SceneObject& o) { return o.Name()[0]; });
  std::vector<std::string> names;
  ET::RecursiveAction(root.GetTransform(), [&](engine::Transform& t) { names.push_back(t.Owner().Name()); });
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a2", "a1", "b", "c"}));  // equal keys keep their order
  // Full names are compared now, which breaks the tie and puts "a1" ahead of "a2".
  ET::SortAlphabetically(root.GetTransform());
  std::vector<std::string> sorted;
  for (engine::Transform* t : ET::GetChildren(root.GetTransform())) sorted.push_back(t->Owner().Name());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a1", "a2", "b", "c"}));
  ET::TryRemove(nullptr);  // nothing for none
}

}  // namespace
}  // namespace ostrel
