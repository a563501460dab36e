#include "engine/render/model.h"

#include <fstream>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/render/primitives.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {
/// Every non-degenerate triangle of a convex, origin-centred mesh must face away from the origin.
int InwardTriangles(const MeshData& mesh) {
  int inward = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
              c = mesh.vertices[mesh.indices[i + 2]].position;
    glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;
    if (glm::dot(face, (a + b + c) / 3.0f) <= 0) ++inward;
  }
  return inward;
}
}  // namespace

TEST(PrimitivesTest, ShapesAreClosedOutwardAndLean) {
  namespace p = primitives;
  struct Case {
    const char* name;
    std::function<void(MeshData&)> build;
    glm::vec3 size;
    size_t maxTriangles;
  };
  const Case cases[] = {
      {"box", [](MeshData& m) { p::RoundedBox(m, {2, 1, 3}, 0, 0, ~0u); }, {2, 1, 3}, 12},
      {"rounded box", [](MeshData& m) { p::RoundedBox(m, {2, 1, 3}, 0.3f, 0, ~0u); }, {2, 1, 3}, 300},
      {"sphere", [](MeshData& m) { p::Sphere(m, 1, 0, 0, ~0u); }, {2, 2, 2}, 260},
      {"capsule", [](MeshData& m) { p::Capsule(m, 0.5f, 2, 0, ~0u); }, {1, 2, 1}, 300},
      {"cylinder", [](MeshData& m) { p::Cylinder(m, 0.5f, 0.5f, 2, 0, ~0u); }, {1, 2, 1}, 64},
      {"cone", [](MeshData& m) { p::Cone(m, 0.5f, 2, 0, ~0u); }, {1, 2, 1}, 32},
      {"extrusion",
       [](MeshData& m) { p::Extrusion(m, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.5f, ~0u); },
       {2, 2, 0.5f},
       12},
  };
  for (const Case& c : cases) {
    MeshData mesh;
    c.build(mesh);
    SCOPED_TRACE(c.name);
    EXPECT_GT(mesh.TriangleCount(), 0u);
    EXPECT_LE(mesh.TriangleCount(), c.maxTriangles);
    EXPECT_NEAR(glm::length(mesh.bounds.Size() - c.size), 0, 1e-3f);
    EXPECT_EQ(InwardTriangles(mesh), 0);
  }
}

TEST(PrimitivesTest, ConcaveOutlineTriangulatesToItsArea) {
  // An L shape of area 3 in either winding.
  std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    std::vector<glm::vec2> outline = l;
    if (reversed) std::reverse(outline.begin(), outline.end());
    std::vector<uint32_t> tris = primitives::TriangulatePolygon(outline);
    ASSERT_EQ(tris.size(), 12u);
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 3, 1e-5f);
  }
}

TEST(PrimitivesTest, MirroredPartStaysOutward) {
  MeshData sphere, merged;
  primitives::Sphere(sphere, 1, 0, 0, ~0u);
  merged.Append(sphere, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  EXPECT_EQ(InwardTriangles(merged), 0);
}

class ModelLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dataDir / "models");
    runtime.reset();
    RuntimeSettings settings;
    settings.contentDir = dataDir.string();
    settings.dataDir = dataDir.string();
    runtime = std::make_unique<Runtime>(settings);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dataDir / "models" / name) << text; }
};

TEST(ModelDetailTest, TheFarMeshHasFewerTrianglesAndNeverMoreThanAPartsOwn) {
  struct Case {
    int segments, rings;
    bool fewer;  // the far mesh has fewer triangles than the full one
  };
  const Case cases[] = {{0, 0, true}, {24, 16, true}, {8, 4, false}, {4, 3, false}, {6, 10, true}};
  for (const Case& c : cases) {
    ModelPart part;
    part.shape = PrimitiveShape::Sphere;
    part.radius = 0.1f;
    part.segments = c.segments;
    part.rings = c.rings;
    auto model = Model::FromParts({part});
    const size_t full = model->Mesh().TriangleCount(), low = model->LowDetailMesh().TriangleCount();
    EXPECT_GT(low, 0u) << c.segments << " x " << c.rings;
    if (c.fewer)
      EXPECT_LT(low, full) << c.segments << " x " << c.rings;
    else
      EXPECT_EQ(low, full) << c.segments << " x " << c.rings;
  }
}

TEST_F(ModelLoadTest, MergesPartsOnceAndCachesByPath) {
  Write("lamp.yaml",
        "parts:\n"
        "  - {shape: cylinder, radius: 0.1, height: 2, position: [0, 1, 0], color: \"#5A4632\"}\n"
        "  - {shape: sphere, radius: 0.35, position: [0, 2.1, 0], color: \"#FFE9A080\"}\n");
  Ref<Model> lamp = Model::Load("models/lamp");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp, Model::Load("models/lamp.yaml")) << "loaded once, with or without the extension";
  EXPECT_NEAR(lamp->LocalBounds().max.y, 2.45f, 1e-4f);
  EXPECT_TRUE(lamp->HasTransparency());
  EXPECT_EQ(UnpackColor(lamp->Mesh().vertices.front().color).r, 0x5A / 255.0f);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ModelLoadTest, PartsMayPlaceAnotherModelTinted) {
  Write("leaf.yaml", "parts:\n  - {shape: sphere, radius: 1, color: \"#FFFFFF\"}\n");
  Write("bush.yaml",
        "parts:\n"
        "  - {model: models/leaf, position: [2, 0, 0], color: \"#00FF00\"}\n"
        "  - {model: models/leaf, position: [-2, 0, 0], scale: [0.5, 0.5, 0.5]}\n");
  Ref<Model> bush = Model::Load("models/bush");
  ASSERT_TRUE(bush);
  EXPECT_NEAR(bush->LocalBounds().max.x, 3, 1e-4f);
  EXPECT_NEAR(bush->LocalBounds().min.x, -2.5f, 1e-4f);
  EXPECT_EQ(UnpackColor(bush->Mesh().vertices.front().color), glm::vec4(0, 1, 0, 1));
}

TEST_F(ModelLoadTest, BadFilesNameTheirError) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"parts:\n  - {shape: blob}\n", "blob"},
      {"parts:\n  - {shape: sphere, radius: 1, colour: red}\n", "colour"},
      {"parts:\n  - {shape: lathe, profile: [[0, 0]]}\n", "profile"},
      {"parts: []\n", "parts"},
      {"parts:\n  - {shape: box}\nscale: 2\n", "scale"},
      {"parts:\n  - {model: models/bad5}\n", "itself"},
      {"parts:\n  - {position: [0, 1, 0]}\n", "shape"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "bad" + std::to_string(i++) + ".yaml";
    Write(name, c.text);
    std::string logged;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { logged += m; });
    EXPECT_FALSE(Model::Load("models/" + name.substr(0, name.size() - 5))) << c.text;
    Log::RemoveSink(sink);
    EXPECT_NE(logged.find(c.mentions), std::string::npos) << logged;
    EXPECT_NE(logged.find(name), std::string::npos) << "names the file: " << logged;
  }
  EXPECT_FALSE(Model::Load("models/missing.yaml"));
  Log::ResetCounts();
}

TEST(ShippedModelsTest, EveryModelLoadsLeanAndClean) {
  // The game's own models: each loads without error and stays within a lean triangle budget.
  Log::ResetCounts();
  RuntimeSettings settings;
  Runtime runtime(settings);
  constexpr size_t kMaxTrianglesPerModel = 6000;
  std::filesystem::path root = ContentLoader::ResolvePath("models");
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".yaml") continue;
    std::string path = "models/" + std::filesystem::relative(entry.path(), root).replace_extension().string();
    Ref<Model> model = Model::Load(path);
    ASSERT_TRUE(model) << path;
    EXPECT_GT(model->TriangleCount(), 0u) << path;
    EXPECT_LE(model->TriangleCount(), kMaxTrianglesPerModel) << path;
    ++count;
  }
  EXPECT_GT(count, 0);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace engine::test
