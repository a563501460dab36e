#pragma once
// Relays all eight pointer callbacks of an element as events carrying the pointer data. A click that arrives
// while a drag is under way is not relayed, so dragging across an element never counts as tapping it.

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace ostrel {

class UITouchDetector : public engine::Behaviour,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  using PointerEvent = engine::Event<engine::PointerEventData&>;
  static void Describe(engine::Fields<UITouchDetector>& fields) {}

  PointerEvent eventPointerClick;
  PointerEvent eventPointerDown;
  PointerEvent eventPointerUp;
  PointerEvent eventPointerEnter;
  PointerEvent eventPointerExit;
  PointerEvent eventBeginDrag;
  PointerEvent eventDrag;
  PointerEvent eventEndDrag;

  bool IsDragging() const { return _isDragging; }

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override { eventPointerDown.Raise(data); }
  void OnPointerUp(engine::PointerEventData& data) override { eventPointerUp.Raise(data); }
  void OnPointerEnter(engine::PointerEventData& data) override { eventPointerEnter.Raise(data); }
  void OnPointerExit(engine::PointerEventData& data) override { eventPointerExit.Raise(data); }
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override { eventDrag.Raise(data); }
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  bool _isDragging = false;
};

}  // namespace ostrel
