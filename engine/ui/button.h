#pragma once
// A push button: onClick when a press is released over it while it is interactable, onPointerDown at every
// interactable press (button sounds). A hotkey ("Space") presses and releases it like a finger; IsPressed() then
// reads as held, which is all a hold button (jump) needs.

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Fields<Button>& fields);

  UiEvent<> onClick;
  UiEvent<> onPointerDown;

  const std::string& Hotkey() const { return hotkey; }
  void SetHotkey(std::string_view key) { hotkey = key; }
  /// Clicks from code, as a tap would (nothing happens when not interactable).
  void Click();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  /// Called by the interface when the hotkey goes down or up.
  void HotkeyChanged(bool down);

 protected:
  void OnDisable() override;

 private:
  std::string hotkey;
  bool hotkeyHeld = false;
};

}  // namespace engine
