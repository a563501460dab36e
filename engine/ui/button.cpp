/*
 * Sends pointer clicks, hotkey releases and clicks from code through the one gate in Click(),
 * while presses from either source raise onPointerDown.
 */
#include "engine/ui/button.h"

#include "engine/scene/runtime.h"

namespace engine {

VANTER_TYPE(engine::Button, "Engine.Button", engine::Selectable);

void Button::Describe(Fields<Button>& fields) {
  fields.Add("hotkey", &Button::hotkey);
}

void Button::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Click();
}

void Button::HotkeyChanged(bool down) {
  if (down == hotkeyHeld) return;  // key repeat
  hotkeyHeld = down;
  SetPressedState(down);
  if (down) {
    if (IsInteractable()) onPointerDown.Invoke();
  } else {
    Click();
  }
}

void Button::OnDisable() {
  // With the flag cleared, the later key release counts as a repeat, so a button disabled while
  // held does not click.
  hotkeyHeld = false;
  Selectable::OnDisable();
}

}  // namespace engine
