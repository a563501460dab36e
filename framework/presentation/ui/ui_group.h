#pragma once
// Shows and hides a set of interface objects with a fade of their canvas group, on game time. Showing a
// half-visible group takes half the fade-in; hiding stops rays and input at once and deactivates the object when
// the fade ends (or at once when asked).

#include "engine/object/event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
}

namespace ostrel {

class UIGroup : public MonoCached {
 public:
  static void Describe(engine::Fields<UIGroup>& fields);

  void Show();
  void Hide(bool immediately = false);
  engine::CanvasGroup* canvasGroup();

  engine::Event<> OnShow, OnShowComplete, OnHide, OnHideComplete;
  engine::Event<>& eventShow() { return _eventShow; }
  engine::Event<>& eventHide() { return _eventHide; }

 protected:
  void OnDestroy() override;

 private:
  float _fadeInDuration = 0.3f;  ///< Seconds from alpha 0.
  engine::Ease _fadeInEase = engine::Ease::OutSine;
  float _fadeOutDuration = 0.2f;
  engine::Ease _fadeOutEase = engine::Ease::Linear;
  engine::Event<> _eventShow, _eventHide;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Tween _tween;
};

}  // namespace ostrel
