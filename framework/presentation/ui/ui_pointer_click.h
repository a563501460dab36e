#pragma once
// Relays an element's pointer down and up as plain events, for controls held rather than clicked (the jump
// button of the touch controls).

#include "engine/object/event.h"
#include "engine/ui/pointer_events.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

class UIPointerClick : public MonoCached, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static void Describe(engine::Fields<UIPointerClick>& fields) {}

  engine::Event<> eventDown;
  engine::Event<> eventUp;

  void OnPointerDown(engine::PointerEventData& data) override { eventDown.Raise(); }
  void OnPointerUp(engine::PointerEventData& data) override { eventUp.Raise(); }
};

}  // namespace ostrel
