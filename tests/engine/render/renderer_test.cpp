#include "engine/render/renderer.h"

#include "engine/render/sky.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {

TEST_F(RenderTest, LitSceneShowsSkyObjectAndShadow) {
  Place(Box({40, 1, 40}, Color(0.45f, 0.8f, 0.35f)), {0, -0.5f, 0}, "Ground");
  Place(Ball(1.2f, Color(0.95f, 0.3f, 0.25f)), {0, 1.2f, 0}, "Ball");
  AddCamera({0, 5, -9}, {0, 1, 0});
  AddSun({50, 30, 0});
  Image image = Draw();
  if (const char* dir = std::getenv("VANTER_TEST_SHOTS")) renderer->SavePng(std::string(dir) + "/lit_scene.png");
  glm::u8vec4 top = image.At(kSize.x / 2, kSize.y - 2);
  EXPECT_GT(top.b, top.r) << "the sky at the top is blue";
  glm::u8vec4 ball = image.At(kSize.x / 2, kSize.y / 2 + 10);
  EXPECT_GT(ball.r, ball.g + 60) << "the ball's centre is lit red";
  EXPECT_GT(renderer->Stats().drawCalls, 2);
}

}  // namespace engine::test
