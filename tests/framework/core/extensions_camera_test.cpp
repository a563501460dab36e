#include "framework/core/extensions_camera.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

/// A camera over 1280x640 pixels of the 1280x720 screen: aspect 2.
class ExtensionsCameraTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& o = Active().CreateObject("camera");
    o.GetTransform().SetPosition({3, 4, -10});
    camera = &o.AddComponent<engine::Camera>();
    camera->viewport = {0, 0, 1, 640.0f / 720.0f};
  }
  engine::Camera* camera = nullptr;
};

TEST_F(ExtensionsCameraTest, OrthographicEdgesFollowSizeAndAspect) {
  ASSERT_FLOAT_EQ(camera->Aspect(), 2);
  namespace O = ExtensionsCameraOrthographic;
  camera->orthographicSize = 5;
  EXPECT_FLOAT_EQ(O::GetHeight(*camera), 10);
  EXPECT_FLOAT_EQ(O::GetWidth(*camera), 20);
  EXPECT_FLOAT_EQ(O::Top(*camera), 9);
  EXPECT_FLOAT_EQ(O::Bottom(*camera), -1);
  EXPECT_FLOAT_EQ(O::Right(*camera), 13);
  EXPECT_FLOAT_EQ(O::Left(*camera), -7);
  O::SetWidth(*camera, 40);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  O::SetHeight(*camera, 6);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
}

TEST_F(ExtensionsCameraTest, FieldOfViewFitsTheWholeRectangle) {
  namespace P = ExtensionsCameraPerspective;
  camera->fieldOfView = 90;
  EXPECT_NEAR(P::SizeHeightAtDistance(*camera, -5), 10, 1e-4);  // the distance's magnitude
  EXPECT_NEAR(P::SizeWidthAtDistance(*camera, 5), 20, 1e-4);
  struct Case {
    glm::vec2 rect;
    float fov;
  } cases[] = {
      {{20, 2}, 90},          // wide: fitted by width (10 high at 90 degrees covers 2)
      {{20, 12}, 100.3889f},  // wide, but the height would be cut off: fitted by height
      {{2, 10}, 90},          // tall: fitted by height
  };
  for (const Case& c : cases) {
    float fov = P::FOVFitRectAtDistance(*camera, c.rect, 5);
    EXPECT_NEAR(fov, c.fov, 1e-3) << c.rect.x << "x" << c.rect.y;
    camera->fieldOfView = fov;
    glm::vec2 seen = P::SizeAtDistance(*camera, 5);
    EXPECT_GE(seen.x + 1e-3f, c.rect.x);
    EXPECT_GE(seen.y + 1e-3f, c.rect.y);
    camera->fieldOfView = 90;
  }
}

}  // namespace
}  // namespace ostrel
