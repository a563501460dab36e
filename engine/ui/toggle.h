#pragma once
// An on/off switch: a click flips isOn; the checkmark graphic is shown while on. onValueChanged fires on every
// change, also from SetIsOn unless told not to.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Fields<Toggle>& fields);

  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value, bool notify = true);
  void SetGraphic(Graphic* value);
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void UpdateGraphic();
  bool isOn = false;
  Ref<Graphic> graphic;
};

}  // namespace engine
