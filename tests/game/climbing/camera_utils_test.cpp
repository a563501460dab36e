/*
 * Checks that culling clears, and restoring sets, layer bits in the main camera's mask, by number
 * or by name, and that culling without a main camera does nothing. The fixture names layers 8 and
 * 9, which the calls by name rely on.
 */
#include "game/climbing/camera/camera_utils.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

class CameraUtilsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->SetLayerName(8, "Player");
    runtime->SetLayerName(9, "Pet");
  }
};

TEST_F(CameraUtilsTest, WithoutAMainCameraNothingHappens) {
  CameraUtils::CullLayers(std::vector<int>{8});  // must not fail
  SUCCEED();
}

TEST_F(CameraUtilsTest, NamesAndNumbersCullAndRestoreBitsAsGiven) {
  engine::SceneObject& eye = Active().CreateObject("Camera");
  eye.SetTag("MainCamera");
  auto& camera = eye.AddComponent<engine::Camera>();
  if (!engine::Camera::Main()) GTEST_SKIP() << "no renderer to register cameras";
  // The unknown name in the middle is skipped and does not stop the names after it.
  CameraUtils::CullLayers(std::vector<std::string>{"Player", "Nope", "Pet"});
  EXPECT_EQ(camera.cullingMask, ~((1u << 8) | (1u << 9)));
  CameraUtils::CullLayers(std::vector<int>{33});  // modulo 32: bit 1
  EXPECT_FALSE(camera.cullingMask & 2u);
  // Restoring sets bits and does not toggle them, so the repeated 8 changes nothing. Bit 9 stays
  // cleared for the next call.
  CameraUtils::RestoreLayers(std::vector<int>{1, 8, 8});
  CameraUtils::RestoreLayers(std::vector<std::string>{"Pet"});
  EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);
  CameraUtils::CullLayers(std::vector<int>{});
  EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);
}

}  // namespace game::test
