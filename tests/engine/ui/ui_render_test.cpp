#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_batcher.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

using UiBatchTest = UiTest;

TEST_F(UiBatchTest, FlatColourJoinsAnyBatchAndProgramsTexturesAndClipsBreakOne) {
  SceneObject& canvas = MakeCanvas();
  MakeRect(canvas, "Back", {0, 0}, {600, 400}).AddComponent<Image>().SetSprite("sprites/panel.svg");
  MakeRect(canvas, "Flat1", {0, 0}, {50, 50}).AddComponent<Image>();
  MakeRect(canvas, "Label1", {0, 0}, {300, 60}).AddComponent<Text>().SetText("Coins");
  MakeRect(canvas, "Flat2", {0, 0}, {50, 50}).AddComponent<Image>();
  MakeRect(canvas, "Label2", {0, 80}, {300, 60}).AddComponent<Text>().SetText("Gems");
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  // The sprite with the flat square after it, then both labels with the square between them.
  ASSERT_EQ(lists[0].batches.size(), 2u);
  EXPECT_EQ(lists[0].batches[0].program, UiProgram::Sprite);
  EXPECT_EQ(lists[0].batches[0].indexCount, 12u) << "the sprite's quad and the square";
  EXPECT_EQ(lists[0].batches[1].program, UiProgram::Text);

  SceneObject& view = MakeRect(canvas, "View", {0, -100}, {200, 100});
  view.AddComponent<RectMask>();
  MakeRect(view, "Clipped", {0, 0}, {50, 50}).AddComponent<Image>();
  MakeRect(view, "ScrolledAway", {0, -200}, {50, 50}).AddComponent<Image>();  // wholly outside the view
  MakeRect(canvas, "After", {0, 0}, {50, 50}).AddComponent<Image>();
  lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 4u);
  EXPECT_TRUE(lists[0].batches[2].clipped);
  EXPECT_EQ(lists[0].batches[2].clip, (UiRect{{540, 210}, {740, 310}}));
  EXPECT_EQ(lists[0].batches[2].indexCount, 6u) << "what the clip hides wholly is not drawn";
  EXPECT_FALSE(lists[0].batches[3].clipped);
}

TEST_F(UiBatchTest, ALargeFlatAreaKeepsToTheFlatProgramAndSmallOnesJoinTheirNeighbours) {
  SceneObject& canvas = MakeCanvas();
  MakeRect(canvas, "Dim", {0, 0}, {1280, 720}).AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
  MakeRect(canvas, "Panel", {0, 0}, {400, 300}).AddComponent<Image>().SetSprite("sprites/panel.svg");
  MakeRect(canvas, "Divider", {0, 0}, {300, 4}).AddComponent<Image>();
  MakeRect(canvas, "Title", {0, 100}, {300, 60}).AddComponent<Text>().SetText("Pets");
  MakeRect(canvas, "Sheet", {0, 0}, {300, 200}).AddComponent<Image>();  // over the panel and the title
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 4u);
  const std::vector<UiBatch>& b = lists[0].batches;
  EXPECT_EQ(b[0].program, UiProgram::Flat) << "the dim reads no texture";
  EXPECT_EQ(b[1].program, UiProgram::Sprite);
  EXPECT_EQ(b[1].indexCount, 12u) << "the thin divider rides with the panel";
  EXPECT_EQ(b[2].program, UiProgram::Text);
  EXPECT_EQ(b[3].program, UiProgram::Flat) << "the sheet is drawn on top, alone";
}

TEST_F(UiBatchTest, APanelsBodyOfOneColourIsFilledFlatUnlessItIsSmallOrGreyed) {
  const std::shared_ptr<Sprite> sprite = ui->Sprites().Get("sprites/panel.svg");
  ASSERT_TRUE(sprite && sprite->flatCentre);
  EXPECT_EQ(sprite->centreColour, glm::vec4(1)) << "the panel's body is white, for the colour to tint";
  SceneObject& canvas = MakeCanvas();
  Image& panel = MakeRect(canvas, "Panel", {0, 0}, {600, 400}).AddComponent<Image>();
  panel.SetSprite("sprites/panel.svg");
  panel.SetImageType(ImageType::Sliced);
  panel.SetColor({0.5f, 0.75f, 1, 1});
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 2u);
  const UiBatch& body = lists[0].batches[1];
  EXPECT_EQ(lists[0].batches[0].program, UiProgram::Sprite);
  EXPECT_EQ(lists[0].batches[0].indexCount, 8 * 6u) << "the rim";
  EXPECT_EQ(body.program, UiProgram::Flat);
  ASSERT_EQ(body.indexCount, 6u);
  const UiVertex& corner = lists[0].vertices[lists[0].indices[body.firstIndex]];
  EXPECT_EQ(corner.color, glm::vec4(0.5f, 0.75f, 1, 1));

  panel.SetGreyscale(true);  // the body greys with the rim, so both read the sprite
  lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 1u);
  EXPECT_EQ(lists[0].batches[0].indexCount, 9 * 6u);
  panel.SetGreyscale(false);
  panel.Rect().SetSize({120, 110});  // a body too small to be worth a call of its own rides with the rim
  lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 1u);
  EXPECT_EQ(lists[0].batches[0].program, UiProgram::Sprite);
}

TEST_F(UiBatchTest, AGridOfCellsDrawsInAFewBatchesAndWhatCoversItStaysOnTop) {
  SceneObject& canvas = MakeCanvas();
  auto picture = std::make_shared<Sprite>();  // a texture of its own, as a drawn thumbnail has
  picture->texture = std::make_shared<UiTexture>(4, 4, 4, std::vector<uint8_t>(64, 255));
  picture->size = {4, 4};
  for (int i = 0; i < 5; ++i) {
    SceneObject& cell = MakeRect(canvas, "Cell", {static_cast<float>(i) * 120 - 240, 0}, {100, 100});
    cell.AddComponent<Image>().SetSprite("sprites/panel.svg");
    MakeRect(cell, "Picture", {0, 0}, {80, 80}).AddComponent<Image>().SetSprite(picture);
    MakeRect(cell, "Label", {0, -30}, {80, 30}).AddComponent<Text>().SetText("x2");
  }
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 3u) << "the frames, the pictures, then the labels";
  EXPECT_NE(lists[0].batches[0].texture, picture->texture.get());
  EXPECT_EQ(lists[0].batches[1].texture, picture->texture.get());
  EXPECT_EQ(lists[0].batches[2].program, UiProgram::Text);
  EXPECT_EQ(lists[0].batches[2].indexCount % 5, 0u) << "every cell's label in one call";

  // A panel over the grid is drawn after all of it; a badge beside the grid may join the frames.
  MakeRect(canvas, "Cover", {0, 0}, {700, 200}).AddComponent<Image>().SetSprite("sprites/panel.svg");
  MakeRect(canvas, "Badge", {0, 300}, {50, 50}).AddComponent<Image>().SetSprite("sprites/panel.svg");
  lists = ui->BuildDrawLists();
  ASSERT_EQ(lists[0].batches.size(), 4u);
  EXPECT_EQ(lists[0].batches[0].texture, lists[0].batches[3].texture);
  EXPECT_EQ(lists[0].batches[1].texture, picture->texture.get());
  const uint32_t cover = lists[0].batches[3].indexCount;
  EXPECT_GT(cover, 0u);
  EXPECT_LT(cover, lists[0].batches[0].indexCount) << "the badge went with the frames, under the cover only";
}

TEST_F(UiBatchTest, GroupAlphaMultipliesDownAndHiddenSubtreesEmitNothing) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& outer = MakeRect(canvas, "Outer", {0, 0}, {400, 400});
  outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  SceneObject& inner = MakeRect(outer, "Inner", {0, 0}, {200, 200});
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
  auto lists = ui->BuildDrawLists();
  ASSERT_FALSE(lists[0].vertices.empty());
  EXPECT_NEAR(lists[0].vertices[0].color.a, 0.2f, 1e-5f);
  outer.GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_TRUE(ui->BuildDrawLists()[0].vertices.empty());
}

TEST_F(UiBatchTest, AGraphicWithNoAlphaEmitsNothingAndItsChildrenStillDraw) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& pad = MakeRect(canvas, "TouchPad", {0, 0}, {1280, 720});  // an invisible touch area
  pad.AddComponent<Image>().SetColor({1, 1, 1, 0});
  MakeRect(pad, "Label", {0, 0}, {300, 60}).AddComponent<Text>().SetText("Drag");
  SceneObject& hint = MakeRect(canvas, "Hint", {0, 100}, {300, 60});
  hint.AddComponent<Text>().SetText("Hidden");
  hint.GetComponent<Text>()->SetColor({1, 1, 1, 0});
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_FALSE(lists[0].vertices.empty());
  for (const UiVertex& v : lists[0].vertices) {
    EXPECT_GT(v.color.a, 0) << "a graphic with no alpha emitted vertices";
    EXPECT_LT(v.position.x, 1000) << "the full-screen pad emitted vertices";  // the label ends at 790
  }
  for (const UiBatch& batch : lists[0].batches) EXPECT_GT(batch.indexCount, 0u);
}

/// The colours of the vertices that a list's batches draw.
std::vector<glm::vec4> DrawnColours(const CanvasDrawList& list) {
  std::vector<glm::vec4> colours;
  for (const UiBatch& batch : list.batches)
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
      const glm::vec4& c = list.vertices[list.indices[i]].color;
      if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  return colours;
}

TEST_F(UiBatchTest, WhatAnOpaquePanelDrawnLaterHidesWhollyIsLeftOut) {
  SceneObject& hud = MakeCanvas("Hud");
  SceneObject& popup = MakeCanvas("Popup");
  popup.GetComponent<Canvas>()->SetSortOrder(1);
  struct Probe {
    SceneObject* canvas;
    const char* name;
    glm::vec2 at;
    bool drawn;
  };
  // The popup's panel spans -200..200 by -150..150 around the centre; the glass and the turned panel, drawn after
  // it at x 400 and -400, hide nothing.
  const Probe probes[] = {
      {&hud, "UnderFromAnEarlierCanvas", {0, 0}, false},
      {&hud, "BesideThePanel", {300, 0}, true},
      {&popup, "Under", {0, 50}, false},
      {&popup, "AcrossItsEdge", {190, 0}, true},
      {&popup, "UnderTheGlass", {400, 0}, true},
      {&popup, "UnderTheTurnedPanel", {-400, 0}, true},
  };
  for (size_t i = 0; i < std::size(probes); ++i)
    MakeRect(*probes[i].canvas, probes[i].name, probes[i].at, {50, 50})
        .AddComponent<Image>()
        .SetColor({0.1f * static_cast<float>(i + 1), 0, 0, 1});
  MakeRect(popup, "Panel", {0, 0}, {400, 300}).AddComponent<Image>().SetColor({0, 0, 1, 1});
  MakeRect(popup, "Glass", {400, 0}, {200, 200}).AddComponent<Image>().SetColor({0, 1, 0, 0.5f});
  SceneObject& turned = MakeRect(popup, "Turned", {-400, 0}, {200, 200});
  turned.AddComponent<Image>().SetColor({0, 1, 1, 1});
  turned.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  MakeRect(popup, "Over", {0, -50}, {50, 50}).AddComponent<Image>().SetColor({1, 1, 0, 1});

  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].canvas, hud.GetComponent<Canvas>());
  std::vector<glm::vec4> drawn = DrawnColours(lists[0]);
  for (glm::vec4 c : DrawnColours(lists[1])) drawn.push_back(c);
  for (size_t i = 0; i < std::size(probes); ++i) {
    const glm::vec4 colour(0.1f * static_cast<float>(i + 1), 0, 0, 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), colour), probes[i].drawn ? 1 : 0) << probes[i].name;
  }
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), glm::vec4(1, 1, 0, 1)), 1) << "what is drawn over the panel";
}

TEST_F(UiBatchTest, AWorldLabelWhollyBehindAPanelIsLeftOutAndOneBesideItIsDrawn) {
  ui->SetWorldCamera(glm::mat4(1));  // world space is clip space: the screen spans -1..1
  SceneObject& label = MakeCanvas("Label");
  label.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::World);
  Rect(label).SetSizeDelta({0.2f, 0.2f});
  MakeRect(label, "Quad", {0, 0}, {0.2f, 0.2f}).AddComponent<Image>();
  SceneObject& popup = MakeCanvas("Popup");
  popup.GetComponent<Canvas>()->SetSortOrder(1);
  MakeRect(popup, "Panel", {0, 0}, {400, 300}).AddComponent<Image>();  // over 440..840 by 210..510
  const struct {
    glm::vec3 at;
    bool drawn;
  } cases[] = {{{0, 0, 0}, false}, {{0.3f, 0, 0}, true}, {{0.5f, 0, 0}, true}};  // behind it, across its edge, beside
  for (const auto& c : cases) {
    label.GetTransform().SetPosition(c.at);
    auto lists = ui->BuildDrawLists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_TRUE(lists[0].world);
    EXPECT_EQ(!lists[0].indices.empty(), c.drawn) << c.at.x << " " << c.at.z;
  }
}

TEST_F(UiBatchTest, AScreenWideDimUnderAPanelIsDrawnOnlyAroundIt) {
  SceneObject& canvas = MakeCanvas();
  const glm::vec4 dim(0, 0, 0, 0.6f);
  MakeRect(canvas, "Dim", {0, 0}, {1280, 720}).AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
  SceneObject& panel = MakeRect(canvas, "Panel", {100, 50}, {800, 400});
  panel.AddComponent<Image>().SetColor({1, 1, 1, 1});
  // The panel's pixels, a little in from its edges, where filtering may blend: 340..1140 by 210..610 less 2.
  const UiRect hole{{342, 212}, {1138, 608}};
  auto dimmed = [&](const CanvasDrawList& list, float& area, int& insideHole, int& triangles) {
    area = 0;
    insideHole = 0;
    triangles = 0;
    for (const UiBatch& batch : list.batches)
      for (uint32_t t = batch.firstIndex; t + 2 < batch.firstIndex + batch.indexCount; t += 3) {
        const UiVertex& a = list.vertices[list.indices[t]];
        if (a.color != dim) continue;
        ++triangles;
        glm::vec2 p(a.position), q(list.vertices[list.indices[t + 1]].position),
            r(list.vertices[list.indices[t + 2]].position);
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        glm::vec2 centre = (p + q + r) / 3.0f;
        if (centre.x > hole.min.x && centre.x < hole.max.x && centre.y > hole.min.y && centre.y < hole.max.y)
          ++insideHole;
      }
  };
  float area = 0;
  int inside = 0, triangles = 0;
  auto lists = ui->BuildDrawLists();
  dimmed(lists[0], area, inside, triangles);
  EXPECT_FLOAT_EQ(area, 1280.0f * 720 - hole.Width() * hole.Height()) << "the dim, all of it but under the panel";
  EXPECT_EQ(inside, 0);
  // The bands reach under the panel's edge, so the panel is still drawn after them.
  int drawn = 0, lastDim = -1, firstPanel = -1;
  for (const UiBatch& batch : lists[0].batches)
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i, ++drawn) {
      const glm::vec4& c = lists[0].vertices[lists[0].indices[i]].color;
      if (c == dim) lastDim = drawn;
      if (c == glm::vec4(1) && firstPanel < 0) firstPanel = drawn;
    }
  EXPECT_GT(firstPanel, lastDim);

  // A small panel hides too little of the dim to be worth the bands: it stays one rectangle.
  Rect(panel).SetSizeDelta({100, 100});
  lists = ui->BuildDrawLists();
  dimmed(lists[0], area, inside, triangles);
  EXPECT_FLOAT_EQ(area, 1280.0f * 720);
  EXPECT_EQ(triangles, 2);
}

/// A GLES 3 context on SDL's offscreen driver, so the interface draws with no display.
class UiRenderTest : public UiTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("ui", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window, context);
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();  // the interface frees its GL objects while the context lives
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::vector<uint8_t> Frame() {
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // world canvases draw with the depth test
    ui->Draw(kWidth, kHeight);
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static glm::ivec4 At(const std::vector<uint8_t>& p, int x, int y) {
    const uint8_t* px = &p[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

TEST_F(UiRenderTest, DrawsAPanelAndSharpOutlinedTextReadBackFromTheFramebuffer) {
  SceneObject& canvas = MakeCanvas();
  // Pixel coordinates: origin at the bottom left, so the panel covers x 20..300, y 20..160.
  SceneObject& panel = MakeRect(canvas, "Panel", {0, 0}, {280, 140});
  auto& image = panel.AddComponent<Image>();
  image.SetSprite("sprites/panel.svg");
  image.SetImageType(ImageType::Sliced);
  image.SetColor({0.2f, 0.6f, 1, 1});
  SceneObject& flat = MakeRect(canvas, "Flat", {-150, -80}, {20, 20});
  flat.AddComponent<Image>().SetColor({1, 0, 0, 1});
  SceneObject& label = MakeRect(panel, "Label", {0, 0}, {260, 80});
  auto& text = label.AddComponent<Text>();
  text.SetText("HEIGHTS");
  text.SetFontSize(56);
  text.SetColor({1, 1, 1, 1});
  text.SetOutline({0, 0, 0, 1}, 3);
  // A flat square after the text is drawn by the text's program; a greyed sprite in the bottom-right corner.
  MakeRect(canvas, "Dot", {150, 80}, {10, 10}).AddComponent<Image>().SetColor({0, 1, 0, 1});
  auto& greyed = MakeRect(canvas, "Greyed", {150, -80}, {16, 16}).AddComponent<Image>();
  greyed.SetSprite("sprites/panel.svg");
  greyed.SetColor({1, 0.5f, 0, 1});
  greyed.SetGreyscale(true);

  auto pixels = Frame();
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The panel with the red square and the greyed sprite beside it (same texture, grey or not), then the text
  // with the green square.
  EXPECT_EQ(ui->LastDrawCalls(), 2);

  // The flat squares are pure colour whichever program drew them.
  EXPECT_EQ(At(pixels, 12, 12), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(At(pixels, 310, 170), glm::ivec4(0, 255, 0, 255));
  // The greyed sprite's weights of its orange tint: 0.299 + 0.587 * 0.5.
  glm::ivec4 grey = At(pixels, 310, 10);
  EXPECT_NEAR(grey.r, 151, 4);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  // The panel body, away from the text, has its tint; outside it the clear colour shows.
  glm::ivec4 body = At(pixels, 40, 130);
  EXPECT_NEAR(body.r, 51, 3);
  EXPECT_NEAR(body.g, 153, 3);
  EXPECT_NEAR(body.b, 255, 3);
  EXPECT_EQ(At(pixels, 5, 170), glm::ivec4(26, 26, 26, 255));
  // The panel's lip is darker than its body.
  EXPECT_LT(At(pixels, 160, 22).b, body.b - 40);

  // The text: white fill, black outline, and hard edges (few in-between pixels) across the label.
  int white = 0, black = 0, blended = 0;
  for (int y = 60; y < 120; ++y)
    for (int x = 30; x < 290; ++x) {
      glm::ivec4 c = At(pixels, x, y);
      if (c.r > 240 && c.g > 240 && c.b > 240)
        ++white;
      else if (c.r < 15 && c.g < 15 && c.b < 15)
        ++black;
      else if (!(std::abs(c.r - body.r) < 4 && std::abs(c.b - body.b) < 4))
        ++blended;
    }
  EXPECT_GT(white, 600);
  EXPECT_GT(black, 300);
  EXPECT_LT(blended, (white + black) / 2);
}

TEST_F(UiRenderTest, ASpritePlacedInAPageAlreadyDrawnShowsAndTheEarlierOneStays) {
  SceneObject& canvas = MakeCanvas();
  auto& panel = MakeRect(canvas, "Panel", {-80, 0}, {120, 120}).AddComponent<Image>();  // centred at 80, 90
  panel.SetSprite("sprites/panel.svg");
  panel.SetImageType(ImageType::Sliced);
  panel.SetColor({0.2f, 0.6f, 1, 1});
  const glm::ivec4 body = At(Frame(), 80, 90);
  ASSERT_NEAR(body.b, 255, 3);
  // The coin goes into the same page, which is on the GPU already: only its own pixels are sent.
  MakeRect(canvas, "Coin", {80, 0}, {60, 60}).AddComponent<Image>().SetSprite("sprites/icon_coin.svg");
  auto pixels = Frame();
  EXPECT_EQ(ui->Sprites().PageCount(), 1u);
  EXPECT_EQ(At(pixels, 80, 90), body) << "the panel drawn before the page gained the coin";
  const glm::ivec4 coin = At(pixels, 240, 90);
  EXPECT_GT(coin.r, coin.b + 60) << "the coin's gold, not the page's cleared texels";
}

TEST_F(UiRenderTest, ListsBuiltWhileTheWorldDrawsAreDrawnOnlyInTheirOwnFrame) {
  SceneObject& canvas = MakeCanvas();
  MakeRect(canvas, "Square", {0, 0}, {20, 20}).AddComponent<Image>();
  std::vector<glm::vec4> rects;
  ui->CollectOccluders({kWidth, kHeight}, rects);
  EXPECT_EQ(ui->PrepareDrawLists(), 2u);  // the square's triangles, for the renderer to weigh
  Frame();
  EXPECT_EQ(ui->LastVertexCount(), 4);

  // Prepared, but the frame ends without a draw: the next frame draws what it has, not the old lists.
  ui->CollectOccluders({kWidth, kHeight}, rects);
  ui->PrepareDrawLists();
  Frames(1);
  MakeRect(canvas, "Second", {50, 0}, {20, 20}).AddComponent<Image>();
  Frame();
  EXPECT_EQ(ui->LastVertexCount(), 8);
  EXPECT_EQ(ui->PrepareDrawLists(), 0u);  // without this frame's layout: nothing is kept
  Frame();
  EXPECT_EQ(ui->LastVertexCount(), 8);
}

TEST_F(UiRenderTest, AWorldCanvasOutOfTheCameraViewIsNotDrawn) {
  ui->SetWorldCamera(glm::mat4(1));  // world space is clip space: the view spans -1..1 on every axis
  SceneObject& canvas = MakeCanvas("Label");
  canvas.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::World);
  Rect(canvas).SetSizeDelta({1, 1});
  MakeRect(canvas, "Quad", {0, 0}, {1, 1}).AddComponent<Image>().SetColor({1, 0, 0, 1});
  const struct {
    glm::vec3 at;
    int calls;
  } cases[] = {{{0, 0, 0}, 1}, {{0.9f, 0, 0}, 1}, {{1.6f, 0, 0}, 0}, {{0, -1.6f, 0}, 0}, {{0, 0, 1.5f}, 0}};
  for (const auto& c : cases) {
    canvas.GetTransform().SetPosition(c.at);
    auto pixels = Frame();
    EXPECT_EQ(ui->LastDrawCalls(), c.calls) << c.at.x << " " << c.at.y << " " << c.at.z;
    if (c.calls && c.at.x == 0) EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2), glm::ivec4(255, 0, 0, 255));
  }
}

}  // namespace engine::test
