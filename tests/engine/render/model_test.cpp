/*
 * Checks models from the bottom up: first the raw primitive meshes, then the coarser detail meshes
 * a Model derives from its parts, then models read from YAML. The primitive and detail tests build
 * their geometry in memory and need no runtime. The loading tests write small YAML files into the
 * fixture's data directory, which also serves as the content directory, and load them by path. The
 * last test leaves the fixture aside and walks the game's own models with default settings. The
 * log's error count is shared between tests, so those that provoke or count errors reset it.
 */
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
    // With counter-clockwise winding seen from outside, this normal points outwards; its length is
    // twice the triangle's area.
    glm::vec3 face = glm::cross(b - a, c - a);
    // Triangles collapsed to a line or point, as can occur at a pole, have no usable direction.
    if (glm::length(face) < 1e-7f) continue;
    // The centroid stands in for the outward direction, which holds only while the origin is
    // inside a convex mesh. A face whose plane passes through the origin counts as inward too.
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
    // An inclusive limit: a sharp box needs exactly 6 faces * 2 triangles = 12, so its case leaves
    // no slack.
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
    // The length of the difference covers all three axes at once, so an error in any one of them
    // fails.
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
    // A simple polygon of n corners splits into n - 2 triangles: 6 corners give 4 triangles, so 12
    // indices. It is an ASSERT because the loop below reads the indices in threes.
    ASSERT_EQ(tris.size(), 12u);
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
      // Absolute areas make the sum independent of winding, and keep overlapping triangles from
      // cancelling out. A triangle laid across the notch would push the sum above 3.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 3, 1e-5f);
  }
}

TEST(PrimitivesTest, MirroredPartStaysOutward) {
  MeshData sphere, merged;
  primitives::Sphere(sphere, 1, 0, 0, ~0u);
  // A scale of -1 on one axis turns each triangle's winding round, so Append has to swing it back;
  // otherwise the whole sphere would count as inward.
  merged.Append(sphere, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  EXPECT_EQ(InwardTriangles(merged), 0);
}

// Gives each test a runtime whose content directory is the temporary data directory, so that
// "models/x" resolves to a file the test has just written.
class ModelLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An ofstream does not create missing directories: without this, Write would fail silently.
    std::filesystem::create_directories(dataDir / "models");
    // The base fixture's runtime is destroyed first; assigning the new one directly would
    // construct it while the old one still lived.
    runtime.reset();
    RuntimeSettings settings;
    settings.contentDir = dataDir.string();
    settings.dataDir = dataDir.string();
    runtime = std::make_unique<Runtime>(settings);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // following Load reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dataDir / "models" / name) << text; }
};

TEST(ModelDetailTest, CoarserLevelsNeverHaveMoreTrianglesAndSmallPartsKeepTheirOwn) {
  // Fills in the fields for all the shapes alike, so a case differs only in its kind, its counts
  // and the rounded box's radius. Segments and rings of 0 ask for the defaults.
  auto shape = [](PrimitiveShape kind, int segments, int rings) {
    ModelPart part;
    part.shape = kind;
    part.segments = segments;
    part.rings = rings;
    part.profile = {{0, 0}, {0.5f, 0.2f}, {0.3f, 0.8f}, {0, 1}};
    part.size = {1, 0.6f, 0.8f};
    part.radius = kind == PrimitiveShape::RoundedBox ? 0.03f : 0.5f;  // an edge under a pixel when small
    part.height = 1.4f;
    return part;
  };
  struct Case {
    ModelPart part;
    // Zero means the count is not checked. A sphere has one triangle per segment in its first and
    // last ring and two in the others: 16 segments and 8 rings give 16 * (2 * 8 - 2) = 224.
    size_t full;  // the authored mesh's triangles
    bool fewer;   // the coarsest mesh has fewer
  };
  const Case cases[] = {
      {shape(PrimitiveShape::Sphere, 0, 0), 16 * (2 * 8 - 2), true},
      {shape(PrimitiveShape::Sphere, 16, 10), 16 * (2 * 10 - 2), true},
      {shape(PrimitiveShape::Sphere, 4, 3), 4 * (2 * 3 - 2), false},  // already fewer than any level asks for
      {shape(PrimitiveShape::Capsule, 0, 0), 0, true},
      {shape(PrimitiveShape::Cylinder, 0, 0), 16 * 4, true},
      {shape(PrimitiveShape::Cone, 0, 0), 16 * 2, true},
      {shape(PrimitiveShape::Torus, 0, 0), 16 * 8 * 2, true},
      {shape(PrimitiveShape::Lathe, 0, 0), 0, true},
      {shape(PrimitiveShape::RoundedBox, 0, 0), 0, true},  // its edges turn sharp
      {shape(PrimitiveShape::Box, 0, 0), 12, false},
  };
  for (const Case& c : cases) {
    auto model = Model::FromParts({c.part});
    MeshData authored;
    c.part.BuildShape(authored);
    // The enum value is used as an index, so the name table must list the shapes in the order of
    // the enum.
    const std::string name(EnumNames<PrimitiveShape>::values[static_cast<int>(c.part.shape)].second);
    EXPECT_EQ(model->Mesh().TriangleCount(), authored.TriangleCount()) << name;
    if (c.full > 0) EXPECT_EQ(authored.TriangleCount(), c.full) << name;
    // Each level is compared with the one before it, so the loop starts at 1; the casts rely on
    // Detail counting up from the full mesh at 0.
    for (int level = 1; level < kDetailLevels; ++level) {
      const MeshData& finer = model->Mesh(static_cast<Detail>(level - 1));
      const MeshData& coarser = model->Mesh(static_cast<Detail>(level));
      EXPECT_GT(coarser.TriangleCount(), 0u) << name << " level " << level;
      EXPECT_LE(coarser.TriangleCount(), finer.TriangleCount()) << name << " level " << level;
    }
    const size_t coarsest = model->Mesh(Detail::Coarsest).TriangleCount();
    if (c.fewer)
      EXPECT_LT(coarsest, authored.TriangleCount()) << name;
    else
      EXPECT_EQ(coarsest, authored.TriangleCount()) << name;
  }
}

TEST(ModelDetailTest, PartsTooSmallToSeeAreLeftOutOfCoarserMeshesButNeverOutOfTheFullOne) {
  auto ball = [](float radius, glm::vec3 position, Color color) {
    ModelPart part;
    part.shape = PrimitiveShape::Sphere;
    part.radius = radius;
    part.position = position;
    part.color = color;
    return part;
  };
  const Color body(0.9f, 0.7f, 0.5f), eye(0.1f, 0.1f, 0.2f), glint(1, 1, 1);
  // The whole is about 1.7 units across its half diagonal; at 14 pixels the glint is well under a pixel, the eye
  // about one.
  auto model = Model::FromParts(
      {ball(1, {0, 0, 0}, body), ball(0.12f, {0.3f, 0.3f, 0.9f}, eye), ball(0.01f, {0.33f, 0.35f, 1.0f}, glint)});
  // Each part has a colour of its own, so finding that colour among the vertices shows that the
  // part was merged. Packing the wanted colour the same way allows an exact comparison.
  auto has = [](const MeshData& mesh, const Color& color) {
    const uint32_t packed = PackColor(color.Vec());
    return std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [&](const MeshVertex& v) { return v.color == packed; });
  };
  EXPECT_TRUE(has(model->Mesh(), glint));
  EXPECT_TRUE(has(model->Mesh(), eye));
  // At 14 pixels for about 1.7 units, the glint's radius is 0.01 * 14 / 1.7 = 0.08 pixels and the
  // eye's 0.12 * 14 / 1.7 = 0.99.
  const MeshData& small = model->Mesh(DetailFor(14));
  EXPECT_FALSE(has(small, glint));
  EXPECT_TRUE(has(small, eye));
  EXPECT_TRUE(has(small, body));
}

TEST(ModelDetailTest, ALongRoundPartTakesTheSegmentsOfItsCircleNotOfItsLength) {
  ModelPart rod;
  rod.shape = PrimitiveShape::Capsule;
  rod.radius = 0.2f;
  rod.height = 3;
  rod.segments = 24;
  // Copied from the rod so that both start from the same 24 authored segments; the difference in
  // the result then comes from shape and size.
  ModelPart ball = rod;
  ball.shape = PrimitiveShape::Sphere;
  ball.radius = 1.5f;  // as long as the rod
  ball.rings = 12;
  // The model is a temporary that dies with this statement, so the count is copied out rather than
  // a reference to the mesh kept.
  const size_t rodTriangles = Model::FromParts({rod})->Mesh(DetailFor(59)).TriangleCount();
  const size_t ballTriangles = Model::FromParts({ball})->Mesh(DetailFor(59)).TriangleCount();
  // Drawn 60 pixels in radius the rod is about 8 pixels across its circle: a handful of segments, each capped end
  // a fan and a band. The ball of its length keeps many more.
  EXPECT_LE(rodTriangles, 8u * 8u);
  EXPECT_GT(ballTriangles, 2 * rodTriangles);
}

TEST(ModelDetailTest, LevelsFollowTheSizeOnScreen) {
  EXPECT_EQ(DetailFor(500), Detail::Full);
  for (int level = 1; level < kDetailLevels; ++level) {  // each from its size down to the next one's
    // The entry for a level is the size below which that level begins; the exact size still
    // belongs to the finer level before it.
    const float pixels = kDetailPixels[static_cast<size_t>(level)];
    EXPECT_EQ(DetailFor(pixels), static_cast<Detail>(level - 1)) << pixels;
    EXPECT_EQ(DetailFor(pixels * 0.99f), static_cast<Detail>(level)) << pixels;
  }
  EXPECT_EQ(DetailFor(0), Detail::Coarsest);
}

TEST_F(ModelLoadTest, MergesPartsOnceAndCachesByPath) {
  Write("lamp.yaml",
        "parts:\n"
        "  - {shape: cylinder, radius: 0.1, height: 2, position: [0, 1, 0], color: \"#5A4632\"}\n"
        "  - {shape: sphere, radius: 0.35, position: [0, 2.1, 0], color: \"#FFE9A080\"}\n");
  Ref<Model> lamp = Model::Load("models/lamp");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp, Model::Load("models/lamp.yaml")) << "loaded once, with or without the extension";
  // The sphere reaches 2.1 + 0.35 = 2.45, above the cylinder's top at 1 + 2 / 2 = 2.
  EXPECT_NEAR(lamp->LocalBounds().max.y, 2.45f, 1e-4f);
  // Comes from the sphere's alpha of 0x80; the cylinder's colour has no alpha digits and is
  // opaque.
  EXPECT_TRUE(lamp->HasTransparency());
  // Parts are merged in file order, so the first vertex is the cylinder's, with red 0x5A.
  EXPECT_EQ(UnpackColor(lamp->Mesh().vertices.front().color).r, 0x5A / 255.0f);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ModelLoadTest, PartsMayPlaceAnotherModelTinted) {
  // White, so that multiplying by a tint yields the tint itself.
  Write("leaf.yaml", "parts:\n  - {shape: sphere, radius: 1, color: \"#FFFFFF\"}\n");
  Write("bush.yaml",
        "parts:\n"
        "  - {model: models/leaf, position: [2, 0, 0], color: \"#00FF00\"}\n"
        "  - {model: models/leaf, position: [-2, 0, 0], scale: [0.5, 0.5, 0.5]}\n");
  Ref<Model> bush = Model::Load("models/bush");
  ASSERT_TRUE(bush);
  // The first leaf ends at 2 + 1 = 3; the second, at half scale, at -2 - 0.5 = -2.5.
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
  // Numbers the files by case position. The case that places "models/bad5" must stay sixth, since
  // it tests a model that contains itself.
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "bad" + std::to_string(i++) + ".yaml";
    Write(name, c.text);
    std::string logged;
    // The sink writes to a local string by reference, so it has to be removed before that string
    // goes out of scope.
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { logged += m; });
    // Drops the 5 characters of ".yaml": "bad5.yaml" is loaded as "models/bad5".
    EXPECT_FALSE(Model::Load("models/" + name.substr(0, name.size() - 5))) << c.text;
    Log::RemoveSink(sink);
    EXPECT_NE(logged.find(c.mentions), std::string::npos) << logged;
    EXPECT_NE(logged.find(name), std::string::npos) << "names the file: " << logged;
  }
  EXPECT_FALSE(Model::Load("models/missing.yaml"));
  // The failures above were intended; their errors must not remain in the count that other tests
  // expect to be 0.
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
    // Turns a file such as props/lamp.yaml under the root into "models/props/lamp", the form
    // without extension that Load accepts.
    std::string path = "models/" + std::filesystem::relative(entry.path(), root).replace_extension().string();
    Ref<Model> model = Model::Load(path);
    ASSERT_TRUE(model) << path;
    EXPECT_GT(model->TriangleCount(), 0u) << path;
    EXPECT_LE(model->TriangleCount(), kMaxTrianglesPerModel) << path;
    ++count;
  }
  // Without this, a directory holding no models would pass.
  EXPECT_GT(count, 0);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace engine::test
