/*
 * Holds a number in a range and maps it to and from a position along one axis of a rectangle.
 * Pointer input runs through SetFromPointer, SetNormalizedValue and SetValue, which clamps,
 * stores, updates the visuals and then notifies. UpdateVisuals goes the other way, from the value
 * to the anchors of fill and handle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

VANTER_TYPE(engine::Slider, "Engine.Slider", engine::Selectable);

void Slider::Describe(Fields<Slider>& fields) {
  fields.Add("minValue", &Slider::minValue)
      .Add("maxValue", &Slider::maxValue)
      .Add("value", &Slider::value)
      .Add("wholeNumbers", &Slider::wholeNumbers)
      .Add("direction", &Slider::direction)
      .Add("fillRect", &Slider::fillRect)
      .Add("handleRect", &Slider::handleRect);
}

float Slider::Clamp(float v) const {
  // The bounds are sorted because std::clamp needs lo <= hi, while minValue may lie above
  // maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
  v = Clamp(v);
  if (v == value) {
    // The anchors are refreshed even for an equal value, because SetRange can move it: 5 sits at
    // 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    return;
  }
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  SetValue(value);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v, bool notify) {
  SetValue(minValue + (maxValue - minValue) * v, notify);
}

RectTransform* Slider::FillRect() const {
  return fillRect.Get();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect = rect;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
  handleRect = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Clamped directly instead of through SetValue, so enabling fires no event.
  value = Clamp(value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 min(0), max(1);
    // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the handle's two anchors meet
    // at 0.3 or 0.7.
    if (reverse)
      min[axis] = 1 - n;
    else
      max[axis] = n;
    if (fill->AnchorMin() != min || fill->AnchorMax() != max) fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 min(0), max(1);
    min[axis] = max[axis] = reverse ? 1 - n : n;
    if (handle->AnchorMin() != min || handle->AnchorMax() != max) handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  auto* rect = GetTransform().AsRect();
  glm::vec2 local;
  if (!rect || !rect->ScreenPointToLocal(screen, local)) return;
  UiRect r = rect->Rect();
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  float size = r.max[axis] - r.min[axis];
  if (size <= 0) return;
  // In a rectangle from -100 to 100, local 50 gives 0.75, or 0.25 in a reversed direction.
  // Dragging past an end holds that end's value.
  float n = std::clamp((local[axis] - r.min[axis]) / size, 0.0f, 1.0f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  // Tested on every drag event, as the slider may stop being interactable mid-drag.
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
