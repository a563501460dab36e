/*
 * Holds the state that pointer events and the per-frame update share, and publishes the drag and
 * pinch for a reader later in the same frame.
 */
#pragma once
// An on-screen touch panel that measures one finger's drag and a two-finger pinch for the camera.

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class RectTransform;
}

namespace game {

class FixedTouchField : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static void Describe(engine::Fields<FixedTouchField>& fields);

  // Movement since the previous update, in screen units; zero while nothing is pressed.
  glm::vec2 TouchDist{0};
  glm::vec2 PointerOld{0};
  int PointerId = 0;
  // How much the gap between two fingers shrank this frame; negative when they spread.
  float DeltaMagnitudeDiff = 0;
  int NumPressed = 0;
  bool Pressed = false;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  void OnAwake() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Transform> panelRect;
  engine::Touch validTouches[2];
  glm::vec2 touchZeroPrevPos{0};
  glm::vec2 touchOnePrevPos{0};
  int validTouchCount = 0;
};

}  // namespace game
