/*
 * Runs the component cache, hierarchy helpers, renderer bounds, relative copies and recursive walk
 * against a live runtime. The tests build objects in the active scene, call a helper, then check
 * the engine's own state instead of the helper's word. Deferred removals show only after
 * Frames(1), while the immediate variants are checked with no frame in between. Cached lookups
 * outlive a direct AddComponent, so the order of Get, AddComponent and ClearComponentCache is part
 * of what is tested.
 */
#include "framework/core/extensions_game_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/euler.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "framework/core/extensions_transform.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

// A component without data, used purely for its presence. It sits outside the unnamed namespace
// because the registration below names it by its full path.
class Marker : public engine::Component {
 public:
  static void Describe(engine::Fields<Marker>& fields) {}
};
VANTER_TYPE(ostrel::test::Marker, "Test.ExtensionsMarker", engine::Component);

namespace {

using engine::SceneObject;

class ExtensionsGameObjectTest : public engine::test::EngineTest {
 protected:
  // Gives the object a box mesh of the given size. The fixture's vector holds a shared_ptr to the
  // model, so the Ref stored in the renderer still has a live target after this function returns.
  engine::MeshRenderer& Box(SceneObject& object, glm::vec3 size) {
    engine::ModelPart part;
    part.shape = engine::PrimitiveShape::Box;
    part.size = size;
    models.push_back(engine::Model::FromParts({part}));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.model = engine::Ref<engine::Model>(*models.back());
    return renderer;
  }
  // The runtime, and with it the renderers, goes before the models they refer to; clearing the
  // models first would leave renderers pointing at freed ones during shutdown.
  void TearDown() override {
    runtime.reset();
    models.clear();
    EngineTest::TearDown();
  }
  std::vector<std::shared_ptr<engine::Model>> models;
};

// A lookup stores its answer even when that answer is null, so a component added directly on the
// object stays invisible until the cache is cleared.
TEST_F(ExtensionsGameObjectTest, GetCachesHitsAndMissesUntilCleared) {
  SceneObject& object = Active().CreateObject("Thing");
  EXPECT_EQ(ExtensionsGameObject::Get<Marker>(object), nullptr);
  Marker& marker = object.AddComponent<Marker>();
  EXPECT_EQ(ExtensionsGameObject::Get<Marker>(object), nullptr);  // the miss is kept
  ExtensionsGameObject::ClearComponentCache(object);
  EXPECT_EQ(ExtensionsGameObject::Get<Marker>(object), &marker);
  EXPECT_EQ(ExtensionsGameObject::Get<Marker>(object.GetTransform()), &marker);

  // No cache clearing follows this removal: the entry filled above still refers to the destroyed
  // marker, and Get must notice that by itself.
  ExtensionsGameObject::RemoveComponent<Marker>(object);
  Frames(1);
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(ExtensionsGameObject::Get<Marker>(object), nullptr);  // the destroyed component reads as none

  // Two components of the same type, to tell RemoveComponents from a removal that stops at the
  // first match.
  object.AddComponent<Marker>();
  object.AddComponent<Marker>();
  ExtensionsGameObject::RemoveComponents<Marker>(object);
  Frames(1);
  EXPECT_TRUE(object.GetComponents<Marker>().empty());
}

TEST_F(ExtensionsGameObjectTest, AnObjectNeverSeesTheCacheOfADeadOne) {
  // Objects destroyed without clearing keep their entry; a later object, wherever it is allocated, has its own.
  for (int i = 0; i < 20; ++i) {
    // Twenty rounds give the allocator many chances to place the fresh object at the dead one's
    // address. With entries matched by address alone, the miss stored for the dead object would
    // then be returned for the fresh one.
    SceneObject& dead = Active().CreateObject("Dead");
    EXPECT_EQ(ExtensionsGameObject::Get<Marker>(dead), nullptr);
    runtime->DestroyImmediate(dead);
    SceneObject& fresh = Active().CreateObject("Fresh");
    Marker& marker = fresh.AddComponent<Marker>();
    ASSERT_EQ(ExtensionsGameObject::Get<Marker>(fresh), &marker) << i;
    ExtensionsGameObject::DestroyImmediateWithCache(fresh);
  }
  // Drops the entries the dead objects left behind, so they don't reach later tests.
  ExtensionsGameObject::ClearAllComponentCaches();
}

TEST_F(ExtensionsGameObjectTest, ChildrenLayersAndRemoval) {
  SceneObject& root = Active().CreateObject("Root");
  SceneObject& a = Active().CreateObject("A");
  SceneObject& b = Active().CreateObject("B");
  SceneObject& under = Active().CreateObject("UnderB");
  a.SetParent(&root);
  b.SetParent(&root);
  under.SetParent(&b);
  b.SetActive(false);
  // The walk stops at an inactive child, so UnderB keeps layer 0 although its own active flag was
  // never switched off.
  ExtensionsGameObject::SetLayerRecursively(root, 5);
  EXPECT_EQ(root.Layer(), 5);
  EXPECT_EQ(a.Layer(), 5);
  EXPECT_EQ(b.Layer(), 0);  // inactive: it and everything below keep theirs
  EXPECT_EQ(under.Layer(), 0);

  // Unlike the layer walk, this reaches inactive children; otherwise B could not be switched back
  // on.
  ExtensionsGameObject::SetActiveChildren(root, true);
  EXPECT_TRUE(b.ActiveInHierarchy());
  ExtensionsGameObject::SetActiveChildren(root, false);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());

  ExtensionsGameObject::DestroyChildren(root);
  EXPECT_EQ(root.ChildCount(), 2u);  // at the end of the frame
  Frames(1);
  EXPECT_EQ(root.ChildCount(), 0u);

  // A new child is needed because the deferred call emptied the root. This time the count must
  // drop without a frame.
  Active().CreateObject("C").SetParent(&root);
  ExtensionsGameObject::DestroyChildrenImmediate(root);
  EXPECT_EQ(root.ChildCount(), 0u);

  // Null is accepted and does nothing; for a real object, the name lookup fails at once, with no
  // frame run.
  ExtensionsGameObject::TryRemove(nullptr);
  ExtensionsGameObject::TryRemove(&root);
  EXPECT_EQ(Active().Find("Root"), nullptr);
}

TEST_F(ExtensionsGameObjectTest, RendererBoundsCoverTheActiveRenderers) {
  SceneObject& root = Active().CreateObject("Root");
  EXPECT_EQ(ExtensionsGameObject::GetRendererBounds(root).min, glm::vec3(0));  // none: zero at the origin
  EXPECT_EQ(ExtensionsGameObject::GetRendererBounds(root).max, glm::vec3(0));

  root.GetTransform().SetPosition({10, 0, 0});
  // World extents on x: the root's box spans 9 to 11 and the child's, centred at 10 + 5 = 15,
  // spans 14 to 16, so the union is 9 to 16. The child's height of 4 gives y from -2 to 2. Were
  // the hidden box at x = -40 counted, the minimum would fall to -41.
  Box(root, {2, 2, 2});
  SceneObject& child = Active().CreateObject("Child");
  child.SetParent(&root, false);
  child.GetTransform().SetLocalPosition({5, 0, 0});
  Box(child, {2, 4, 2});
  SceneObject& hidden = Active().CreateObject("Hidden");
  hidden.SetParent(&root, false);
  hidden.GetTransform().SetLocalPosition({-50, 0, 0});
  Box(hidden, {2, 2, 2});
  hidden.SetActive(false);

  engine::Bounds bounds = ExtensionsGameObject::GetRendererBounds(root);
  EXPECT_EQ(bounds.min, glm::vec3(9, -2, -1));
  EXPECT_EQ(bounds.max, glm::vec3(16, 2, 1));
}

TEST_F(ExtensionsGameObjectTest, RelativeCopies) {
  SceneObject& original = Active().CreateObject("Original");
  original.GetTransform().SetPosition({1, 2, 3});
  original.GetTransform().SetRotation(engine::EulerToQuat({0, 90, 0}));
  original.GetTransform().SetLocalScale({2, 2, 2});

  // The offset is added in world units and isn't multiplied by the original's scale of 2: y
  // becomes 2 + 5 = 7, not 12.
  SceneObject& copy = ExtensionsGameObject::CreateRelative(original, {0, 5, 0});
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), glm::vec3(1, 7, 3)), 0, 1e-5f);
  // A quaternion and its negation are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(glm::abs(glm::dot(copy.GetTransform().Rotation(), original.GetTransform().Rotation())), 1, 1e-5f);

  SceneObject& parent = Active().CreateObject("Parent");
  parent.GetTransform().SetPosition({100, 0, 0});
  // Local values are carried over unchanged, so under a parent at x = 100 the copy ends up at
  // world x = 101.
  SceneObject& local = ExtensionsGameObject::CreateRelativeLocal(original, parent);
  EXPECT_EQ(local.Parent(), &parent);
  EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(local.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(ExtensionsGameObjectTest, RecursiveActionVisitsParentsBeforeChildren) {
  SceneObject& root = Active().CreateObject("Root");
  Marker& marker = root.AddComponent<Marker>();
  SceneObject& a = Active().CreateObject("A");
  SceneObject& a1 = Active().CreateObject("A1");
  SceneObject& b = Active().CreateObject("B");
  a.SetParent(&root);
  a1.SetParent(&a);
  b.SetParent(&root);
  b.SetActive(false);
  std::vector<Marker*> seen;
  // The action runs for objects lacking the component too, receiving null, so callers must check
  // the pointer. Inactive B is visited as well.
  ExtensionsTransform::RecursiveAction<Marker>(root.GetTransform(), [&](Marker* m) { seen.push_back(m); });
  EXPECT_EQ(seen, (std::vector<Marker*>{&marker, nullptr, nullptr, nullptr}));  // root, A, A1, B

  std::vector<std::string> order;
  // Every object has a Transform, so names can show the order: depth first, with A1 before A's
  // sibling B.
  ExtensionsTransform::RecursiveAction<engine::Transform>(
      root.GetTransform(), [&](engine::Transform* t) { order.push_back(t->Owner().Name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));
}

}  // namespace
}  // namespace ostrel::test
