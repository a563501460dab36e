/*
 * Drives pointers through the interface and checks which objects hear of them, and in what order.
 * A ray finds the topmost graphic that catches it, and the event goes to the nearest object from
 * there upwards that handles it. The recorders write what they receive as text, so each test
 * compares whole sequences and an extra event fails as surely as a missing one. Later tests cover
 * what decides the topmost graphic: sibling and canvas order, groups, masks, cameras and canvases
 * placed in the world.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

/// Writes every pointer event it gets as "label:event" into a shared journal.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  // Shared by all recorders, so that the order of events between different objects is kept too.
  // The fixture owns the vector and must set this pointer before any event is to be recorded.
  static std::vector<std::string>* journal;
  std::string label;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

 private:
  // Without a journal the event is dropped, so a recorder can outlive the fixture's vector.
  void Note(const char* what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};
std::vector<std::string>* PointerRecorder::journal = nullptr;
VANTER_TYPE(engine::test::PointerRecorder, "Test.PointerRecorder", engine::Component);

/// Only clicks and presses, for objects that must not take drags.
class ClickRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
 public:
  // Kept per component, unlike the shared journal, so a test reads it from the one recorder it
  // made.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};
VANTER_TYPE(engine::test::ClickRecorder, "Test.ClickRecorder", engine::Component);

class PointerRoutingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PointerRecorder::journal = &journal;
    canvas = &MakeCanvas();
  }
  void TearDown() override {
    // The base class goes first, while the journal is still set: events sent during its teardown
    // then land in a live vector. Only after that is the pointer cleared, so that it does not
    // dangle once the fixture is gone.
    UiTest::TearDown();
    PointerRecorder::journal = nullptr;
  }
  /// A hit-catching box with a recorder, at a position relative to the screen centre.
  SceneObject& Box(SceneObject& parent, const std::string& label, glm::vec2 position, glm::vec2 size = {100, 100}) {
    SceneObject& o = MakeRect(parent, label, position, size);
    // The image is what the ray hits; the recorder alone would never be found.
    o.AddComponent<Image>();
    o.AddComponent<PointerRecorder>().label = label;
    return o;
  }
  /// Hover events of the mouse are not what these tests are about.
  std::vector<std::string> WithoutHover() const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (!e.ends_with(":enter") && !e.ends_with(":exit")) out.push_back(e);
    return out;
  }
  // Turns an offset from the middle of a 1280 x 720 screen into a screen position, so tests can
  // use the same numbers for boxes and pointers.
  static glm::vec2 Centre(glm::vec2 offset = {}) { return glm::vec2(640, 360) + offset; }

  std::vector<std::string> journal;
  SceneObject* canvas = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PointerRoutingTest, UpGoesToThePressedObjectAndClickOnlyWhenReleasedOverIt) {
  Box(*canvas, "a", {-200, 0});
  Box(*canvas, "b", {200, 0});
  // The release is 400 pixels from the press, which would otherwise count as a drag.
  ui->SetDragThreshold(1e6f);  // no drag: only the press and release matter here
  ui->Pointer(0, PointerPhase::Down, Centre({-200, 0}));
  // The press belongs to a, so a gets the release even though the pointer is over b, and b hears
  // nothing because it was never pressed.
  ui->Pointer(0, PointerPhase::Up, Centre({200, 0}));
  EXPECT_EQ(WithoutHover(), (Events{"a:down", "a:up"}));

  journal.clear();
  Tap(Centre({200, 0}));
  EXPECT_EQ(WithoutHover(), (Events{"b:down", "b:up", "b:click"}));
}

TEST_F(PointerRoutingTest, EventsGoToEveryHandlerOnTheNearestObjectThatHasOne) {
  SceneObject& parent = Box(*canvas, "parent", {0, 0}, {300, 300});
  // A second recorder on the same object shows that an event does not stop at the first handler.
  // Each event reaches both, in the order they were added, before the next one is sent.
  parent.AddComponent<PointerRecorder>().label = "parent2";
  SceneObject& child = MakeRect(parent, "Plain", {0, 0}, {100, 100});
  child.AddComponent<Image>();  // catches the ray but handles nothing
  Tap(Centre());
  EXPECT_EQ(WithoutHover(),
            (Events{"parent:down", "parent2:down", "parent:up", "parent2:up", "parent:click", "parent2:click"}));
}

TEST_F(PointerRoutingTest, ClickArrivesBeforeEndDrag) {
  Box(*canvas, "a", {0, 0}, {300, 300});
  // Drag leaves the pointer down, so the release below is the test's own. The pointer is still
  // over the 300 wide box after 40 pixels, which is why a click comes although there was a drag.
  Drag(Centre(), Centre({40, 0}));
  ui->Pointer(0, PointerPhase::Up, Centre({40, 0}));
  Events events = WithoutHover();
  // Gives the position of the first such event, or the size of the list when there is none; the
  // assertion below uses that to make sure a drag began at all.
  auto first = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  ASSERT_NE(first("a:begin"), static_cast<ptrdiff_t>(events.size()));
  EXPECT_LT(first("a:down"), first("a:begin"));
  EXPECT_LT(first("a:begin"), first("a:drag"));
  EXPECT_LT(first("a:up"), first("a:click"));
  EXPECT_EQ(events.back(), "a:end");
  EXPECT_EQ(events[events.size() - 2], "a:click");
}

TEST_F(PointerRoutingTest, ResizingTheScreenMidDragKeepsThePressAndEndsTheDrag) {
  auto& scaler = canvas->AddComponent<CanvasScaler>();
  scaler.SetMode(CanvasScaleMode::ScaleWithScreenSize);
  Box(*canvas, "a", {0, 0}, {300, 300});
  Drag(Centre(), Centre({40, 0}));
  // Two of the sizes have no area, which the scaler must survive without losing the press. The
  // last one is the starting size again, so that the fixed pointer position lies over the box when
  // the pointer is released.
  for (glm::ivec2 size : {glm::ivec2(0, 0), glm::ivec2(0, 720), glm::ivec2(1920, 1080), glm::ivec2(1280, 720)}) {
    ui->SetScreenSize(size);
    Frames(1);
    ui->Pointer(0, PointerPhase::Move, Centre({60, 0}));
  }
  ui->Pointer(0, PointerPhase::Up, Centre({60, 0}));
  Events events = WithoutHover();
  // Exactly one release: a resize must neither send an early one nor lose the real one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "a:up"), 1);
  EXPECT_EQ(events.back(), "a:end");
}

TEST_F(PointerRoutingTest, AScrollDragTakesThePressFromTheChildWithNoClick) {
  SceneObject& view = MakeRect(*canvas, "View", {0, 0}, {400, 400});
  view.AddComponent<Image>();
  view.AddComponent<RectMask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = MakeRect(view, "Content", {0, 0}, {400, 1200}, {0.5f, 1});
  // With pivot and anchor both at the top centre, the anchored y is the distance scrolled: at 0
  // the content's top meets the view's, and pulling the content up makes it positive.
  Rect(content).SetPivot({0.5f, 1});
  Rect(content).SetAnchoredPosition({0, 0});
  scroll.SetContent(&Rect(content));
  SceneObject& item = MakeRect(content, "Item", {0, -100}, {300, 100}, {0.5f, 1});
  item.AddComponent<Image>();
  auto& button = item.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // A PointerRecorder would handle the drag itself and keep it from the scroll view. This one has
  // no drag handlers, so the search climbs past the item to the view.
  auto& recorder = item.AddComponent<ClickRecorder>();

  glm::vec2 press = Rect(item).ScreenRect().Center();
  ui->Pointer(0, PointerPhase::Down, press);
  EXPECT_TRUE(button.IsPressed());
  // Six steps of 10 pixels, because the press is only taken over once the pointer has moved past
  // the drag threshold.
  for (int i = 1; i <= 6; ++i) ui->Pointer(0, PointerPhase::Move, press + glm::vec2(0, 10.0f * i));
  EXPECT_FALSE(button.IsPressed());  // the scroll view took the drag: the button was let go
  EXPECT_EQ(recorder.events, (Events{"down", "up"}));
  ui->Pointer(0, PointerPhase::Up, press + glm::vec2(0, 60));
  EXPECT_EQ(clicks, 0);
  // The release was already sent when the scroll view took over, so lifting the finger must not
  // send a second one, nor a click, although the item has moved along under the finger.
  EXPECT_EQ(recorder.events, (Events{"down", "up"}));
  EXPECT_GT(Rect(content).AnchoredPosition().y, 30);  // the content followed the finger up
}

TEST_F(PointerRoutingTest, EachFingerHasItsOwnPress) {
  Box(*canvas, "a", {-200, 0});
  Box(*canvas, "b", {200, 0});
  ui->SetDragThreshold(1e6f);
  // The presses overlap on purpose. If the fingers shared one press, the second would replace the
  // first, and a would lose its release and click.
  ui->Pointer(1, PointerPhase::Down, Centre({-200, 0}));
  ui->Pointer(2, PointerPhase::Down, Centre({200, 0}));
  ui->Pointer(1, PointerPhase::Up, Centre({-200, 0}));
  ui->Pointer(2, PointerPhase::Up, Centre({-200, 0}));  // released over a: no click for b, none for a either
  EXPECT_EQ(WithoutHover(), (Events{"a:down", "b:down", "a:up", "a:click", "b:up"}));
}

TEST_F(PointerRoutingTest, EnterAndExitFollowTheMouse) {
  Box(*canvas, "a", {-200, 0});
  ui->Pointer(0, PointerPhase::Move, Centre({-200, 0}));
  // Still inside the box, which spans 100 pixels, so a second enter must not come. The next move,
  // to the screen centre, leaves it.
  ui->Pointer(0, PointerPhase::Move, Centre({-190, 0}));
  ui->Pointer(0, PointerPhase::Move, Centre({0, 0}));
  EXPECT_EQ(journal, (Events{"a:enter", "a:exit"}));
}

TEST_F(PointerRoutingTest, TopMostGraphicTakesTheRay) {
  SceneObject& under = Box(*canvas, "under", {0, 0});
  Box(*canvas, "over", {0, 0});
  SceneObject& top = MakeCanvas("Top");
  top.GetComponent<Canvas>()->SetSortOrder(5);
  // Placed 300 to the right, so that the taps at the centre test sibling order within one canvas
  // and do not touch this one.
  Box(top, "topCanvas", {300, 0});
  Tap(Centre());
  EXPECT_EQ(WithoutHover(), (Events{"over:down", "over:up", "over:click"}));
  journal.clear();
  // Later siblings are drawn on top, so the move swaps which of the two boxes is hit.
  under.SetAsLastSibling();
  Tap(Centre());
  EXPECT_EQ(WithoutHover(), (Events{"under:down", "under:up", "under:click"}));
  // A canvas later in the scene but lower in sort order is under the sorted one.
  Box(*canvas, "low", {300, 0});
  journal.clear();
  Tap(Centre({300, 0}));
  EXPECT_EQ(WithoutHover(), (Events{"topCanvas:down", "topCanvas:up", "topCanvas:click"}));
  // A camera canvas lies under every overlay canvas, whatever its sort order.
  SceneObject& behind = MakeCanvas("Behind");
  behind.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::Camera);
  // Higher than the 5 used above, so sort order alone would put this canvas on top. The first tap
  // shows that it can be hit while nothing covers it; the second, that an overlay box in the same
  // place wins.
  behind.GetComponent<Canvas>()->SetSortOrder(50);
  Box(behind, "cameraCanvas", {-300, 0});
  journal.clear();
  Tap(Centre({-300, 0}));
  EXPECT_EQ(WithoutHover(), (Events{"cameraCanvas:down", "cameraCanvas:up", "cameraCanvas:click"}));
  Box(*canvas, "overlay", {-300, 0});
  journal.clear();
  Tap(Centre({-300, 0}));
  EXPECT_EQ(WithoutHover(), (Events{"overlay:down", "overlay:up", "overlay:click"}));
}

TEST_F(PointerRoutingTest, TransparentTargetsCatchRaysAndNonTargetsDoNot) {
  SceneObject& back = Box(*canvas, "back", {0, 0});
  SceneObject& glass = MakeRect(*canvas, "Glass", {0, 0}, {100, 100});
  // Alpha 0 does not stop an image from catching rays. It has no handler, and the search goes up
  // through parents, never to siblings behind, so the tap is lost.
  glass.AddComponent<Image>().SetColor({1, 1, 1, 0});
  Tap(Centre());
  EXPECT_TRUE(WithoutHover().empty());  // the invisible blocker took it
  glass.GetComponent<Image>()->SetRaycastTarget(false);
  Tap(Centre());
  EXPECT_EQ(WithoutHover(), (Events{"back:down", "back:up", "back:click"}));
  (void)back;
}

TEST_F(PointerRoutingTest, InactiveCanvasesAreNotListedNorHit) {
  SceneObject& hidden = MakeCanvas("Hidden");
  // Would put the hidden box above the shown one if inactive canvases were counted.
  hidden.GetComponent<Canvas>()->SetSortOrder(10);
  Box(hidden, "hidden", {0, 0});
  hidden.SetActive(false);
  Box(*canvas, "shown", {0, 0});
  auto canvases = ui->Canvases();
  ASSERT_EQ(canvases.size(), 1u);
  EXPECT_EQ(&canvases[0]->Owner(), canvas);
  Tap(Centre());
  EXPECT_EQ(WithoutHover(), (Events{"shown:down", "shown:up", "shown:click"}));
}

// World-space canvases belong to the main camera's picture: a full-screen camera drawn above it with its own
// clearing covers them, so they are neither listed nor hit while it is on.
TEST_F(PointerRoutingTest, ACameraDrawnOverTheWorldCoversTheWorldCanvases) {
  SceneObject& label = MakeCanvas("Label");
  label.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::World);
  SceneObject& mainObject = Active().CreateObject("Main");
  mainObject.SetTag("MainCamera");
  mainObject.AddComponent<Camera>();
  SceneObject& over = Active().CreateObject("Over");
  Camera& cover = over.AddComponent<Camera>();
  // Puts this camera above the main one; the tag set before is what marks the other as the main
  // camera.
  cover.depth = 5;
  struct Case {
    CameraClearFlags clear;
    glm::vec4 viewport;
    bool on;
    // Includes the fixture's overlay canvas, which no camera covers: 2 means that the world canvas
    // is listed as well, 1 that it is hidden.
    size_t listed;
  } cases[] = {{CameraClearFlags::Depth, {0, 0, 1, 1}, true, 1},
               {CameraClearFlags::Depth, {0, 0, 1, 1}, false, 2},
               {CameraClearFlags::Nothing, {0, 0, 1, 1}, true, 2},
               {CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, true, 2}};
  for (const Case& c : cases) {
    // Each row sets all three properties, since the same camera is used again and would keep those
    // of the row before. The world canvas goes only when the camera is on, clears and fills the
    // screen; the last three rows each break one of these.
    cover.clearFlags = c.clear;
    cover.viewport = c.viewport;
    over.SetActive(c.on);
    EXPECT_EQ(ui->Canvases().size(), c.listed) << static_cast<int>(c.clear) << " " << c.on;
  }
}

TEST_F(PointerRoutingTest, CanvasGroupGatesButtonsAndRays) {
  Box(*canvas, "behind", {0, 0});
  SceneObject& panel = MakeRect(*canvas, "Panel", {0, 0}, {400, 400});
  auto& group = panel.AddComponent<CanvasGroup>();
  SceneObject& buttonObject = MakeRect(panel, "Button", {0, 0}, {100, 100});
  buttonObject.AddComponent<Image>();
  auto& button = buttonObject.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  // The group sits on the parent, yet the button below it must report itself as not interactable.
  group.SetInteractable(false);
  Tap(Centre());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_TRUE(WithoutHover().empty());  // still blocks: nothing reached the box behind

  group.SetInteractable(true);
  Tap(Centre());
  EXPECT_EQ(clicks, 1);

  // Now the ray passes through the button to the box behind. The click count stays at 1, and the
  // journal needs no clearing, as nothing has reached that box before.
  group.SetBlocksRaycasts(false);
  Tap(Centre());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(WithoutHover(), (Events{"behind:down", "behind:up", "behind:click"}));
}

TEST_F(PointerRoutingTest, MaskedContentIsHitOnlyInsideTheMask) {
  SceneObject& view = MakeRect(*canvas, "View", {0, 0}, {200, 200});
  view.AddComponent<RectMask>();
  Box(view, "inside", {0, 150}, {100, 200});  // half of it sticks out above the mask
  // The box spans 50..250 above the centre and the mask ends at 100, so 150 is on the box but
  // outside the mask, while 80 is inside both.
  Tap(Centre({0, 150}));
  EXPECT_TRUE(WithoutHover().empty());
  Tap(Centre({0, 80}));
  EXPECT_EQ(WithoutHover(), (Events{"inside:down", "inside:up", "inside:click"}));
}

}  // namespace engine::test

namespace engine::test {

using WorldCanvasTest = UiTest;

TEST_F(WorldCanvasTest, RaysFromTheWorldCameraHitAWorldCanvas) {
  // Camera at the origin looking along +z; a 200 x 100 unit canvas 10 units ahead, facing it.
  glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
  glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  // The interface takes one combined matrix, with the projection on the left so that the view is
  // applied first. It is set before anything is projected or hit below.
  ui->SetWorldCamera(projection * view);
  SceneObject& canvas = MakeCanvas("World");
  canvas.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::World);
  Rect(canvas).SetSizeDelta({200, 100});
  Rect(canvas).SetAnchoredPosition3D({0, 0, 10});
  Rect(canvas).SetLocalScale(glm::vec3(0.01f));  // 2 x 1 world units
  // Centred 50 units from the middle and 100 wide, so it covers just one half of the canvas. At
  // scale 0.01 its centre is half a world unit off, about 31 pixels on screen at this distance.
  SceneObject& sign = MakeRect(canvas, "Sign", {50, 0}, {100, 100});
  auto& image = sign.AddComponent<Image>();

  glm::vec2 onSign = ui->WorldToScreen(*canvas.GetComponent<Canvas>(), Rect(sign).Position());
  EXPECT_GT(onSign.x, 640);
  EXPECT_NEAR(onSign.y, 360, 1e-2f);
  EXPECT_EQ(ui->Raycast(onSign), &image);
  EXPECT_EQ(ui->Raycast({640 - 100, 360}), nullptr);  // left half of the canvas has no graphic
  glm::vec2 local;
  // The way back: the point that was projected from the sign's centre must return to its local
  // origin, within rounding.
  ASSERT_TRUE(Rect(sign).ScreenPointToLocal(onSign, local));
  EXPECT_NEAR(local.x, 0, 1e-2f);
  EXPECT_NEAR(local.y, 0, 1e-2f);
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(lists[0].world);
}

}  // namespace engine::test
