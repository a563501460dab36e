#pragma once
// Pointer event data and the handler interfaces. A component implements the interfaces it wants; the interface
// delivers each event to every active, enabled handler on the nearest object, from the hit object upwards, that has
// one. The mouse is pointer 0, touches carry their own ids; positions are screen pixels from the bottom left.

#include <glm/glm.hpp>

#include "engine/object/object.h"

namespace engine {

class SceneObject;
class Graphic;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};
  glm::vec2 delta{0};  ///< Pixels moved since the last event of this pointer.
  glm::vec2 pressPosition{0};
  float scrollDelta = 0;          ///< Wheel notches, positive away from the user (scroll events only).
  Ref<SceneObject> hit;           ///< Object of the top-most graphic under the pointer now.
  Ref<SceneObject> pointerPress;  ///< Object that took the press (got pointer-down), if any.
  Ref<SceneObject> pointerDrag;   ///< Object that takes the drag.
  Ref<SceneObject> pointerEnter;  ///< Object the pointer is over (enter/exit).
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;  ///< Set by a handler to tell the ones after it that the event is taken.
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// Every move of a pressed pointer, from the first pixel (no drag threshold), to the object that took the press.
struct IPointerMoveHandler {
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
