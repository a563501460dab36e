#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {

namespace {
constexpr int kScreenPasses = 3;  ///< The sky, and the edge smoothing's two (edges, then the blend): a triangle a call.
const Color kGrass(0.45f, 0.8f, 0.35f);
const Color kRed(0.95f, 0.3f, 0.25f);
}  // namespace

TEST_F(RenderTest, SkyAboveLitBallAndItsShadowOnTheGround) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");  // too wide and flat to cast: it only receives
  Place(Ball(1, kRed), {0, 2.5f, 0}, "Ball");
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});  // light travels down and towards +x: the shadow falls right of the ball
  PixelImage image = Draw();
  if (const char* dir = std::getenv("VANTER_TEST_SHOTS")) renderer->SavePng(std::string(dir) + "/lit_scene.png");

  glm::u8vec4 top = image.At(kSize.x / 2, kSize.y - 2);
  EXPECT_GT(top.b, top.r) << "blue sky at the top";
  glm::vec3 ball = camera.WorldToScreenPoint({-0.3f, 2.6f, 0});  // on the sunny side of the centre
  glm::u8vec4 centre = image.At(static_cast<int>(ball.x), static_cast<int>(ball.y));
  EXPECT_GT(centre.r, centre.g + 60) << "the ball is lit red";
  // The shadow lands 2.5 / tan(60 degrees) beside the ball's foot.
  glm::vec3 shadow = camera.WorldToScreenPoint({2.5f / std::tan(glm::radians(60.0f)), 0, 0});
  glm::vec3 open = camera.WorldToScreenPoint({-4, 0, -1.4f});
  float shaded = Brightness(image.At(static_cast<int>(shadow.x), static_cast<int>(shadow.y)));
  float lit = Brightness(image.At(static_cast<int>(open.x), static_cast<int>(open.y)));
  EXPECT_LT(shaded, lit * 0.9f) << "ground in the ball's shadow is darker than open ground";
  EXPECT_EQ(renderer->Stats().shadowCasters, 1);
}

TEST_F(RenderTest, EdgeSmoothingBlendsASlantedEdgeAndLeavesFlatAreasAsDrawn) {
  MeshRenderer& bar = Place(Box({6, 0.6f, 0.1f}, kRed), {0, 0, 0}, "Bar");
  bar.GetTransform().SetEulerAngles({0, 0, 20});
  Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0});
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(0, 0, 0.3f);
  AddSun({50, 0, 0});
  PixelImage image = Draw();
  // Down one column: background, the bar's upper edge, its face, its lower edge, background. Only smoothing
  // leaves colours between the face's red and the background's on the edges; the rest stays as drawn.
  const int x = kSize.x / 2;
  const int skyRed = image.At(x, kSize.y - 2).r, faceRed = image.At(x, kSize.y / 2).r;
  ASSERT_GT(faceRed, skyRed + 80);
  int between = 0;
  for (int y = 1; y < kSize.y - 1; ++y) {
    int r = image.At(x, y).r;
    if (r > skyRed + 15 && r < faceRed - 15) ++between;
  }
  EXPECT_GE(between, 2) << "each edge has a blended pixel";
  EXPECT_LE(between, 8) << "and only the edges";
  EXPECT_EQ(image.At(x, kSize.y / 2), image.At(x, kSize.y / 2 + 1)) << "the face is left as drawn";
}

TEST_F(RenderTest, KeptShadowsOfStillCastersFollowWhatMovesAndWhatIsMoved) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  Model& ball = Ball(1, kRed);
  MeshRenderer& post = Place(ball, {0, 2.5f, 3}, "Post");
  post.Owner().SetStatic(true);
  MeshRenderer& walker = Place(ball, {0, 2.5f, -2}, "Walker");
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});  // shadows fall 2.5 / tan(60 degrees) to the right of each ball's foot
  const float side = 2.5f / std::tan(glm::radians(60.0f));
  auto shade = [&](const PixelImage& image, glm::vec3 ground) { return Shade(image, camera, ground, {-6, 0, 0.5f}); };
  PixelImage image;
  for (int i = 0; i < 3; ++i) {  // drawn straight, then kept, then reused
    image = Draw();
    EXPECT_LT(shade(image, {side, 0, 3}), 0.9f) << "frame " << i << ": the still ball's shadow";
    EXPECT_LT(shade(image, {side, 0, -2}), 0.9f) << "frame " << i << ": the moving ball's shadow";
  }
  walker.GetTransform().SetPosition({-3, 2.5f, -2});
  image = Draw();
  EXPECT_GT(shade(image, {side, 0, -2}), 0.95f) << "the moving ball's old shadow is gone";
  EXPECT_LT(shade(image, {side - 3, 0, -2}), 0.9f) << "it casts where it is now";
  EXPECT_LT(shade(image, {side, 0, 3}), 0.9f) << "the kept shadow of the still ball stays";
  post.GetTransform().SetPosition({-3, 2.5f, 3});  // a still object moved by code
  image = Draw();
  image = Draw();
  EXPECT_GT(shade(image, {side, 0, 3}), 0.95f) << "the kept shadow follows a still object that was moved";
  EXPECT_LT(shade(image, {side - 3, 0, 3}), 0.9f);
}

TEST_F(RenderTest, KeptShadowOfAnObjectThatStoodStillFollowsItWhenItMovesAgain) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  MeshRenderer& walker = Place(Ball(1, kRed), {0, 2.5f, 0}, "Walker");  // not static
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});
  const float side = 2.5f / std::tan(glm::radians(60.0f));
  auto shade = [&](const PixelImage& image, glm::vec3 ground) { return Shade(image, camera, ground, {-6, 0, 0.5f}); };
  constexpr int kLongerThanSettling = 40;  // frames: its shadow is then drawn once and kept
  PixelImage image;
  for (int i = 0; i < kLongerThanSettling; ++i) image = Draw();
  EXPECT_LT(shade(image, {side, 0, 0}), 0.9f) << "the kept shadow";
  walker.GetTransform().SetPosition({-3, 2.5f, 0});
  image = Draw();
  EXPECT_GT(shade(image, {side, 0, 0}), 0.95f) << "the old shadow is gone the frame it moves";
  EXPECT_LT(shade(image, {side - 3, 0, 0}), 0.9f);
  for (int i = 0; i < kLongerThanSettling; ++i) image = Draw();
  EXPECT_LT(shade(image, {side - 3, 0, 0}), 0.9f) << "kept again where it stopped";
}

TEST_F(RenderTest, AnObjectThatStoodStillWhileNothingWasDrawnCastsWithTheStillOnesOnceDrawingResumes) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  MeshRenderer& walker = Place(Ball(1, kRed), {0, 2.5f, 0}, "Walker");  // not static
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});
  const float side = 2.5f / std::tan(glm::radians(60.0f));
  for (int i = 0; i < 3; ++i) Draw();
  const int moving = renderer->Stats().triangles;  // its shadow drawn again every frame
  // It moves, and then stands through frames that are not drawn (a headless run, a screen between shots).
  renderer->SetDrawing(false);
  walker.GetTransform().SetPosition({-3, 2.5f, 0});
  Frames(40);
  renderer->SetDrawing(true);
  PixelImage image;
  for (int i = 0; i < 3; ++i) image = Draw();  // drawn straight, then kept, then reused
  EXPECT_LT(renderer->Stats().triangles, moving) << "its shadow is kept, not drawn again";
  EXPECT_LT(Shade(image, camera, {side - 3, 0, 0}, {-6, 0, -1.4f}), 0.9f) << "where it stands now";
}

TEST_F(RenderTest, TheKeptShadowOfStillCastersOutlastsACameraMovingLessThanTheMapsStep) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  Place(Ball(1, kRed), {0, 2.5f, 0}, "Post").Owner().SetStatic(true);
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});
  const float side = 2.5f / std::tan(glm::radians(60.0f));
  auto shade = [&](const PixelImage& image) { return Shade(image, camera, {side, 0, 0}, {-4, 0, -1.4f}); };
  for (int i = 0; i < 3; ++i) Draw();  // drawn straight, then kept, then reused
  const int reused = renderer->Stats().triangles;
  // A climber's camera moves a few centimetres a frame, across the map's texels and along the light.
  for (int i = 1; i <= 3; ++i) {
    camera.GetTransform().SetPosition({0.01f * static_cast<float>(i), 6 + 0.02f * static_cast<float>(i), -9});
    PixelImage image = Draw();
    EXPECT_EQ(renderer->Stats().triangles, reused) << "frame " << i << ": the still post's depth was drawn again";
    EXPECT_LT(shade(image), 0.9f) << "frame " << i;
  }
  camera.GetTransform().SetPosition({3, 6, -9});  // three metres aside: the map follows, and draws the post again
  camera.GetTransform().LookAt({0, 1, 0});
  PixelImage image = Draw();
  EXPECT_GT(renderer->Stats().triangles, reused);
  EXPECT_LT(shade(image), 0.9f);
}

TEST_F(RenderTest, AShadowFadingAtTheFarEdgeOfTheMapDoesNotJumpWhenTheMapsFocusSteps) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  Place(Box({1, 1, 30}, kRed), {0, 2.5f, 49}, "Beam").Owner().SetStatic(true);  // shades past the map's far side
  Camera& camera = AddCamera({0, 12, 0}, {0, 0, 44});
  AddSun({60, 90, 0});  // its shadow falls to its right, 1.2 to 2.2 units off
  const float full = Shade(Draw(), camera, {1.5f, 0, 40}, {10, 0, 40});  // nearer, not faded
  // The same pixels as the camera comes nearer: the same place before the camera, so the same fade.
  const glm::vec3 shaded = camera.WorldToScreenPoint({1.5f, 0, 46}), open = camera.WorldToScreenPoint({10, 0, 46});
  std::vector<float> shades;
  for (int i = 0; i <= 40; ++i) {  // 4 units in steps of 0.1, past two steps of the map's focus
    camera.GetTransform().SetPosition({0, 12, 0.1f * static_cast<float>(i)});
    PixelImage image = Draw();
    shades.push_back(Brightness(image.At(static_cast<int>(shaded.x), static_cast<int>(shaded.y))) /
                     Brightness(image.At(static_cast<int>(open.x), static_cast<int>(open.y))));
  }
  EXPECT_GT(shades.front(), full + 0.02f) << "the shadow is faded there";
  EXPECT_LT(shades.front(), 0.98f) << "but not gone";
  for (size_t i = 1; i < shades.size(); ++i) EXPECT_NEAR(shades[i], shades[i - 1], 0.01f) << "a jump at frame " << i;
}

TEST_F(RenderTest, IdenticalModelsShareOneDrawCallAndStatsCountTriangles) {
  Light& sun = AddSun();
  sun.shadows = false;
  Model& box = Box({1, 1, 1}, kRed);
  Model& ballModel = Ball(0.5f, kGrass);
  for (int i = 0; i < 10; ++i) Place(box, {static_cast<float>(i) - 5, 0, 5});
  Place(ballModel, {0, 2, 5});
  AddCamera({0, 1, -5}, {0, 1, 5});
  Draw();
  const RenderStats& s = renderer->Stats();
  EXPECT_EQ(s.drawCalls, 1 + kScreenPasses) << "small models: one call for all of them";
  // Both are small on this screen: a coarser mesh of the ball is drawn, and the box, sharp, has one mesh.
  const int ball = s.triangles - 10 * static_cast<int>(box.TriangleCount()) - kScreenPasses;
  EXPECT_LT(ball, static_cast<int>(ballModel.TriangleCount()));
  bool aLevel = false;
  for (int level = 1; level < kDetailLevels; ++level)
    aLevel |= ball == static_cast<int>(ballModel.Mesh(static_cast<Detail>(level)).TriangleCount());
  EXPECT_TRUE(aLevel) << ball;
  EXPECT_EQ(s.visibleRenderers, 11);
}

TEST_F(RenderTest, DistantModelsDrawLessAndVanishingOnesNotAtAll) {
  AddSun().shadows = false;
  ModelPart part;
  part.shape = PrimitiveShape::Sphere;
  part.radius = 1;
  Model& ball = MakeModel({part});
  AddCamera({0, 0, 0}, {0, 0, 1});
  struct Case {
    float distance;
    float fogEnd;
    int drawn;
    int triangles;  // beside the screen passes' ones
  };
  auto triangles = [&](float pixels) { return static_cast<int>(ball.Mesh(DetailFor(pixels)).TriangleCount()); };
  const Case cases[] = {
      {3, 900, 1, triangles(150)},  // pixels of radius
      {7, 900, 1, triangles(50)},
      {13, 900, 1, triangles(25)},
      {34, 900, 1, triangles(9)},
      {51, 900, 1, triangles(6)},  // the coarsest
      {800, 900, 0, 0},            // under two pixels
      {20, 10, 0, 0},              // wholly inside the fog
  };
  for (size_t i = 1; i < 5; ++i) ASSERT_LT(cases[i].triangles, cases[i - 1].triangles) << "each farther is coarser";
  for (const Case& c : cases) {
    renderer->DefaultEnvironment().fogStart = 0;
    renderer->DefaultEnvironment().fogEnd = c.fogEnd;
    MeshRenderer& r = Place(ball, {0, 0, c.distance});
    Draw();
    EXPECT_EQ(renderer->Stats().visibleRenderers, c.drawn) << c.distance;
    EXPECT_EQ(renderer->Stats().triangles, c.triangles + kScreenPasses) << c.distance;
    r.SetEnabled(false);
  }
}

TEST_F(RenderTest, FarCopiesOfAModelSplitFromANearOneWhenThatSavesEnough) {
  AddSun().shadows = false;
  ModelPart part;
  part.shape = PrimitiveShape::Sphere;
  part.radius = 1;
  part.segments = 64;  // two copies are too big for the shared small-model call
  part.rings = 48;
  Model& ball = MakeModel({part});
  const int full = static_cast<int>(ball.TriangleCount());
  const int middle = static_cast<int>(ball.Mesh(DetailFor(50)).TriangleCount());  // pixels of radius
  const int coarse = static_cast<int>(ball.Mesh(DetailFor(9)).TriangleCount());
  AddCamera({0, 0, 0}, {0, 0, 1});
  struct Case {
    int near, middling, far;
    int calls;
    int triangles;  // beside the screen passes' ones
  };
  const Case cases[] = {
      {4, 0, 0, 1, 4 * full},
      {0, 0, 4, 1, 4 * coarse},
      {2, 0, 3, 2, 2 * full + 3 * coarse},  // the far three apart, in the coarsest mesh
      // The far pair would save too little apart from the middling pair: they join its call.
      {2, 2, 2, 2, 2 * full + 4 * middle},
  };
  for (const Case& c : cases) {
    std::vector<MeshRenderer*> placed;
    for (int i = 0; i < c.near; ++i) placed.push_back(&Place(ball, {static_cast<float>(i) * 1.5f - 2, 0, 2.5f}));
    for (int i = 0; i < c.middling; ++i) placed.push_back(&Place(ball, {static_cast<float>(i) * 3 - 4, 0, 7}));
    for (int i = 0; i < c.far; ++i) placed.push_back(&Place(ball, {static_cast<float>(i) * 3 - 4, 0, 34}));
    Draw();
    const std::string what = fmt::format("{} near, {} middling, {} far", c.near, c.middling, c.far);
    EXPECT_EQ(renderer->Stats().drawCalls, c.calls + kScreenPasses) << what;
    EXPECT_EQ(renderer->Stats().triangles, c.triangles + kScreenPasses) << what;
    for (MeshRenderer* r : placed) r->SetEnabled(false);
  }
}

TEST_F(RenderTest, ALargePlacedBatchIsDrawnInPartsThatTogetherDrawItAll) {
  Light& sun = AddSun();
  sun.shadows = false;
  const Color colours[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1),
                           Color(1, 1, 0), Color(0, 1, 1), Color(1, 0, 1)};
  std::vector<glm::vec3> places;
  for (int i = 0; i < 6; ++i) {  // six models, each small enough for the placed batch, many triangles together
    ModelPart part;
    part.shape = PrimitiveShape::Sphere;
    part.radius = 1.3f;  // near enough to be drawn at its full detail
    part.color = colours[i];
    part.segments = 64;
    part.rings = 60;
    Model& ball = MakeModel({part});
    ASSERT_LE(ball.Mesh().vertices.size(), 4000u);
    places.push_back({static_cast<float>(i % 3 - 1) * 2.2f, i < 3 ? -1.1f : 1.1f, 4});
    Place(ball, places.back());
  }
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  PixelImage image = Draw();
  RenderStats drawn = renderer->Stats();
  // A third of each faces the camera: the rest is left out before the rasteriser, but counted.
  ASSERT_GE(drawn.triangles, 45000 + kScreenPasses) << "enough for three parts";
  EXPECT_GE(drawn.drawCalls, 3 + kScreenPasses) << "one batch, in parts";
  EXPECT_LE(drawn.drawCalls, 5 + kScreenPasses) << "parts only for the faces towards the camera";
  for (size_t i = 0; i < places.size(); ++i)  // every part drawn: each ball shows its own colour
    EXPECT_TRUE(ShowsColour(image, camera, places[i] - glm::vec3(0, 0, 1.3f), colours[i])) << "ball " << i;
  renderer->SetDrawing(false);
  Frames(1);
  EXPECT_EQ(renderer->Stats().drawCalls, drawn.drawCalls) << "a frame not drawn counts the same parts";
  EXPECT_EQ(renderer->Stats().triangles, drawn.triangles);
}

TEST_F(RenderTest, ThePlacedBatchKeepsEveryFaceTheCameraSeesMirroredOrReachingBehindIt) {
  AddSun().shadows = false;
  struct Case {
    const char* what;
    glm::vec3 size, position, scale;
    Color color;
    glm::vec3 probe;  // a point of its faces that the camera sees
  };
  const Case cases[] = {
      {"a box", {1, 1, 1}, {-1.5f, 1, 5}, {1, 1, 1}, Color(1, 0, 0), {-1.5f, 1, 4.5f}},
      {"a mirrored box", {1, 1, 1}, {1.5f, 1, 5}, {-1, 1, 1}, Color(0, 0, 1), {1.5f, 1, 4.5f}},
      {"a slab reaching behind the camera", {4, 0.2f, 20}, {0, 0, 0}, {1, 1, 1}, Color(0, 1, 0), {0, 0.1f, 1.5f}},
  };
  for (const Case& c : cases) Place(Box(c.size, c.color), c.position).Owner().GetTransform().SetLocalScale(c.scale);
  Camera& camera = AddCamera({0, 1, 0}, {0, 0.5f, 5});
  PixelImage image = Draw();
  for (const Case& c : cases) EXPECT_TRUE(ShowsColour(image, camera, c.probe, c.color)) << c.what;
}

TEST_F(RenderTest, FramesThatAreNotDrawnStillCountWhatTheyWouldDraw) {
  AddSun();
  Model& box = Box({1, 1, 1}, kRed);
  for (int i = 0; i < 6; ++i) Place(box, {static_cast<float>(i) - 3, 0, 5});
  Place(Ball(0.5f, kGrass), {0, 2, 5}).tint = Color(1, 1, 1, 0.5f);
  SceneObject& sparksObject = Active().CreateObject("Sparks");
  sparksObject.SetActive(false);
  auto& sparks = sparksObject.AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;  // only the five emitted below, so each frame counts the same
  sparks.lifetime = 10;
  sparksObject.SetActive(true);
  sparks.Emit(5);
  SceneObject& comet = Active().CreateObject("Comet");
  comet.AddComponent<TrailRenderer>().minVertexDistance = 0.01f;
  AddCamera({0, 1, -5}, {0, 1, 5});
  for (int i = 0; i < 4; ++i) {
    comet.GetTransform().SetPosition({static_cast<float>(i) * 0.2f, 1, 3});
    Frames(1);
  }
  Draw();
  RenderStats drawn = renderer->Stats();
  EXPECT_GT(drawn.shadowCasters, 0);
  renderer->SetDrawing(false);  // the headless driver between screenshots
  Frames(1);
  EXPECT_EQ(renderer->Stats().drawCalls, drawn.drawCalls);
  EXPECT_EQ(renderer->Stats().triangles, drawn.triangles);
  EXPECT_EQ(renderer->Stats().particles, drawn.particles);
}

TEST_F(RenderTest, CullsWhatIsOutsideTheViewOrTheMask) {
  Model& box = Box({1, 1, 1}, kRed);
  Place(box, {0, 0, 5}, "InFront");
  Place(box, {0, 0, -5}, "Behind");
  Place(box, {0, 0, 5000}, "BeyondFar");
  MeshRenderer& hidden = Place(box, {1, 0, 5}, "OtherLayer");
  hidden.Owner().SetLayer(5);
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  camera.cullingMask = ~(1u << 5);
  Draw();
  EXPECT_EQ(renderer->Stats().visibleRenderers, 1);
  EXPECT_EQ(renderer->Stats().culledRenderers, 3);
}

TEST_F(RenderTest, WhatTheInterfaceHidesIsNotDrawnNorIsAShadowThatOnlyFallsThere) {
  Model& box = Box({1, 1, 1}, kRed);
  Place(box, {0, 0, 8}, "Hidden");
  Place(box, {2.5f, 0, 8}, "AcrossTheEdge");
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  AddSun({60, 90, 0});  // light travels down and towards +x, out from under the panel
  glm::vec3 edge = camera.WorldToScreenPoint({2.5f, 0, 8});
  // A panel from the left of the screen to the middle of the second box.
  const float right = edge.x;
  renderer->SetOccluderSource([&](glm::ivec2 screen, std::vector<glm::vec4>& rects) {
    rects.push_back({0, 0, right, static_cast<float>(screen.y)});
  });
  PixelImage image = Draw();
  EXPECT_EQ(renderer->Stats().visibleRenderers, 1) << "the box wholly behind the panel is left out";
  EXPECT_EQ(renderer->Stats().shadowCasters, 1) << "nothing seen lies low enough for its shadow to show";
  // The box across the edge is drawn only outside the panel: under it nothing of the world is shaded.
  const int y = static_cast<int>(edge.y);
  glm::u8vec4 beside = image.At(static_cast<int>(right) + 3, y);
  EXPECT_GT(beside.r, beside.b + 60);
  glm::u8vec4 under = image.At(static_cast<int>(right) - 3, y), clear = image.At(2, y);
  EXPECT_EQ(under, clear) << "the part of the box under the panel";

  // Ground seen beside the panel, far enough down that the hidden box's shadow could reach it there.
  Place(Box({300, 1, 300}, kGrass), {0, -3.5f, 8}, "Ground");  // too wide and flat to cast
  Draw();
  EXPECT_EQ(renderer->Stats().shadowCasters, 2);

  camera.viewport = glm::vec4(0, 0, 1, 0.9f);  // a camera that does not cover the window ignores the panel
  Draw();
  EXPECT_EQ(renderer->Stats().visibleRenderers, 3);

  // Without the ground, and with a second camera that sees the hidden box from above: it casts again.
  Active().Find("Ground")->SetActive(false);
  camera.viewport = glm::vec4(0, 0, 1, 1);
  Draw();
  EXPECT_EQ(renderer->Stats().shadowCasters, 1);
  SceneObject& above = Active().CreateObject("Above");
  above.GetTransform().SetPosition({-15, 20, 8});  // the hidden box lies right of the panel in its view
  above.GetTransform().LookAt({-15, 0, 8.01f});
  above.AddComponent<Camera>().depth = 1;
  Draw();
  EXPECT_EQ(renderer->Stats().shadowCasters, 2);
}

TEST_F(RenderTest, ACasterIsDrawnIntoTheMapOnlyWhenItsShadowCanFallOnWhatIsSeen) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  Model& ball = Ball(1, kRed);
  Place(ball, {0, 14, 2}, "AboveTheView");         // out of sight, its shadow in it: 14 / tan(60 degrees) to the right
  Place(ball, {0, 2.5f, -14}, "BehindTheCamera");  // its shadow falls behind the camera too
  Camera& camera = AddCamera({0, 6, -9}, {0, 1, 0});
  AddSun({60, 90, 0});
  PixelImage image = Draw();
  EXPECT_EQ(renderer->Stats().shadowCasters, 1);
  glm::vec3 shadow = camera.WorldToScreenPoint({14 / std::tan(glm::radians(60.0f)), 0, 2});
  glm::vec3 open = camera.WorldToScreenPoint({-4, 0, 2});
  ASSERT_GT(shadow.x, 0);
  ASSERT_LT(shadow.x, kSize.x);
  EXPECT_LT(Brightness(image.At(static_cast<int>(shadow.x), static_cast<int>(shadow.y))),
            Brightness(image.At(static_cast<int>(open.x), static_cast<int>(open.y))) * 0.9f)
      << "the shadow of the ball above the view";
}

/// Without edge smoothing, which reads a few pixels into what it smooths: every pixel is as the scene drew it.
class UnsmoothedRenderTest : public RenderTest {
 protected:
  RendererSettings Settings() const override {
    RendererSettings settings;
    settings.antialias = false;
    return settings;
  }
};

TEST_F(UnsmoothedRenderTest, TheWorldAroundThePanelLooksAsDrawnWithoutIt) {
  AddSun().shadows = false;  // what the panel hides may also cast: here only the camera's pass is compared
  Place(Box({300, 1, 300}, kGrass), {0, -1.5f, 0}, "Ground");  // reaches behind the camera
  Model& ball = Ball(0.9f, kRed);                              // moved into place on the CPU
  for (int i = 0; i < 9; ++i) Place(ball, {static_cast<float>(i) * 1.5f - 6, 0, 0});
  ModelPart detailed;  // too many vertices to move on the CPU: instanced, in a call of its own
  detailed.shape = PrimitiveShape::Sphere;
  detailed.segments = 96;
  detailed.rings = 48;
  detailed.radius = 2;
  detailed.color = Color(0.3f, 0.4f, 0.9f);
  Place(MakeModel({detailed}), {0, 0.4f, -4});  // near, so at its full detail; across the panel
  AddCamera({0, 1, -9}, {0, 0.5f, 0});
  PixelImage whole = Draw();

  // A panel over the middle of the window, its edges across several balls.
  const glm::ivec4 panel(80, 40, 160, 80);
  renderer->SetOccluderSource([&](glm::ivec2, std::vector<glm::vec4>& rects) { rects.push_back(glm::vec4(panel)); });
  PixelImage around = Draw();
  int differing = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      const bool under = x >= panel.x && x < panel.x + panel.z && y >= panel.y && y < panel.y + panel.w;
      if (!under && whole.At(x, y) != around.At(x, y)) ++differing;
    }
  EXPECT_EQ(differing, 0) << "outside the panel the window is as drawn without it";
}

TEST_F(UnsmoothedRenderTest, NothingOfTheWorldShowsUnderPanelsThatNestRepeatOrOverlap) {
  AddSun().shadows = false;
  Place(Box({300, 1, 300}, kGrass), {0, -1.5f, 0}, "Ground");
  Place(Box({12, 3, 1}, kRed), {0, 0.5f, 0}, "Wall");
  AddCamera({0, 1, -9}, {0, 0.5f, 0});
  const std::vector<glm::vec4> panels = {{40, 30, 120, 80},  // the largest
                                         {60, 40, 30, 30},   // inside it, twice
                                         {60, 40, 30, 30},
                                         {140, 60, 100, 80}};  // across its edge
  renderer->SetOccluderSource([&](glm::ivec2, std::vector<glm::vec4>& rects) { rects = panels; });
  PixelImage image = Draw();
  const glm::u8vec4 clear = image.At(100, 70);  // under the largest: the camera's clear colour
  int shown = 0;
  for (const glm::vec4& p : panels)
    for (int y = static_cast<int>(p.y); y < static_cast<int>(p.y + p.w); ++y)
      for (int x = static_cast<int>(p.x); x < static_cast<int>(p.x + p.z); ++x)
        if (image.At(x, y) != clear) ++shown;
  EXPECT_EQ(shown, 0);
  EXPECT_NE(image.At(250, 100), clear) << "the world beside the panels";
}

TEST_F(RenderTest, ACasterLeftOutOfTheMapDoesNotChangeHowTheSeenCopiesOfItsModelCast) {
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  Model& ball = Ball(1, kRed);
  // Small in the map, the seen ball alone would be drawn there at a coarse level, and on its own.
  Place(ball, {0, 1.5f, 4}, "Seen").GetTransform().SetLocalScale(glm::vec3(0.7f));
  // Large copies behind the camera: their shadows are not seen, but they need the model's finest level and are
  // many enough to be drawn in one call with the seen one, at that level.
  for (int i = 0; i < 30; ++i)
    Place(ball, {-30 + 2.0f * i, 6, -13}, "Behind").GetTransform().SetLocalScale(glm::vec3(6));
  AddCamera({0, 5, -5}, {0, 0, 4});
  AddSun({60, 90, 0});
  PixelImage alone = Draw();
  const int castersAlone = renderer->Stats().shadowCasters;
  // A second camera in a corner that sees their shadows: they are drawn into the map. What the first camera
  // shows outside that corner stays as it was.
  SceneObject& back = Active().CreateObject("Back");
  back.GetTransform().SetPosition({0, 25, -35});
  back.GetTransform().LookAt({0, 0, -13});
  Camera& corner = back.AddComponent<Camera>();
  corner.depth = 1;
  corner.viewport = glm::vec4(0.8f, 0.8f, 0.2f, 0.2f);
  PixelImage both = Draw();
  ASSERT_GT(renderer->Stats().shadowCasters, castersAlone);
  EXPECT_EQ(PixelsDiffering(alone, both, kSize.y * 3 / 4), 0)
      << "the seen ball's shadow is drawn as it is beside the copies";
}

TEST_F(RenderTest, SmallModelsSeenOnceOrTwiceShareOneCallInTheirPlacesAndColours) {
  AddSun().shadows = false;
  // Far enough to be lit per vertex, all three: the other lighting would take a call of its own.
  Place(Ball(0.5f, kRed), {-1.5f, 0, 5});
  Place(Ball(0.5f, kGrass), {0, 0, 5}).tint = Color(0.2f, 0.2f, 1, 1);  // tinted blue
  MeshRenderer& mirrored = Place(Box({0.8f, 0.8f, 0.8f}, kGrass), {1.5f, 0, 5});
  mirrored.Owner().GetTransform().SetLocalScale({-1, 1, 1});  // turned inside out unless its winding is mended
  ModelPart detailed;  // four near copies of a detailed ball: too many vertices to move on the CPU
  detailed.shape = PrimitiveShape::Sphere;
  detailed.segments = 48;
  detailed.rings = 24;
  detailed.radius = 1;  // so near that each is drawn at its full detail
  detailed.color = kRed;
  Model& lamp = MakeModel({detailed});
  for (int i = 0; i < 4; ++i) Place(lamp, {static_cast<float>(i) - 1.5f, 1.7f, 2.5f});
  Camera& camera = AddCamera({0, 0.5f, 0}, {0, 0.5f, 4});
  PixelImage image = Draw();
  EXPECT_EQ(renderer->Stats().drawCalls, 2 + kScreenPasses) << "the three small ones in one call, the balls instanced";
  auto at = [&](glm::vec3 p) {
    glm::vec3 s = camera.WorldToScreenPoint(p);
    return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  glm::u8vec4 red = at({-1.5f, 0, 4.5f}), blue = at({0, 0, 4.5f}), green = at({1.5f, 0, 4.6f});
  EXPECT_GT(red.r, red.g + 60);
  EXPECT_GT(blue.b, blue.g + 20) << "the tint is kept";
  EXPECT_GT(green.g, green.r + 30) << "the mirrored box shows its front faces";
}

TEST_F(RenderTest, APlacedModelSmallOnScreenTakesTheShadowFallingOnItAsALargeOneDoes) {
  AddSun({80, 90, 0});                                     // nearly straight down
  Place(Box({6, 0.2f, 40}, kGrass), {-3, 4, 12}, "Roof");  // shades everything left of the middle
  Camera& camera = AddCamera({0, 1.5f, 0}, {0, 0.5f, 14});
  struct Case {
    float distance;  // far: a few pixels across, lit per vertex; near: lit per pixel
  };
  std::vector<float> shares;  // of the open ball's brightness left in the shade
  for (Case c : {Case{14}, Case{3}}) {
    MeshRenderer& shaded = Place(Ball(0.5f, kRed), {-1.5f, 0.5f, c.distance});
    MeshRenderer& open = Place(Ball(0.5f, kRed), {1.5f, 0.5f, c.distance});
    PixelImage image = Draw();
    auto brightness = [&](const MeshRenderer& ball) {
      glm::vec3 at = camera.WorldToScreenPoint(ball.GetTransform().Position() + glm::vec3(0, 0.25f, -0.4f));
      return Brightness(image.At(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    shares.push_back(brightness(shaded) / brightness(open));
    EXPECT_LT(shares.back(), 0.85f) << "at " << c.distance;
    runtime->Destroy(shaded.Owner());
    runtime->Destroy(open.Owner());
  }
  EXPECT_NEAR(shares[0], shares[1], 0.08f) << "lit per vertex and per pixel alike, the shade takes as much";
}

/// At a size whose pixels the merge's grid of cells does not divide evenly too.
class HelpedRenderTest : public RenderTest, public testing::WithParamInterface<glm::ivec2> {
 protected:
  glm::ivec2 WindowSize() const override { return GetParam(); }
};

TEST_P(HelpedRenderTest, AShareDrawnOnAHelperContextIsMergedIntoTheSceneAsIfDrawnThere) {
  const glm::ivec2 size = WindowSize();
  AddSun({50, 30, 0});
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");  // wide on screen: it stays with the window's
  // At every level as fine as this: the scene holds enough triangles to be shared, in the camera's pass and among
  // the shadow's moving casters.
  MeshData fine;
  primitives::Sphere(fine, 0.6f, 64, 32, PackColor(kRed.Vec()));
  models.push_back(Model::FromMesh(std::move(fine), "fine ball"));
  Model& ball = *models.back();
  Model& small = Ball(0.25f, Color(0.3f, 0.4f, 0.95f));  // placed on the CPU and lit per vertex
  for (int i = 0; i < 24; ++i) {
    const glm::vec3 at(static_cast<float>(i % 6) * 1.6f - 4, 0.6f, static_cast<float>(i / 6) * 1.8f + 4);
    Place(ball, at);
    Place(small, at + glm::vec3(0.8f, -0.3f, -0.5f));
  }
  AddCamera({0, 3, -3}, {0, 0, 8});
  const glm::vec4 panel(0, 0, size.x / 3, size.y);  // the interface's panel over the left of the window
  struct Case {
    bool panel;
  };
  std::vector<PixelImage> alone;
  std::vector<int> callsAlone;
  for (Case c : {Case{false}, Case{true}}) {
    renderer->SetOccluderSource([&](glm::ivec2, std::vector<glm::vec4>& rects) {
      if (c.panel) rects.push_back(panel);
    });
    alone.push_back(Draw());
    callsAlone.push_back(renderer->Stats().drawCalls);
  }
  std::string error;
  std::unique_ptr<SharedContext> shared = window->CreateSharedContext(error);
  ASSERT_NE(shared, nullptr) << error;
  renderer->DrawAlsoOn(std::move(shared));
  for (Case c : {Case{false}, Case{true}}) {
    renderer->SetOccluderSource([&](glm::ivec2, std::vector<glm::vec4>& rects) {
      if (c.panel) rects.push_back(panel);
    });
    PixelImage helped = Draw();
    EXPECT_GT(renderer->Stats().drawCalls, callsAlone[c.panel]) << "the helper's share and its merge are calls too";
    EXPECT_EQ(PixelsDiffering(alone[c.panel], helped), 0) << "with the panel: " << c.panel;
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, HelpedRenderTest, testing::Values(glm::ivec2(320, 180), glm::ivec2(333, 187)));

TEST_F(RenderTest, TheMovingCastersOnOneSideOfTheMapAreDrawnOnAHelperContextAndMergedIntoTheMap) {
  AddSun({50, 30, 0});
  Place(Box({300, 1, 300}, kGrass), {0, -0.5f, 0}, "Ground");
  MeshRenderer& post = Place(Box({0.6f, 3, 0.6f}, kRed), {0, 1.5f, 9}, "Post");
  post.Owner().SetStatic(true);  // a still caster: its depth is kept apart, and the map made from it
  MeshData fine;                 // four of these: enough casters to share, too few triangles to share the camera's pass
  primitives::Sphere(fine, 0.6f, 64, 32, PackColor(kRed.Vec()));
  models.push_back(Model::FromMesh(std::move(fine), "fine ball"));
  std::vector<MeshRenderer*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(&Place(*models.back(), {}));
  AddCamera({0, 3, -3}, {0, 0, 8});
  struct Frame {
    PixelImage image;
    int calls;
  };
  // The post moved and left for two frames, then back: the map drawn straight, with the still depth kept, then
  // with it reused. The balls step along: where they were, the kept depth is put back.
  auto run = [&] {
    post.GetTransform().SetPosition({4, 1.5f, 9});
    Draw();
    Draw();
    post.GetTransform().SetPosition({0, 1.5f, 9});
    std::vector<Frame> frames;
    for (int i = 0; i < 3; ++i) {
      for (size_t b = 0; b < balls.size(); ++b)
        balls[b]->GetTransform().SetPosition({static_cast<float>(b) * 2.4f - 3.6f + 0.5f * i, 0.6f, 6});
      PixelImage image = Draw();
      frames.push_back({std::move(image), renderer->Stats().drawCalls});
    }
    return frames;
  };
  const std::vector<Frame> alone = run();
  std::string error;
  std::unique_ptr<SharedContext> shared = window->CreateSharedContext(error);
  ASSERT_NE(shared, nullptr) << error;
  renderer->DrawAlsoOn(std::move(shared));
  const std::vector<Frame> helped = run();
  for (size_t i = 0; i < alone.size(); ++i) {
    EXPECT_GT(helped[i].calls, alone[i].calls) << "frame " << i << ": the helper's casters and their merge";
    EXPECT_EQ(PixelsDiffering(alone[i].image, helped[i].image), 0) << "frame " << i;
  }
}

TEST_F(RenderTest, CombinedSceneryIsDrawnAsFinelyAsItsLargestMemberNeeds) {
  AddSun().shadows = false;
  Model& ball = Ball(0.5f, kRed);
  const int coarse = static_cast<int>(ball.Mesh(Detail::Coarsest).TriangleCount());
  ASSERT_LT(coarse, static_cast<int>(ball.TriangleCount()));
  std::vector<MeshRenderer*> row;  // two cells' worth, in a row
  for (int i = 0; i < 10; ++i) row.push_back(&Place(ball, {static_cast<float>(i) * 3 - 13.5f, 0, 25}));
  for (MeshRenderer* r : row) r->Owner().SetStatic(true);
  AddCamera({0, 0, 0}, {0, 0, 1});
  Draw();
  // A few pixels each, though the row is wide on screen.
  EXPECT_EQ(renderer->Stats().triangles, 10 * coarse + kScreenPasses);

  // A large ball at the far end of the row, of a cell's members neither the nearest nor the smallest.
  Model& large = Ball(2.5f, kRed);
  Place(large, {16.5f, 0, 25}).Owner().SetStatic(true);
  Draw();
  EXPECT_GT(renderer->Stats().triangles,
            10 * coarse + static_cast<int>(large.Mesh(Detail::Coarsest).TriangleCount()) + kScreenPasses)
      << "its cell is drawn at the level the large ball calls for";
}

TEST_F(RenderTest, StaticSceneryIsCombinedIntoOneMeshPerNeighbourhoodAndLooksTheSame) {
  AddSun().shadows = false;
  const Color colours[] = {kRed, kGrass, Color(0.3f, 0.4f, 0.9f), Color(0.9f, 0.8f, 0.2f), Color(0.7f, 0.3f, 0.8f)};
  std::vector<MeshRenderer*> near;
  // Five models too detailed to move on the CPU, each its own call, in two rows: each big enough on screen for
  // its full mesh, as the combined one is drawn.
  const glm::vec2 places[] = {{1.6f, 1.65f}, {2.3f, 0.35f}, {3, 1.65f}, {3.7f, 0.35f}, {4.4f, 1.65f}};
  for (int i = 0; i < 5; ++i) {
    ModelPart part;
    part.shape = PrimitiveShape::Sphere;
    part.radius = 0.65f;
    part.segments = 96;
    part.rings = 48;
    part.color = colours[i];
    near.push_back(&Place(MakeModel({part}), {places[i], 3}));
  }
  near[1]->tint = Color(0.5f, 0.5f, 1, 1);
  MeshRenderer& far = Place(Box({1, 1, 1}, kRed), {1, 0, -400}, "BehindInAnotherCell");
  MeshRenderer& neighbour = Place(Box({1, 1, 1}, kRed), {2, 0, -400}, "ItsNeighbour");
  AddCamera({3, 1, 1.4f}, {3, 1, 3});
  PixelImage apart = Draw();
  EXPECT_EQ(renderer->Stats().drawCalls, 5 + kScreenPasses) << "the far pair is behind the camera";

  for (MeshRenderer* r : near) r->Owner().SetStatic(true);
  far.Owner().SetStatic(true);
  neighbour.Owner().SetStatic(true);
  PixelImage combined = Draw();
  EXPECT_EQ(renderer->Stats().drawCalls, 1 + kScreenPasses) << "one mesh for the five; the far pair is culled";
  EXPECT_EQ(renderer->Stats().visibleRenderers, 1);
  EXPECT_EQ(renderer->Stats().culledRenderers, 1);
  int differing = 0;
  for (size_t i = 0; i < apart.rgba.size(); ++i) differing += std::abs(apart.rgba[i] - combined.rgba[i]) > 8;
  EXPECT_LT(differing, static_cast<int>(apart.rgba.size() / 500)) << "tints and places kept";

  // Hiding a static model remakes the combined mesh without it.
  glm::vec3 middle = Camera::Main()->WorldToScreenPoint({places[2], 3});
  near[2]->SetEnabled(false);
  PixelImage without = Draw();
  EXPECT_GT(Brightness(without.At(static_cast<int>(middle.x), static_cast<int>(middle.y))),
            Brightness(combined.At(static_cast<int>(middle.x), static_cast<int>(middle.y))) + 20)
      << "the sky shows where the blue ball was";
}

TEST_F(RenderTest, SameSceneAtTheTowerTopDrawsTheSame) {
  // Everything shifted up by the tower's height must look the same: no jitter, no depth fighting.
  auto build = [&](float height) {
    Place(Box({30, 1, 30}, kGrass), {0, height - 0.5f, 0}, "Ground");
    Place(Box({4, 0.02f, 4}, Color(0.9f, 0.8f, 0.5f)), {0, height + 0.01f, 0}, "PathOnGround");
    Place(Ball(1, kRed), {1, height + 1, 2}, "Ball");
    AddCamera({0, height + 4, -8}, {0, height, 2});
    AddSun({50, 30, 0});
    return Draw();
  };
  PixelImage ground = build(0);
  for (SceneObject* root : Active().Roots()) runtime->Destroy(*root);
  Frames(1);
  PixelImage top = build(3250);
  ASSERT_EQ(ground.rgba.size(), top.rgba.size());
  int differing = 0;
  for (size_t i = 0; i < ground.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(ground.rgba[i + c] - top.rgba[i + c]) > 24) {
        ++differing;
        break;
      }
  EXPECT_LT(differing, kSize.x * kSize.y / 200) << "pixels that differ between y = 0 and y = 3250";
}

TEST_F(RenderTest, ClearModesAndCameraOrder) {
  Place(Box({2, 2, 2}, kRed), {0, 0, 5}, "Box");
  Camera& back = AddCamera({0, 0, 0}, {0, 0, 1});
  back.clearFlags = CameraClearFlags::SolidColor;
  back.backgroundColor = Color(0, 0, 1);
  back.cullingMask = 0;  // draws nothing but its background
  Camera& front = AddCamera({0, 0, 0}, {0, 0, 1});
  front.Owner().SetTag("Untagged");
  front.depth = 5;
  front.clearFlags = CameraClearFlags::Depth;
  PixelImage image = Draw();
  EXPECT_EQ(Camera::Main(), &back);
  glm::u8vec4 corner = image.At(2, 2), middle = image.At(kSize.x / 2, kSize.y / 2);
  EXPECT_EQ(corner, glm::u8vec4(0, 0, 255, 255)) << "the lower camera's background";
  EXPECT_GT(middle.r, middle.b + 20) << "the upper camera draws over it";
}

TEST_F(RenderTest, StarsAppearOnlyAtNight) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 1, 0.001f});
  camera.fieldOfView = 90;
  Environment& sky = renderer->DefaultEnvironment();
  sky.skyTop = sky.skyHorizon = Color(0.02f, 0.02f, 0.08f);
  sky.sunGlow = 0;
  auto brightPixels = [&](float stars) {
    sky.stars = stars;
    PixelImage image = Draw();
    int count = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) count += image.rgba[i] > 100;
    return count;
  };
  EXPECT_EQ(brightPixels(0), 0);
  EXPECT_GT(brightPixels(1), 10);
}

TEST_F(RenderTest, OverlayPassesRunAfterTheSceneAndTheWipeCoversAll) {
  Place(Box({2, 2, 2}, kRed), {0, 0, 5});
  AddCamera({0, 0, 0}, {0, 0, 1});
  int calls = 0;
  int token = renderer->AddOverlayPass([&] { ++calls; });
  Draw();
  EXPECT_EQ(calls, 1);
  renderer->RemoveOverlayPass(token);
  ScreenTransition& wipe = renderer->Transition();
  wipe.visible = true;
  wipe.color = Color(0, 1, 0);
  struct Case {
    float progress;
    bool invert;
    bool covered;
  };
  for (Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}, Case{0, true, true}}) {
    wipe.progress = c.progress;
    wipe.invert = c.invert;
    PixelImage image = Draw();
    bool allGreen = true;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
      allGreen &= image.rgba[i] == 0 && image.rgba[i + 1] == 255 && image.rgba[i + 2] == 0;
    EXPECT_EQ(allGreen, c.covered) << "progress " << c.progress << " invert " << c.invert;
  }
  EXPECT_EQ(calls, 1);
}

TEST_F(RenderTest, ThumbnailShowsTheModelOnClearBackground) {
  TextureHandle texture = renderer->RenderModelToTexture(Ball(1, kRed), 64);
  ASSERT_NE(texture, nullptr);
  PixelImage image = renderer->ReadTexture(*texture);
  ASSERT_EQ(image.width, 64);
  glm::u8vec4 centre = image.At(32, 32), corner = image.At(1, 1);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.g);
  EXPECT_EQ(corner.a, 0);
}

TEST_F(RenderTest, AThumbnailDrawnIntoASquareOfALargerTextureLeavesTheRestClear) {
  TextureHandle page = renderer->CreateTexture(128, 128);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(renderer->RenderModelInto(Ball(1, kRed), *page, {64, 0}, 64));
  EXPECT_FALSE(renderer->RenderModelInto(Ball(1, kRed), *page, {96, 0}, 64)) << "the square reaches out of it";
  PixelImage image = renderer->ReadTexture(*page);  // the square is the lower right quarter
  ASSERT_EQ(image.width, 128);
  EXPECT_EQ(image.At(96, 32).a, 255);
  EXPECT_GT(image.At(96, 32).r, image.At(96, 32).g);
  for (glm::ivec2 p : {glm::ivec2(32, 32), glm::ivec2(32, 96), glm::ivec2(96, 96), glm::ivec2(65, 127)})
    EXPECT_EQ(image.At(p.x, p.y).a, 0) << p.x << "," << p.y;
}

TEST_F(RenderTest, DrawingAThumbnailLeavesTheCallersGlStateAsItWas) {
  TextureHandle page = renderer->CreateTexture(64, 64), bound = renderer->CreateTexture(4, 4);
  ASSERT_TRUE(page && bound);
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bound->GlName());
  glClearColor(0.25f, 0.5f, 0.75f, 1);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_GREATER);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_SCISSOR_TEST);
  glViewport(1, 2, 3, 4);
  ASSERT_TRUE(renderer->RenderModelInto(Ball(1, kRed), *page, {0, 0}, 64));
  GLint value = 0, viewport[4] = {};
  GLfloat clear[4] = {};
  GLboolean mask = GL_TRUE;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
  EXPECT_EQ(value, static_cast<GLint>(vertexArray));
  glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
  EXPECT_EQ(value, GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  EXPECT_EQ(value, static_cast<GLint>(bound->GlName()));
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[1], 0.5f);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_EQ(mask, GL_FALSE);
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_GREATER);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CCW);
  glGetIntegerv(GL_CULL_FACE_MODE, &value);
  EXPECT_EQ(value, GL_FRONT);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 3);
  glBindVertexArray(0);  // GL's own defaults again
  glDeleteVertexArrays(1, &vertexArray);
  glActiveTexture(GL_TEXTURE0);
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
}

TEST_F(RenderTest, ParticlesDrawInOneCall) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  SceneObject& o = Active().CreateObject("Sparks");
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.Emit(20);
  ps.startColor = Color(1, 1, 0);
  Draw();
  EXPECT_EQ(renderer->Stats().particles, 20);
  EXPECT_EQ(renderer->Stats().drawCalls, 1 + kScreenPasses) << "the particles and the screen passes";
}

TEST_F(RenderTest, ScreenOfSizeZeroDrawsWithoutFault) {
  Place(Box({1, 1, 1}, kRed), {0, 0, 5});
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
  window->SetSize(0, 0);
  renderer->SetScreenSize({0, 0});
  EXPECT_EQ(renderer->ScreenSize(), glm::ivec2(1, 1));
  EXPECT_TRUE(std::isfinite(camera.Aspect()));
  Draw();
  EXPECT_EQ(renderer->ReadPixels().width, 1);
}

}  // namespace engine::test
