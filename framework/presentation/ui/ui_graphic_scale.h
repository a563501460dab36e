#pragma once
// Press feedback for a button: as UIGraphicPressable, but a press counts only while the button on the same
// object is interactable, so a greyed-out button does not give way under the finger.

#include "framework/presentation/ui/ui_graphic_pressable.h"

namespace engine {
class Button;
}

namespace ostrel {

class UIGraphicScale : public UIGraphicPressable {
 public:
  static void Describe(engine::Fields<UIGraphicScale>& fields) {}

 protected:
  bool CanPress() override;

 private:
  engine::Ref<engine::Button> _button;  ///< Found on the same object on first use.
};

}  // namespace ostrel
