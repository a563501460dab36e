#pragma once
// The on-screen stick. Its rectangle is the touch area; the base and the knob are child rectangles. A finger
// pressing the area takes the stick (a fixed base stays put; a floating base jumps under the finger and returns
// on release) and the knob follows it from the first pixel up to the base's radius times handleRange. Direction() is in
// -1..1 per axis, zero inside the dead zone and exactly zero when released. While no finger holds it, the movement keys
// of the interface (WASD, arrows) drive it, so the game reads only the stick.

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

enum class JoystickMode { Fixed, Floating };

class Joystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerMoveHandler {
 public:
  static void Describe(Fields<Joystick>& fields);

  glm::vec2 Direction() const { return input; }
  float Horizontal() const { return input.x; }
  float Vertical() const { return input.y; }
  bool IsHeld() const { return pointerId >= 0; }
  /// Lets go: zero output, knob centred, base back at rest; the holding finger is forgotten.
  void Reset();

  void SetParts(RectTransform* base, RectTransform* knob);
  void SetMode(JoystickMode value) { mode = value; }
  void SetDeadZone(float value) { deadZone = value; }
  void SetFollowKeyboard(bool value) { followKeyboard = value; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerMove(PointerEventData& data) override;

 protected:
  void OnAwake() override;
  void OnUpdate() override;
  void OnDisable() override { Reset(); }

 private:
  void Follow(glm::vec2 screen);
  void ShowKnob();

  JoystickMode mode = JoystickMode::Floating;
  float handleRange = 1;
  float deadZone = 0.1f;
  bool followKeyboard = true;
  Ref<RectTransform> base;
  Ref<RectTransform> knob;

  glm::vec2 input{0};
  int pointerId = -1;
  glm::vec2 restPosition{0};
  bool restKnown = false;
};

template <>
struct EnumNames<JoystickMode> {
  static constexpr std::pair<JoystickMode, const char*> values[] = {{JoystickMode::Fixed, "Fixed"},
                                                                    {JoystickMode::Floating, "Floating"}};
};

}  // namespace engine
