#pragma once
// Press feedback: the target shrinks to the pressed scale while a pointer holds the element and grows back
// when it is released or slides off. One tween, built at the first press, runs in real time (a paused game
// still answers taps); a press or release only turns its direction, so a quick tap reverses midway.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Transform;
}

namespace ostrel {

class UIGraphicPressable : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Fields<UIGraphicPressable>& fields);

  bool IsDown() const { return _isDown; }
  engine::Transform* Target() const { return _tfTarget.Get(); }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override {}

 protected:
  void OnAwake() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Whether a pointer down may press the element at all.
  virtual bool CanPress() { return true; }

  engine::Ref<engine::Transform> _tfTarget;  ///< Defaults to the own transform.
  glm::vec2 _scaleValue{1, 0.9f};            ///< x: released scale, y: pressed scale (uniform).
  float _scaleSpeed = 1;                     ///< Scale units per second.
  bool _isDown = false;

 private:
  engine::Tween& PressTween();
  engine::Tween _tween;
};

}  // namespace ostrel
