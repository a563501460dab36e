/*
 * Covers the blast force on 2D bodies, the copying of box colliders and the scaling of renderers
 * to a world size. Calls that are refused report through the engine's log, so the tests catch the
 * log lines and compare their exact text. Apart from the fixture's own handling, no frame is run,
 * so the values read are the direct effect of each call.
 */
#include "framework/core/extensions_physics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/scene.h"
#include "framework/core/extensions_renderer.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

class ExtensionsPhysicsTest : public engine::test::EngineTest {
 protected:
  // Runs the action with a temporary log sink and returns the lines above Info level, errors
  // included. The sink captures a local vector by reference, so it must be removed before
  // returning.
  std::vector<std::string> Warnings(const std::function<void()>& action) {
    std::vector<std::string> lines;
    int token = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
      if (level != engine::LogLevel::Info) lines.emplace_back(m);
    });
    action();
    engine::Log::RemoveSink(token);
    return lines;
  }
  engine::MeshRenderer& Box(engine::SceneObject& object, glm::vec3 size) {
    engine::ModelPart part;
    part.shape = engine::PrimitiveShape::Box;
    part.size = size;
    models.push_back(engine::Model::FromParts({part}));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.model = engine::Ref<engine::Model>(*models.back());
    return renderer;
  }
  // Renderers hold references to these models, so the runtime is destroyed first.
  void TearDown() override {
    runtime.reset();
    models.clear();
    EngineTest::TearDown();
  }
  std::vector<std::shared_ptr<engine::Model>> models;
};

TEST_F(ExtensionsPhysicsTest, ABlastPullsTowardsItsCentreFadingToTheRadius) {
  struct Case {
    glm::vec2 body;
    float upwards;
    glm::vec2 velocity;  // impulse on a body of mass 1
  } cases[] = {
      {{0, 0}, 0, {7.5f, 0}},  // a quarter of the radius away: three quarters of the force
      {{-6, 0}, 0, {0, 0}},    // at the radius: none
      {{2, 0}, 0, {0, 0}},     // at the centre: no direction, no force (never not-a-number)
      {{2, -1}, 1, {0, 10}},   // at the centre, the modifier raises the point it pulls towards
  };
  for (const Case& c : cases) {
    engine::SceneObject& o = Active().CreateObject("body");
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetPosition(c.body);
    // The centre is at x = 2 and the radius is 8. The body at x = 0 is 2 away, so it gets 10 * (1
    // - 2/8) = 7.5 towards +x; the one at x = -6 is exactly 8 away and gets nothing. In the last
    // case the falloff uses the distance to the unraised centre, which is 0, so the full 10
    // applies; measured to the raised point it would be 8.75.
    ExtensionsRigidbody2D::AddExplosionForce(body, 10, {2, c.body.y}, 8, c.upwards, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5) << c.body.x << "," << c.body.y;
    EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-5) << c.body.x << "," << c.body.y;
  }
}

TEST_F(ExtensionsPhysicsTest, ABoxColliderCopiesItsShapeOrWarnsOnNone) {
  auto& source = Active().CreateObject("a").AddComponent<engine::BoxCollider>();
  source.SetCenter({0, 1, 0});
  source.SetSize({2, 3, 4});
  source.SetTrigger(true);
  source.SetMaterialName("Ice");
  auto& target = Active().CreateObject("b").AddComponent<engine::BoxCollider>();
  EXPECT_TRUE(Warnings([&] { ExtensionsBoxCollider::Clone(&target, &source); }).empty());
  EXPECT_EQ(target.Center(), source.Center());
  EXPECT_EQ(target.Size(), source.Size());
  EXPECT_TRUE(target.IsTrigger());
  EXPECT_EQ(target.MaterialName(), "Ice");
  // A null collider on either side must end in one warning, not a crash; here the target is
  // missing.
  EXPECT_EQ(Warnings([&] { ExtensionsBoxCollider::Clone(nullptr, &source); }),
            std::vector<std::string>{"Source hoặc Target BoxCollider là null."});
}

TEST_F(ExtensionsPhysicsTest, ARendererTakesATargetWorldSize) {
  engine::SceneObject& pivot = Active().CreateObject("pivot");
  engine::SceneObject& model = Active().CreateObject("model");
  model.SetParent(&pivot, false);
  engine::MeshRenderer& renderer = Box(model, {2, 4, 8});
  // Scale is the wanted size over the mesh size: 1/2, 1/4 and 1/8.
  ExtensionsRenderer::SetSize(renderer, 1, 1, 1);
  EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(0.5f, 0.25f, 0.125f));
  // Only x and z change, to 3/2 and 2/8; y keeps the 0.25 set before.
  ExtensionsRenderer::SetSizeXZ(renderer, 3, 2);
  EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(1.5f, 0.25f, 0.25f));
  // The renderer now measures 3 by 1 by 2 in the world, so reaching 6 by 2 by 4 takes a factor of
  // 2 on each axis. It goes onto the parent, while the model's own scale stays.
  ExtensionsRenderer::SetSizeWithParentPivot(renderer, {6, 2, 4});
  EXPECT_EQ(pivot.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(renderer.WorldBounds().Size(), glm::vec3(6, 2, 4));
  model.SetParent(nullptr, true);
  EXPECT_EQ(Warnings([&] { ExtensionsRenderer::SetSizeWithParentPivot(renderer, {1, 1, 1}); }),
            std::vector<std::string>{"Object has no parent. This function requires a parent to scale."});
}

}  // namespace
}  // namespace ostrel
