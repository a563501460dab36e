#pragma once
// Small buttons of the game's interface: UIButtonSfx plays the press sound (its own, or the shared click) on
// every press of an interactable button, before the click; UIButtonOpenGetMore opens the get-more popup of its
// currency.

#include "framework/presentation/button/ui_button_base.h"
#include "game/foundation/currency.h"

namespace ostrel {
class AudioConfig;
}

namespace game {

class FactoryAudio : public ostrel::ScriptableObjectSingleton<FactoryAudio> {
 public:
  static void Describe(engine::Fields<FactoryAudio>& fields);
  static ostrel::AudioConfig* uiButtonClick();

 private:
  engine::Ref<ostrel::AudioConfig> _uiButtonClick;
};

class UIButtonSfx : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<UIButtonSfx>& fields);
  engine::Button* button();

 protected:
  void OnAwake() override;

 private:
  void Pressed();
  engine::Ref<ostrel::AudioConfig> _sfxOnClick;
  int _tryCount = 0;
  engine::Ref<engine::Button> _button;
};

class UIButtonOpenGetMore : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonOpenGetMore>& fields);

 protected:
  void Button_OnClick() override;

 private:
  CurrencyType _type = CurrencyType::Coin;
};

}  // namespace game
