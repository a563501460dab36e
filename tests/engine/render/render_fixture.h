#pragma once
// An offscreen window with a GLES 3 context, a runtime with the Screen and Renderer modules, and helpers
// that build a small lit scene. SDL_VIDEODRIVER=offscreen is set by the test runner.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class RenderTest : public EngineTest {
 protected:
  static constexpr glm::ivec2 kSize{320, 180};

  void SetUp() override {
    EngineTest::SetUp();
    WindowSettings ws;
    ws.width = WindowSize().x;
    ws.height = WindowSize().y;
    ws.hidden = true;
    ws.vsync = false;
    std::string error;
    window = Window::Create(ws, error);
    ASSERT_NE(window, nullptr) << error;
    renderer = &runtime->AddModule(std::make_unique<Renderer>(Settings()));
    renderer->SetScreenSize(window->DrawableSize());
    ASSERT_TRUE(renderer->IsReady());
  }
  virtual glm::ivec2 WindowSize() const { return kSize; }
  virtual RendererSettings Settings() const { return {}; }
  void TearDown() override {
    models.clear();
    runtime.reset();  // modules go while the context lives
    window.reset();
    EngineTest::TearDown();
  }

  /// A part list as one model the test owns.
  Model& MakeModel(std::vector<ModelPart> parts) {
    models.push_back(Model::FromParts(parts));
    return *models.back();
  }
  Model& Box(glm::vec3 size, Color color) {
    ModelPart p;
    p.shape = PrimitiveShape::Box;
    p.size = size;
    p.color = color;
    return MakeModel({p});
  }
  Model& Ball(float radius, Color color) {
    ModelPart p;
    p.shape = PrimitiveShape::Sphere;
    p.radius = radius;
    p.color = color;
    return MakeModel({p});
  }
  MeshRenderer& Place(Model& model, glm::vec3 position, std::string_view name = "Thing") {
    SceneObject& o = Active().CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.model = Ref<Model>(model);
    return mr;
  }
  Camera& AddCamera(glm::vec3 position, glm::vec3 lookAt) {
    SceneObject& o = Active().CreateObject("Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(lookAt);
    return o.AddComponent<Camera>();
  }
  Light& AddSun(glm::vec3 eulerDegrees = {50, 30, 0}) {
    SceneObject& o = Active().CreateObject("Sun");
    o.GetTransform().SetEulerAngles(eulerDegrees);
    return o.AddComponent<Light>();
  }
  PixelImage Draw() {
    Frames(1);
    return renderer->ReadPixels();
  }
  static float Brightness(glm::u8vec4 c) { return (c.r + c.g + c.b) / 3.0f; }
  /// The pixels of the first `rows` rows (all of them when negative) in which `a` and `b` differ by more than 2 in
  /// any channel: two ways of drawing one scene that should give the same picture.
  static int PixelsDiffering(const PixelImage& a, const PixelImage& b, int rows = -1) {
    int differing = 0;
    for (int y = 0; y < (rows < 0 ? a.height : rows); ++y)
      for (int x = 0; x < a.width; ++x)
        if (glm::any(glm::greaterThan(glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y))), glm::ivec4(2))))
          ++differing;
    return differing;
  }
  /// Whether the pixel `camera` shows at `point` is of `colour`, a pure hue: lit or shaded, it keeps a good share
  /// of it and little of the others.
  static testing::AssertionResult ShowsColour(const PixelImage& image, const Camera& camera, glm::vec3 point,
                                              const Color& colour) {
    glm::vec3 at = camera.WorldToScreenPoint(point);
    glm::vec3 seen = glm::vec3(image.At(static_cast<int>(at.x), static_cast<int>(at.y))) / 255.0f;
    glm::vec3 own(colour.r, colour.g, colour.b);
    const float share = glm::dot(seen, own) / glm::dot(own, own), others = glm::dot(seen, glm::vec3(1) - own);
    if (share > 0.3f && others < 0.25f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "seen " << seen.r << ", " << seen.g << ", " << seen.b << ": its share "
                                       << share << " (over 0.3), the others " << others << " (under 0.25)";
  }
  /// The ground at `ground` against open ground at `open`, as `camera` shows them: below 1 in a shadow.
  static float Shade(const PixelImage& image, const Camera& camera, glm::vec3 ground, glm::vec3 open) {
    glm::vec3 at = camera.WorldToScreenPoint(ground), away = camera.WorldToScreenPoint(open);
    return Brightness(image.At(static_cast<int>(at.x), static_cast<int>(at.y))) /
           Brightness(image.At(static_cast<int>(away.x), static_cast<int>(away.y)));
  }

  std::unique_ptr<Window> window;
  Renderer* renderer = nullptr;
  std::vector<std::shared_ptr<Model>> models;
};

}  // namespace engine::test
