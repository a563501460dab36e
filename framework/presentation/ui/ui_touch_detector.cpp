/*
 * The begin and end handlers of a drag set and clear the flag that OnPointerClick reads.
 */
#include "framework/presentation/ui/ui_touch_detector.h"

namespace ostrel {

VANTER_TYPE(ostrel::UITouchDetector, "Ostrel.UITouchDetector", engine::Behaviour);

void UITouchDetector::OnPointerClick(engine::PointerEventData& data) {
  if (_isDragging) return;
  eventPointerClick.Raise(data);
}

void UITouchDetector::OnBeginDrag(engine::PointerEventData& data) {
  _isDragging = true;
  eventBeginDrag.Raise(data);
}

void UITouchDetector::OnEndDrag(engine::PointerEventData& data) {
  // Cleared before raising, so listeners of the end event already see IsDragging() as false.
  _isDragging = false;
  eventEndDrag.Raise(data);
}

}  // namespace ostrel
