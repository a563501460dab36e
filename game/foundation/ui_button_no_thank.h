#pragma once
// The "no, thanks" button of an offer popup: it stays hidden (scale 0) until its popup has opened and a further
// `_delay` has passed, then grows in, so a player reaching for the offer does not decline it by accident. A click
// raises OnClick (bound in content), then ActionOnClick (code), and closes the popup. Outside a popup it shows at
// once and a click only raises the two events.

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"
#include "framework/presentation/button/ui_button_base.h"

namespace ostrel {
class Popup;
}

namespace game {

class UIButtonNoThank : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonNoThank>& fields);

  engine::UiEvent<> OnClick;      ///< Listeners bound in content.
  engine::Event<> ActionOnClick;  ///< Listeners added by code.

 protected:
  void OnCreated() override;
  void Button_OnClick() override;
  void OnDestroy() override;

 private:
  engine::Ref<ostrel::Popup> _popup;  ///< The popup it closes; found among its parents when not set.
  float _delay = 0.5f;                ///< Seconds (game time) after the popup's opening before it grows in.
  float _scaleDuration = 0.25f;       ///< Seconds of the growth.
  engine::Ease _ease = engine::Ease::Linear;
  engine::Tween _tween;  ///< The pending delayed call, then the growth.
};

}  // namespace game
