#pragma once
// Small buttons of the game's interface: UIButtonSfx plays the press sound (its own, or the shared click) on
// every press of an interactable button, before the click; UIButtonOpenGetMore opens the get-more popup of its
// currency.

#include "engine/ui/pointer_events.h"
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
  static ostrel::AudioConfig* SfxEggShak();  ///< Each shake of a hatching egg.
  static ostrel::AudioConfig* SfxPetWhoosh();
  static ostrel::AudioConfig* SfxPetRarityAppear();  ///< A revealed pet below Divine.
  static ostrel::AudioConfig* SfxPetDivineAppear();  ///< A revealed Divine or Unique pet.
  static ostrel::AudioConfig* SfxCoinClaim();
  static ostrel::AudioConfig* SfxGemClaim();
  static ostrel::AudioConfig* SfxCupClaim();

 private:
  static ostrel::AudioConfig* Sound(engine::Ref<ostrel::AudioConfig> FactoryAudio::* member);
  engine::Ref<ostrel::AudioConfig> _sfxEggShake;
  engine::Ref<ostrel::AudioConfig> _sfxPetWhoosh;
  engine::Ref<ostrel::AudioConfig> _sfxPetRarityAppear;
  engine::Ref<ostrel::AudioConfig> _sfxPetDivineAppear;
  engine::Ref<ostrel::AudioConfig> _sfxCoinClaim;
  engine::Ref<ostrel::AudioConfig> _sfxGemClaim;
  engine::Ref<ostrel::AudioConfig> _sfxCupClaim;
  engine::Ref<ostrel::AudioConfig> _uiButtonClick;
};

class UIButtonSfx : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static void Describe(engine::Fields<UIButtonSfx>& fields);
  engine::Button* button();
  void OnPointerDown(engine::PointerEventData& data) override;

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
