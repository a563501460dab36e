/*
 * Keeps a boolean and its graphic's enabled state in step, with clicks and code sharing one
 * setter.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

VANTER_TYPE(engine::Toggle, "Engine.Toggle", engine::Selectable);

void Toggle::Describe(Fields<Toggle>& fields) {
  fields.Add("isOn", &Toggle::isOn).Add("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool value, bool notify) {
  if (isOn == value) return;
  isOn = value;
  // Done before the event, so listeners find the graphic already updated.
  UpdateGraphic();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::SetGraphic(Graphic* value) {
  graphic = value;
  UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // isOn can be set through its described field, bypassing SetIsOn, so match the graphic here.
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine
