/*
 * Turns pointer positions or movement keys into one vector, input, and places the knob from it. A
 * press stores the pointer id, and Follow converts that pointer's later positions into input
 * through the base's local space. While an id is held OnUpdate leaves input alone, so the keys
 * cannot overwrite the finger. Reset clears both on release and on disable.
 */
#include "engine/ui/joystick.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::Joystick, "Engine.Joystick", engine::Behaviour);

void Joystick::Describe(Fields<Joystick>& fields) {
  fields.Add("mode", &Joystick::mode)
      .Add("handleRange", &Joystick::handleRange)
      .Add("deadZone", &Joystick::deadZone)
      .Add("followKeyboard", &Joystick::followKeyboard)
      .Add("base", &Joystick::base)
      .Add("knob", &Joystick::knob);
}

void Joystick::OnAwake() {
  if (RectTransform* b = base.Get()) {
    restPosition = b->AnchoredPosition();
    restKnown = true;
  }
}

void Joystick::SetParts(RectTransform* baseRect, RectTransform* knobRect) {
  base = baseRect;
  knob = knobRect;
  // Parts given after waking have missed OnAwake, so the rest position is taken here for Reset to
  // use.
  OnAwake();
}

void Joystick::Reset() {
  pointerId = -1;
  input = glm::vec2(0);
  if (RectTransform* b = base.Get(); b && restKnown && mode == JoystickMode::Floating)
    b->SetAnchoredPosition(restPosition);
  ShowKnob();
}

void Joystick::ShowKnob() {
  RectTransform* b = base.Get();
  RectTransform* k = knob.Get();
  if (!b || !k) return;
  glm::vec2 radius = b->Size() * 0.5f;
  glm::vec2 at = input * radius * handleRange;
  if (k->AnchoredPosition() != at) k->SetAnchoredPosition(at);
}

void Joystick::Follow(glm::vec2 screen) {
  RectTransform* b = base.Get();
  glm::vec2 local;
  if (!b || !b->ScreenPointToLocal(screen, local)) return;
  // Relative to the base's centre, whatever its pivot.
  local -= b->Rect().Center();
  // The lower bound keeps the division finite when the base has no size or handleRange is 0.
  glm::vec2 radius = glm::max(b->Size() * 0.5f * handleRange, glm::vec2(1e-3f));
  glm::vec2 v = local / radius;
  float length = glm::length(v);
  if (length > 1) v /= length;
  // The dead zone tests the length before clamping. With radius 100 and dead zone 0.1, an offset
  // of 150 gives 1, 50 gives 0.5 and 5 gives 0.
  input = length < deadZone ? glm::vec2(0) : v;
  ShowKnob();
}

void Joystick::OnPointerDown(PointerEventData& data) {
  if (IsHeld() || !IsActiveAndEnabled()) return;
  pointerId = data.pointerId;
  RectTransform* b = base.Get();
  auto* area = GetTransform().AsRect();
  if (mode == JoystickMode::Floating && b && area) {
    // The base's anchored position is in the area's space (its parent), so place it by the area's local point.
    glm::vec2 local;
    if (b->ParentRectTransform() && b->ParentRectTransform()->ScreenPointToLocal(data.position, local)) {
      RectTransform* parent = b->ParentRectTransform();
      UiRect parentRect = parent->Rect();
      // The point in the parent where an anchored position of zero puts the pivot. With both
      // anchors at (0, 0), a parent minimum of (-200, -100) and a centred pivot, a press at local
      // (-50, -20) gives (150, 80).
      glm::vec2 anchorRef =
          parentRect.min + (b->AnchorMin() + (b->AnchorMax() - b->AnchorMin()) * b->Pivot()) * parentRect.Size();
      glm::vec2 pivotToCentre = b->Rect().Center();
      b->SetAnchoredPosition(local - anchorRef - pivotToCentre);
    }
  }
  Follow(data.position);
}

void Joystick::OnPointerMove(PointerEventData& data) {
  if (data.pointerId == pointerId) Follow(data.position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
  if (data.pointerId == pointerId) Reset();
}

void Joystick::OnUpdate() {
  if (IsHeld() || !followKeyboard) return;
  UiSystem* system = UiSystem::Find();
  glm::vec2 keys = system ? system->KeyboardAxis() : glm::vec2(0);
  float length = glm::length(keys);
  // Only longer vectors are shortened, so a diagonal (1, 1) becomes about (0.71, 0.71) and is no
  // faster than a straight push.
  glm::vec2 next = length > 1 ? keys / length : keys;
  if (next != input) {
    input = next;
    ShowKnob();
  }
}

}  // namespace engine
