#include <memory>

#include "engine/ui/button.h"
#include "framework/presentation/ui/ui_graphic_pressable.h"
#include "framework/presentation/ui/ui_graphic_scale.h"
#include "framework/presentation/ui/ui_pointer_click.h"
#include "framework/presentation/ui/ui_pointer_drag.h"
#include "framework/presentation/ui/ui_touch_detector.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

namespace {

constexpr glm::vec2 kCentre{640, 360};  // the element fills 200 x 200 pixels around the screen's centre

class PointerRelaysTest : public PresentationTest {
 protected:
  /// A canvas with one 200 x 200 image in the middle carrying `components` (YAML list entries).
  engine::SceneObject& Element(const std::string& components) {
    engine::SceneObject& canvas = Build(R"(
name: UI
rect: {}
components: [{type: Engine.Canvas, renderMode: Overlay}]
children:
  - name: Element
    rect: {sizeDelta: [200, 200]}
    components: [{type: Engine.Image}, )" +
                                        components + "]\n");
    Frames(1);
    return *canvas.Find("Element");
  }
  void Down(glm::vec2 at = kCentre) { ui->Pointer(0, engine::PointerPhase::Down, at); }
  void Move(glm::vec2 at) { ui->Pointer(0, engine::PointerPhase::Move, at); }
  void Up(glm::vec2 at = kCentre) { ui->Pointer(0, engine::PointerPhase::Up, at); }
  static float ScaleOf(engine::SceneObject& o) { return o.GetTransform().LocalScale().x; }
};

}  // namespace

TEST_F(PointerRelaysTest, ClickAndDragRelaysPassTheirCallbacksOn) {
  engine::SceneObject& o = Element("{type: Ostrel.UIPointerClick}, {type: Ostrel.UIPointerDrag}");
  auto downs = std::make_shared<int>(0), ups = std::make_shared<int>(0);
  auto drags = std::make_shared<glm::vec2>(0);
  auto ends = std::make_shared<int>(0);
  auto* click = o.GetComponent<UIPointerClick>();
  click->eventDown.Add([downs] { ++*downs; });
  click->eventUp.Add([ups] { ++*ups; });
  auto* drag = o.GetComponent<UIPointerDrag>();
  drag->eventDrag.Add([drags](engine::PointerEventData& d) { *drags += d.delta; });
  drag->eventDragEnd.Add([ends](engine::PointerEventData&) { ++*ends; });

  Down();
  EXPECT_EQ(*downs, 1);
  EXPECT_EQ(*ups, 0);
  for (int i = 1; i <= 4; ++i) Move(kCentre + glm::vec2(10.0f * i, 0));
  Up(kCentre + glm::vec2(40, 0));
  EXPECT_EQ(*ups, 1);
  EXPECT_EQ(*ends, 1);
  // The drag starts past the threshold, so the moves before it are not in the sum; none goes the wrong way.
  EXPECT_GT(drags->x, 0);
  EXPECT_LE(drags->x, 40);
  EXPECT_EQ(drags->y, 0);
}

TEST_F(PointerRelaysTest, TheTouchDetectorIgnoresAClickThatEndsADrag) {
  engine::SceneObject& o = Element("{type: Ostrel.UITouchDetector}");
  auto* touch = o.GetComponent<UITouchDetector>();
  auto clicks = std::make_shared<int>(0), begins = std::make_shared<int>(0), downs = std::make_shared<int>(0);
  touch->eventPointerClick.Add([clicks](engine::PointerEventData&) { ++*clicks; });
  touch->eventBeginDrag.Add([begins](engine::PointerEventData&) { ++*begins; });
  touch->eventPointerDown.Add([downs](engine::PointerEventData&) { ++*downs; });

  Down();
  Up();
  EXPECT_EQ(*clicks, 1);

  // The router delivers the click before the end of the drag: it must not count as a tap.
  Down();
  for (int i = 1; i <= 4; ++i) Move(kCentre + glm::vec2(0, 15.0f * i));
  EXPECT_TRUE(touch->IsDragging());
  Move(kCentre);
  Up();
  EXPECT_EQ(*begins, 1);
  EXPECT_EQ(*clicks, 1);
  EXPECT_FALSE(touch->IsDragging());
  EXPECT_EQ(*downs, 2);

  Down();
  Up();
  EXPECT_EQ(*clicks, 2);
}

TEST_F(PointerRelaysTest, APressShrinksTheElementAndAReleaseRestoresItInRealTime) {
  engine::SceneObject& o = Element("{type: Ostrel.UIGraphicPressable}");
  runtime->GetTime().timeScale = 0;  // a paused game still answers taps

  Down();
  Frames(3);  // 0.05 s: part of the way
  EXPECT_LT(ScaleOf(o), 0.99f);
  EXPECT_GT(ScaleOf(o), 0.9f);
  Up();  // reverses from where it is, taking as long as the way travelled
  Frames(4);
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);

  Down();
  Frames(7);
  EXPECT_FLOAT_EQ(ScaleOf(o), 0.9f);
  // Sliding off while held lets it go back; sliding on again presses it again.
  Move(kCentre + glm::vec2(300, 0));
  Frames(7);
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);
  Move(kCentre);
  Frames(7);
  EXPECT_FLOAT_EQ(ScaleOf(o), 0.9f);

  // Disabling a held element restores it at once.
  o.GetComponent<UIGraphicPressable>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);
  EXPECT_TRUE(o.GetComponent<UIGraphicPressable>()->IsDown());
}

TEST_F(PointerRelaysTest, AButtonThatCannotBeUsedDoesNotGiveWay) {
  engine::SceneObject& o = Element("{type: Engine.Button}, {type: Ostrel.UIGraphicScale}");
  o.GetComponent<engine::Button>()->SetInteractable(false);
  auto* scale = o.GetComponent<UIGraphicScale>();
  Down();
  Frames(7);
  EXPECT_FALSE(scale->IsDown());
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);
  Up();
  Frames(7);
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);

  o.GetComponent<engine::Button>()->SetInteractable(true);
  Down();
  Frames(7);
  EXPECT_FLOAT_EQ(ScaleOf(o), 0.9f);
}

}  // namespace ostrel::test
