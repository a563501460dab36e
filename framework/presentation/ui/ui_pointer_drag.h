#pragma once
// Relays an element's drag callbacks as events carrying the pointer data (the look area of the touch controls
// turns them into camera input).

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace ostrel {

class UIPointerDrag : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static void Describe(engine::Fields<UIPointerDrag>& fields) {}

  engine::Event<engine::PointerEventData&> eventDragBegin;
  engine::Event<engine::PointerEventData&> eventDrag;
  engine::Event<engine::PointerEventData&> eventDragEnd;

  void OnBeginDrag(engine::PointerEventData& data) override { eventDragBegin.Raise(data); }
  void OnDrag(engine::PointerEventData& data) override { eventDrag.Raise(data); }
  void OnEndDrag(engine::PointerEventData& data) override { eventDragEnd.Raise(data); }
};

}  // namespace ostrel
