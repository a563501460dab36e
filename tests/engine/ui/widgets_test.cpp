/*
 * Drives UI widgets with simulated pointer, key, wheel and text input, then checks the resulting
 * values, events, graphics and layout. The base fixture supplies one canvas per test, and the
 * joystick and scroll fixtures build a ready-made object tree on top of it. Input goes in through
 * the shared ui object, frames are run where an effect takes time, and the widgets are then read
 * directly. Each SetUp calls its parent first, because the later steps need the canvas and the UI
 * that the parent creates.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

// Common ground for the widget tests. The canvas is created anew for each test, so widgets and
// listeners from one test do not reach the next.
class WidgetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = &MakeCanvas();
  }
  // Adds an Image before the widget itself, so the widget has a graphic on its own object; the
  // button tests read it back through TargetGraphic and GetComponent<Image>. The returned
  // reference is to the component, whose object is reached with Owner().
  template <class W>
  W& Widget(const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = MakeRect(*canvas, name, position, size);
    o.AddComponent<Image>();
    return o.template AddComponent<W>();
  }
  // Screen point of a widget placed at {0, 0}, plus an offset in pixels. Centre({100, 0}) gives
  // (740, 360).
  static glm::vec2 Centre(glm::vec2 offset = {}) { return glm::vec2(640, 360) + offset; }
  SceneObject* canvas = nullptr;
};

// Listeners in authored run before those added with AddListener, and RemoveAllListeners drops just
// the latter. The first click logs two entries and the tap after removal one more, hence a size of
// 3.
TEST_F(WidgetsTest, ButtonClicksOnReleaseAndRemovingRunTimeListenersKeepsAuthoredOnes) {
  auto& button = Widget<Button>("Button", {0, 0}, {200, 80});
  std::vector<std::string> calls;
  button.onClick.authored.Add([&] { calls.push_back("authored"); });
  button.onClick.AddListener([&] { calls.push_back("code"); });
  int downs = 0;
  button.onPointerDown.AddListener([&] { ++downs; });

  ui->Pointer(0, PointerPhase::Down, Centre());
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(calls.empty());
  ui->Pointer(0, PointerPhase::Up, Centre());
  EXPECT_EQ(calls, (std::vector<std::string>{"authored", "code"}));

  button.onClick.RemoveAllListeners();
  Tap(Centre());
  EXPECT_EQ(calls.back(), "authored");
  EXPECT_EQ(calls.size(), 3u);

  button.SetInteractable(false);
  Tap(Centre());
  EXPECT_EQ(calls.size(), 3u);
  // The first press and the tap after RemoveAllListeners make 2. Clearing onClick left the
  // onPointerDown listener in place, so an unchanged count here is due to the disabled state.
  EXPECT_EQ(downs, 2);  // no pointer-down event for a disabled button either
}

// The third colour is expected while pressed and the fourth while disabled. Tint and scale are
// read after 30 frames, which gives the transitions time to settle within the tolerance.
TEST_F(WidgetsTest, ButtonTintAndPressScaleFollowTheStateOnRealTime) {
  auto& button = Widget<Button>("Button", {0, 0}, {200, 80});
  button.SetColors({1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.3f, 0.3f, 0.3f, 1});
  button.SetPressScale(0.9f);
  Graphic& graphic = *button.TargetGraphic();
  runtime->GetTime().timeScale = 0;  // pause: press feedback still plays
  ui->Pointer(0, PointerPhase::Down, Centre());
  Frames(30);
  EXPECT_NEAR(graphic.Tint().r, 0.5f, 1e-3f);
  EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
  ui->Pointer(0, PointerPhase::Up, Centre());
  Frames(30);
  EXPECT_NEAR(graphic.Tint().r, 1, 1e-3f);
  EXPECT_NEAR(button.GetTransform().LocalScale().x, 1, 1e-3f);
  button.SetInteractable(false);
  Frames(30);
  EXPECT_NEAR(graphic.Tint().r, 0.3f, 1e-3f);
}

// A hotkey goes through the same press and release events as a pointer: down fires on the first
// key-down, click on key-up.
TEST_F(WidgetsTest, HotkeyPressesAndClicksLikeAFinger) {
  auto& jump = Widget<Button>("Jump", {0, 0}, {120, 120});
  jump.SetHotkey("Space");
  int clicks = 0, downs = 0;
  jump.onClick.AddListener([&] { ++clicks; });
  jump.onPointerDown.AddListener([&] { ++downs; });
  ui->Key("Space", true);
  // A second key-down without a key-up must not count as another press, so downs stays at 1.
  ui->Key("Space", true);  // key repeat
  EXPECT_TRUE(jump.IsPressed());
  EXPECT_EQ(downs, 1);
  ui->Key("Space", false);
  EXPECT_FALSE(jump.IsPressed());
  EXPECT_EQ(clicks, 1);
  ui->Key("E", true);
  EXPECT_FALSE(jump.IsPressed());
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsCheckmark) {
  auto& toggle = Widget<Toggle>("Toggle", {0, 0}, {80, 80});
  SceneObject& check = MakeRect(toggle.Owner(), "Check", {0, 0}, {60, 60});
  auto& mark = check.AddComponent<Image>();
  // The check mark lies over the point that is tapped, so it is taken out of hit testing and the
  // tap is left to the toggle beneath.
  mark.SetRaycastTarget(false);
  toggle.SetGraphic(&mark);
  std::vector<bool> values;
  toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  // The toggle starts off, and handing it the graphic is enough to hide the mark before any input
  // arrives.
  EXPECT_FALSE(mark.IsEnabled());
  Tap(Centre());
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark.IsEnabled());
  // The second argument turns notification off: the value changes but the listener is not called,
  // so values still holds the single true from the tap.
  toggle.SetIsOn(false, false);
  EXPECT_EQ(values, (std::vector<bool>{true}));
}

// The slider is 400 wide and centred, so its left edge is at offset -200. A press at 100 is (100 +
// 200) / 400 = 0.75 of the way, which gives 7.5 in the range 0 to 10 and a fill 300 wide.
TEST_F(WidgetsTest, SliderFollowsThePointerAndStretchesItsFill) {
  auto& slider = Widget<Slider>("Slider", {0, 0}, {400, 40});
  SceneObject& fill = MakeRect(slider.Owner(), "Fill", {0, 0}, {0, 0});
  slider.SetFillRect(&Rect(fill));
  slider.SetRange(0, 10);
  float last = -1;
  slider.onValueChanged.AddListener([&](float v) { last = v; });
  ui->Pointer(0, PointerPhase::Down, Centre({100, 0}));  // three quarters along
  EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
  EXPECT_NEAR(Rect(fill).AnchorMax().x, 0.75f, 1e-4f);
  EXPECT_NEAR(Rect(fill).Size().x, 300, 1e-2f);
  // The moves go to offsets 40, -20, -80, -140 and -200, ending exactly on the left edge, where
  // the value is the minimum.
  for (int i = 1; i <= 5; ++i) ui->Pointer(0, PointerPhase::Move, Centre({100 - 60.0f * i, 0}));
  ui->Pointer(0, PointerPhase::Up, Centre({-200, 0}));
  EXPECT_NEAR(slider.Value(), 0, 1e-3f);
  EXPECT_EQ(last, 0);
  // Whole numbers round 3.4 to 3, and a value beyond the range is clamped, so 99 becomes 10.
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.Value(), 3);
  slider.SetValue(99);
  EXPECT_EQ(slider.Value(), 10);
}

// Text is accepted only while the field has focus, and the limit counts code points rather than
// bytes. The accented letter takes two bytes in UTF-8 but uses up one of the five places.
TEST_F(WidgetsTest, InputFieldTakesTypedTextUpToItsLimit) {
  auto& field = Widget<InputField>("Field", {0, 0}, {300, 60});
  SceneObject& labelObject = MakeRect(field.Owner(), "Label", {0, 0}, {280, 50});
  auto& label = labelObject.AddComponent<Text>();
  label.SetRaycastTarget(false);
  field.SetTextComponent(&label);
  field.SetCharacterLimit(5);
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });

  ui->TextInput("no");  // not focused: ignored
  EXPECT_EQ(field.GetText(), "");
  Tap(Centre());
  EXPECT_TRUE(field.IsFocused());
  EXPECT_TRUE(ui->WantsTextInput());
  // The newline is dropped, leaving four code points. Of the next three letters one still fits, so
  // x is kept and y and z are lost.
  ui->TextInput("caf\xC3\xA9\n");
  ui->TextInput("xyz");
  EXPECT_EQ(field.GetText(), "caf\xC3\xA9x");  // five code points, no newline
  ui->Key("Backspace", true);                  // editing keys come through the key feed
  ui->Key("Backspace", false);
  EXPECT_EQ(field.GetText(), "caf\xC3\xA9");
  // During editing the label is only required to contain the text; the exact match is checked once
  // the edit has ended.
  EXPECT_NE(label.GetText().find("caf"), std::string::npos);
  Tap(Centre({0, 200}));  // a press elsewhere ends the edit
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, "caf\xC3\xA9");
  EXPECT_EQ(label.GetText(), "caf\xC3\xA9");
}

// Builds a 600 by 600 touch area holding a base 200 wide, with the knob inside the base. Half the
// base width, 100, is the travel that gives full output.
class JoystickTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    SceneObject& area = MakeRect(*canvas, "Area", {0, 0}, {600, 600});
    // The area is invisible with alpha 0, yet it still receives the presses, as the tests on it
    // show.
    area.AddComponent<Image>().SetColor({1, 1, 1, 0});
    joystick = &area.AddComponent<Joystick>();
    SceneObject& base = MakeRect(area, "Base", {0, 0}, {200, 200});
    SceneObject& knob = MakeRect(base, "Knob", {0, 0}, {80, 80});
    joystick->SetParts(&Rect(base), &Rect(knob));
    baseRect = &Rect(base);
    knobRect = &Rect(knob);
  }
  Joystick* joystick = nullptr;
  RectTransform* baseRect = nullptr;
  RectTransform* knobRect = nullptr;
};

// The base moves to the press point, so the press itself gives no deflection. Output is then the
// finger's offset from that point divided by the radius: 15 / 100 = 0.15. On release both base and
// knob return to their resting positions.
TEST_F(JoystickTest, FloatingBaseJumpsUnderTheFingerAndOutputIsExactlyZeroOnRelease) {
  glm::vec2 press = Centre({-150, -100});
  ui->Pointer(3, PointerPhase::Down, press);
  EXPECT_TRUE(joystick->IsHeld());
  EXPECT_NEAR(baseRect->ScreenRect().Center().x, press.x, 1e-3f);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0));
  ui->Pointer(3, PointerPhase::Move, press + glm::vec2(15, 0));  // no drag threshold for the stick
  EXPECT_NEAR(joystick->Horizontal(), 0.15f, 1e-4f);
  for (int i = 1; i <= 5; ++i) ui->Pointer(3, PointerPhase::Move, press + glm::vec2(40.0f * i, 0));
  EXPECT_NEAR(joystick->Horizontal(), 1, 1e-4f);  // 200 past the centre, clamped to the radius
  EXPECT_NEAR(joystick->Vertical(), 0, 1e-4f);
  EXPECT_NEAR(knobRect->AnchoredPosition().x, 100, 1e-3f);
  ui->Pointer(3, PointerPhase::Move, press + glm::vec2(0, 50));
  EXPECT_NEAR(joystick->Vertical(), 0.5f, 1e-4f);
  ui->Pointer(3, PointerPhase::Up, press + glm::vec2(0, 50));
  EXPECT_EQ(joystick->Direction(), glm::vec2(0));
  EXPECT_EQ(knobRect->AnchoredPosition(), glm::vec2(0));
  EXPECT_EQ(baseRect->AnchoredPosition(), glm::vec2(0));
}

// The diagonal {1, 1} has length 1.41 and is cut back to 1, so keys cannot push further than a
// finger. The axis stays at {1, 1} during the touch, so a horizontal value of 0 shows that the
// finger has taken over.
TEST_F(JoystickTest, KeysDriveItOnlyWhileNoFingerHoldsIt) {
  ui->SetKeyboardAxis({1, 1});
  Frames(1);
  EXPECT_NEAR(glm::length(joystick->Direction()), 1, 1e-4f);
  ui->Pointer(1, PointerPhase::Down, Centre());
  ui->Pointer(1, PointerPhase::Move, Centre({0, -60}));
  ui->Pointer(1, PointerPhase::Move, Centre({0, -50}));
  Frames(1);
  EXPECT_NEAR(joystick->Horizontal(), 0, 1e-4f);
  EXPECT_NEAR(joystick->Vertical(), -0.5f, 1e-4f);
  ui->Pointer(1, PointerPhase::Up, Centre({0, -50}));
  // Cleared before the next frame, as the keys would otherwise drive the stick again now that the
  // finger is gone.
  ui->SetKeyboardAxis({0, 0});
  Frames(1);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0));
  ui->SetKeyboardAxis({-1, 0});
  Frames(1);
  // Reset zeroes the output at once, with no frame run in between, although the keyboard axis is
  // still held at {-1, 0}.
  joystick->Reset();
  EXPECT_EQ(joystick->Direction(), glm::vec2(0));
}

// Content 1200 tall in a view 400 tall, which leaves 800 to scroll. With the pivot on the
// content's top edge, y is 0 at the top and grows to 800 at the bottom.
class ScrollRectTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    SceneObject& view = MakeRect(*canvas, "View", {0, 0}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollRect>();
    SceneObject& c = MakeRect(view, "Content", {0, 0}, {400, 1200}, {0.5f, 1});
    content = &Rect(c);
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

// The normalised value runs against the content's y: 1 is y = 0, 0 is y = 800 and 0.5 is y = 400.
TEST_F(ScrollRectTest, NormalisedPositionIsOneAtTheTop) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, InertiaGlidesAndElasticSpringsBack) {
  // A quick flick upwards: the content keeps going after release, then slows.
  ui->Pointer(0, PointerPhase::Down, Centre());
  for (int i = 1; i <= 6; ++i) {
    ui->Pointer(0, PointerPhase::Move, Centre({0, 25.0f * i}));
    // A frame runs between moves so that the drag takes time; the speed at release is what carries
    // the content on.
    Frames(1);
  }
  ui->Pointer(0, PointerPhase::Up, Centre({0, 150}));
  float released = content->AnchoredPosition().y;
  Frames(10);
  float glided = content->AnchoredPosition().y;
  EXPECT_GT(glided, released + 20);
  EXPECT_GT(scroll->Velocity().y, 0);
  Frames(300);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  EXPECT_LE(content->AnchoredPosition().y, 800 + 1e-2f);  // the bottom edge held it

  // Pulled down past the top, it follows less than the finger and springs back once let go.
  scroll->SetVerticalNormalizedPosition(1);
  // Clears any leftover speed, so that the pull below starts from rest at the top.
  scroll->StopMovement();
  ui->Pointer(0, PointerPhase::Down, Centre());
  ui->Pointer(0, PointerPhase::Move, Centre({0, -100}));
  ui->Pointer(0, PointerPhase::Move, Centre({0, -200}));
  float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  // The finger went 200 down, but elastic resistance must keep the content short of that.
  EXPECT_GT(pulled, -200);
  ui->Pointer(0, PointerPhase::Up, Centre({0, -200}));
  Frames(60);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

}  // namespace engine::test

namespace engine::test {

// The second state sprite shows while pressed and the third while disabled. On release the image
// goes back to the sprite set on it directly, so the swap must not overwrite that one.
TEST_F(WidgetsTest, SpriteSwapShowsTheStateSprite) {
  auto& button = Widget<Button>("Button", {0, 0}, {200, 80});
  auto& image = *button.GetComponent<Image>();
  image.SetSprite("sprites/button_pill.svg");
  button.SetTransition(SelectableTransition::SpriteSwap);
  button.SetStateSprites("", "sprites/panel.svg", "sprites/panel_inset.svg");
  ui->Pointer(1, PointerPhase::Down, Centre());
  EXPECT_EQ(image.SpritePath(), "sprites/panel.svg");
  ui->Pointer(1, PointerPhase::Up, Centre());
  EXPECT_EQ(image.SpritePath(), "sprites/button_pill.svg");
  button.SetInteractable(false);
  Frames(1);
  EXPECT_EQ(image.SpritePath(), "sprites/panel_inset.svg");
}

}  // namespace engine::test

namespace engine::test {

// The sideways counterpart of the scroll fixture: with a left pivot, x runs from 0 at the left to
// 400 - 1200 = -800 at the right, so here the normalised value is 0 at the start.
TEST_F(WidgetsTest, HorizontalScrollStartsAtTheLeftAndClampedStopsAtTheEdges) {
  SceneObject& view = MakeRect(*canvas, "View", {0, 0}, {400, 200});
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetAxes(true, false);
  scroll.SetMovement(ScrollMovement::Clamped);
  SceneObject& c = MakeRect(view, "Content", {0, 0}, {1200, 200}, {0, 0.5f});
  RectTransform& content = Rect(c);
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  scroll.SetContent(&content);
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0, 1e-4f);
  scroll.SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content.AnchoredPosition().x, -800, 1e-3f);
  // Dragging right past the left edge does not move it beyond; vertical drags do nothing.
  scroll.SetHorizontalNormalizedPosition(0);
  // The drag is diagonal on purpose: x is stopped by the clamped edge and y by the disabled
  // vertical axis.
  Drag(Centre(), Centre({150, 80}));
  ui->Pointer(0, PointerPhase::Up, Centre({150, 80}));
  EXPECT_NEAR(content.AnchoredPosition().x, 0, 1e-3f);
  EXPECT_EQ(content.AnchoredPosition().y, 0);
  ui->Scroll(Centre(), -2);  // the wheel scrolls a horizontal-only view sideways
  EXPECT_LT(content.AnchoredPosition().x, 0);
}

}  // namespace engine::test
