#include "game/climbing/camera/camera_input_handler.h"

#include <cmath>

#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/camera/fixed_touch_field.h"
#include "game/climbing/camera/orbit_camera_controller.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

namespace {

constexpr glm::vec2 kOnThePanel{1000, 360};
constexpr glm::vec2 kLeftOfThePanel{200, 200};

/// A world scene in miniature: the orbit camera comes before the HUD whose right half is the touch panel, so the
/// panel is not active yet when the camera is created.
class CameraInputTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = &runtime->AddModule(std::make_unique<engine::Input>());
    ui = &runtime->AddModule(std::make_unique<engine::UiSystem>());
    ui->SetScreenSize({1280, 720});
    engine::Data d = engine::Data::FromYaml(R"(
name: World
children:
  - name: Focus
  - name: Camera
    components:
      - {type: Game.OrbitCameraController, target: Focus, useCollisionDetection: false, useSmoothing: false}
      - {type: Game.CameraInputHandler, touchSensitivity: 30}
  - name: HUD
    rect: {}
    components:
      - {type: Engine.Canvas, renderMode: Overlay}
    children:
      - name: CameraDrag
        rect: {anchorMin: [0.4, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
        components:
          - {type: Engine.Image, color: "#FFFFFF00"}
          - {type: Game.FixedTouchField}
)",
                                            "test");
    root = &engine::ContentLoader::Build(d, Active(), nullptr);
    orbit = root->Find("Camera")->GetComponent<OrbitCameraController>();
    field = root->Find("HUD/CameraDrag")->GetComponent<FixedTouchField>();
    Frames(2);
  }
  void Pointer(engine::InputEvent::Type type, int id, glm::vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = at;
    input->Inject(e);
  }

  engine::Input* input = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::SceneObject* root = nullptr;
  OrbitCameraController* orbit = nullptr;
  FixedTouchField* field = nullptr;
};

}  // namespace

TEST_F(CameraInputTest, AFingerOnThePanelTurnsTheCameraWhileAnotherFingerMovesElsewhere) {
  using Type = engine::InputEvent::Type;
  float before = orbit->HorizontalAngle();
  // The stick's finger first, then a finger of a high id on the panel: the drag follows that finger only.
  Pointer(Type::PointerDown, 2, kLeftOfThePanel);
  Pointer(Type::PointerDown, 7, kOnThePanel);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Pointer(Type::PointerMove, 2, kLeftOfThePanel + glm::vec2(0, 5.0f * i));
    Pointer(Type::PointerMove, 7, kOnThePanel - glm::vec2(20.0f * i, 0));
    Frames(1);
  }
  EXPECT_TRUE(field->Pressed);
  EXPECT_EQ(field->PointerId, 7);
  // 200 pixels to the left at 30 x 0.01 degrees a pixel.
  EXPECT_NEAR(std::remainder(orbit->HorizontalAngle() - before, 360.0f), -60, 1);
  Pointer(Type::PointerUp, 7, kOnThePanel - glm::vec2(200, 0));
  Pointer(Type::PointerUp, 2, kLeftOfThePanel);
  Frames(1);
  EXPECT_FALSE(field->Pressed);
}

TEST_F(CameraInputTest, APanelHiddenWhilePressedLetsGoAndTurnsNothingWhenShownAgain) {
  using Type = engine::InputEvent::Type;
  Pointer(Type::PointerDown, 3, kOnThePanel);
  Frames(1);
  ASSERT_TRUE(field->Pressed);
  field->Owner().SetActive(false);
  EXPECT_FALSE(field->Pressed);
  EXPECT_EQ(field->NumPressed, 0);
  float before = orbit->HorizontalAngle();
  Pointer(Type::PointerMove, 3, kOnThePanel + glm::vec2(100, 0));
  Frames(1);
  field->Owner().SetActive(true);
  Frames(2);
  EXPECT_FALSE(field->Pressed);
  EXPECT_FLOAT_EQ(orbit->HorizontalAngle(), before);
}

TEST_F(CameraInputTest, AZoomOfNoDurationLandsAtOnce) {
  float goal = orbit->Distance() + 3;
  EXPECT_EQ(orbit->ZoomOut(goal, 0), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(orbit->Distance(), goal);
}

TEST_F(CameraInputTest, APinchOnThePanelZoomsAndAFingerLeavingThePanelLeavesNoStalePinch) {
  using Type = engine::InputEvent::Type;
  float before = orbit->Distance();
  Pointer(Type::PointerDown, 4, kOnThePanel - glm::vec2(60, 0));
  Pointer(Type::PointerDown, 5, kOnThePanel + glm::vec2(60, 0));
  Frames(1);
  ASSERT_EQ(field->NumPressed, 2);
  Pointer(Type::PointerMove, 4, kOnThePanel - glm::vec2(20, 0));
  Pointer(Type::PointerMove, 5, kOnThePanel + glm::vec2(20, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(field->DeltaMagnitudeDiff, 80);  // fingers 80 pixels closer: zoom out
  Frames(10);
  EXPECT_GT(orbit->Distance(), before);
  // One finger slides off the panel: no pinch this frame, and the last one is not applied again.
  Pointer(Type::PointerMove, 4, kLeftOfThePanel);
  Frames(1);
  EXPECT_EQ(field->DeltaMagnitudeDiff, 0);
}

}  // namespace game::test
