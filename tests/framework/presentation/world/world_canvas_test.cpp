/*
 * Checks how UI code finds its canvas and camera, how objects are placed under a shared world
 * canvas, and what the pool hands out once that canvas is gone. Several tests destroy an object
 * that was found or made earlier, run a frame so the destruction takes effect, and then ask again.
 * Code that keeps such a result must expect the same, since the root dies with its scene.
 */
#include "framework/presentation/world/world_canvas.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/core/pool_prefab.h"
#include "framework/presentation/world/utils_gui.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using WorldCanvasTest = PresentationTest;

TEST_F(WorldCanvasTest, TheMainCanvasIsTheLastOverlayElseTheFirstCanvas) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> canvases;  // name, render mode, in scene order
    const char* expected;
  };
  // B wins as the later overlay even though a world canvas stands between it and A; W is taken
  // only when there is no overlay.
  const Case cases[] = {
      {{{"A", "Overlay"}, {"W", "World"}, {"B", "Overlay"}}, "B"},
      {{{"W", "World"}}, "W"},
  };
  for (const Case& c : cases) {
    std::vector<engine::SceneObject*> made;
    for (const auto& [name, mode] : c.canvases)
      made.push_back(
          &Build("name: " + name + "\nrect: {}\ncomponents: [{type: Engine.Canvas, renderMode: " + mode + "}]"));
    // Clears the chosen canvas so that the next call has to search the scene.
    UtilsGUI::SetCanvas(nullptr);
    ASSERT_NE(UtilsGUI::Canvas(), nullptr) << c.expected;
    EXPECT_EQ(UtilsGUI::Canvas()->Owner().Name(), c.expected) << c.expected;
    for (engine::SceneObject* object : made) runtime->Destroy(*object);
    // Lets the destruction happen before the next case, which could otherwise still find B.
    Frames(1);
  }
}

TEST_F(WorldCanvasTest, ConversionsLookTheCanvasAndCameraUpAgainOnceTheyDied) {
  engine::SceneObject* canvas = &Build("name: First\nrect: {}\ncomponents: [{type: Engine.Canvas}]");
  engine::SceneObject* camera = &Build("name: Cam\ncomponents: [{type: Engine.Camera}]");
  // Makes the lookup find First, so the later check covers a canvas that died rather than one
  // never looked up.
  EXPECT_EQ(UtilsGUI::Canvas()->Owner().Name(), "First");
  runtime->Destroy(*canvas);
  runtime->Destroy(*camera);
  Frames(1);
  Build("name: Second\nrect: {}\ncomponents: [{type: Engine.Canvas}]");
  Build("name: Cam2\nposition: [0, 0, -10]\ncomponents: [{type: Engine.Camera}]");
  // The screen centre of an overlay canvas is the camera's view axis.
  const glm::vec2 point = UtilsGUI::WorldToAnchoredPoint({0, 0, 0}, nullptr);
  EXPECT_EQ(UtilsGUI::Canvas()->Owner().Name(), "Second");
  EXPECT_EQ(UtilsGUI::Camera()->Owner().Name(), "Cam2");
  EXPECT_NEAR(point.x, 0, 0.5f);
  EXPECT_NEAR(point.y, 0, 0.5f);
}

TEST_F(WorldCanvasTest, PushMakesAWorldCanvasAndMakesAnotherOnceItDied) {
  engine::SceneObject& first = Build("name: Label\nrect: {}");
  WorldCanvasUtility::Push(first.GetTransform());
  engine::Transform* root = WorldCanvasManager::Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Owner().Name(), "CanvasWorld");
  EXPECT_EQ(root->Owner().GetComponent<engine::Canvas>()->RenderMode(), engine::CanvasRenderMode::World);
  // At this scale the 1280 x 720 rect measures 12.8 x 7.2 world units.
  EXPECT_FLOAT_EQ(root->LocalScale().x, 0.01f);
  EXPECT_EQ(root->AsRect()->SizeDelta(), glm::vec2(1280, 720));
  EXPECT_EQ(first.Parent(), &root->Owner());

  runtime->Destroy(root->Owner());  // as with its scene
  Frames(1);
  engine::SceneObject& second = Build("name: Label2\nrect: {}");
  WorldCanvasUtility::Push(second.GetTransform());
  ASSERT_NE(WorldCanvasManager::Root(), nullptr);
  EXPECT_EQ(second.Parent()->Name(), "CanvasWorld");
}

TEST_F(WorldCanvasTest, ARootSetterClaimsTheRootWhenEnabled) {
  engine::SceneObject& world = Build(R"(
name: Board
rect: {}
components: [{type: Engine.Canvas, renderMode: World}, {type: Ostrel.WorldCanvasRootSetter}]
)");
  // Nothing has been pushed yet: building the enabled setter is enough to claim the root, and the
  // Push below uses it instead of making a CanvasWorld.
  EXPECT_EQ(WorldCanvasManager::Root(), &world.GetTransform());
  engine::SceneObject& label = Build("name: Label\nrect: {}");
  WorldCanvasUtility::Push(label.GetTransform());
  EXPECT_EQ(label.Parent(), &world);
}

TEST_F(WorldCanvasTest, AnIdleCopyThatDiedWithTheWorldCanvasIsNeverHandedOutAgain) {
  const char* prefab = "templates/ui/damage_text.yaml";
  engine::SceneObject& copy = PoolPrefabGlobal::Get(prefab);
  const engine::Ref<engine::SceneObject> copyRef(&copy);
  WorldCanvasUtility::Push(copy.GetTransform());
  // The copy goes back to the pool while still parented to the world canvas, so it dies with that
  // canvas while idle.
  PoolPrefabGlobal::Release(prefab, copy);
  runtime->Destroy(WorldCanvasManager::Root()->Owner());  // its scene went, the pool stayed
  Frames(1);
  ASSERT_TRUE(copyRef.IsNone());
  engine::SceneObject& next = PoolPrefabGlobal::Get(prefab);
  // The reference keeps the id of the dead object, so the two can be compared without touching
  // destroyed memory.
  EXPECT_NE(next.Id(), copyRef.Id());
  EXPECT_TRUE(next.ActiveSelf());
}

}  // namespace ostrel::test
