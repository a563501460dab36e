#include <filesystem>

#include "engine/render/model.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class ModelTest : public EngineTest {};

TEST_F(ModelTest, ShippedTestModelsLoadAndMergeTheirParts) {
  Ref<Model> figure = Model::Load("models/test/figure");
  ASSERT_TRUE(figure);
  EXPECT_GT(figure->GetMesh().TriangleCount(), 100u);
  const Bounds& b = figure->GetMesh().GetBounds();
  EXPECT_NEAR(b.max.y, 1.75f + 0.42f, 0.02f);
  EXPECT_EQ(Model::Load("models/test/figure").Get(), figure.Get());  // loaded once
}

TEST_F(ModelTest, EveryTriangleFacesOutward) {
  Ref<Model> step = Model::Load("models/test/step");
  ASSERT_TRUE(step);
  const Mesh& m = step->GetMesh();
  glm::vec3 center = m.GetBounds().Center();
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              c = m.vertices[m.indices[i + 2]].position;
    glm::vec3 n = glm::cross(b - a, c - a);
    ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - center), 0) << "triangle " << i / 3;
  }
}

}  // namespace engine::test
