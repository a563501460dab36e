/*
 * Gives interface buttons their press sound and their route to the get-more popups. The sounds
 * live in one shared asset, FactoryAudio, whose static getters go through a single member-pointer
 * lookup. UIButtonSfx has two entry points for a press, the button's own event and the raw pointer
 * event, and button() decides which one leads to Pressed, so one press gives one sound.
 * UIButtonOpenGetMore runs the base click handling, then picks a popup by currency.
 */
#include "game/foundation/ui_buttons.h"

#include "engine/ui/button.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/foundation/factory_prefab.h"

namespace game {

VANTER_TYPE(game::FactoryAudio, "Game.FactoryAudio", engine::Asset);
VANTER_TYPE(game::UIButtonSfx, "Game.UIButtonSfx", engine::Behaviour);
VANTER_TYPE(game::UIButtonOpenGetMore, "Game.UIButtonOpenGetMore", engine::Behaviour);

void FactoryAudio::Describe(engine::Fields<FactoryAudio>& fields) {
  fields.Add("_sfxEggShake", &FactoryAudio::_sfxEggShake)
      .Add("_sfxPetWhoosh", &FactoryAudio::_sfxPetWhoosh)
      .Add("_sfxPetRarityAppear", &FactoryAudio::_sfxPetRarityAppear)
      .Add("_sfxPetDivineAppear", &FactoryAudio::_sfxPetDivineAppear)
      .Add("_sfxCoinClaim", &FactoryAudio::_sfxCoinClaim)
      .Add("_sfxGemClaim", &FactoryAudio::_sfxGemClaim)
      .Add("_sfxCupClaim", &FactoryAudio::_sfxCupClaim)
      .Add("_uiButtonClick", &FactoryAudio::_uiButtonClick);
}

// Takes a pointer to the member, not its value, so the getters need no instance of their own:
// Instance() is resolved here and the reference is then read from it.
ostrel::AudioConfig* FactoryAudio::Sound(engine::Ref<ostrel::AudioConfig> FactoryAudio::* member) {
  return (Instance()->*member).Get();
}

ostrel::AudioConfig* FactoryAudio::uiButtonClick() {
  return Sound(&FactoryAudio::_uiButtonClick);
}
ostrel::AudioConfig* FactoryAudio::SfxEggShak() {
  return Sound(&FactoryAudio::_sfxEggShake);
}
ostrel::AudioConfig* FactoryAudio::SfxPetWhoosh() {
  return Sound(&FactoryAudio::_sfxPetWhoosh);
}
ostrel::AudioConfig* FactoryAudio::SfxPetRarityAppear() {
  return Sound(&FactoryAudio::_sfxPetRarityAppear);
}
ostrel::AudioConfig* FactoryAudio::SfxPetDivineAppear() {
  return Sound(&FactoryAudio::_sfxPetDivineAppear);
}
ostrel::AudioConfig* FactoryAudio::SfxCoinClaim() {
  return Sound(&FactoryAudio::_sfxCoinClaim);
}
ostrel::AudioConfig* FactoryAudio::SfxGemClaim() {
  return Sound(&FactoryAudio::_sfxGemClaim);
}
ostrel::AudioConfig* FactoryAudio::SfxCupClaim() {
  return Sound(&FactoryAudio::_sfxCupClaim);
}

void UIButtonSfx::Describe(engine::Fields<UIButtonSfx>& fields) {
  fields.Add("_sfxOnClick", &UIButtonSfx::_sfxOnClick)
      .Add("_tryCount", &UIButtonSfx::_tryCount)
      .Add("_button", &UIButtonSfx::_button);
}

// Looks for the Button on the first call and remembers the outcome, even when there is none:
// _tryCount goes from 0 to 1 and later calls return the stored reference without another search.
// Both fields are also described to content, so a _tryCount other than 0 set there skips the
// search and keeps the _button set there.
engine::Button* UIButtonSfx::button() {
  if (_tryCount == 0) {
    ++_tryCount;
    _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  }
  return _button.Get();
}

void UIButtonSfx::OnAwake() {
  // Only presses of an interactable button reach the button's press event.
  if (engine::Button* b = button()) b->onPointerDown.AddListener(this, &UIButtonSfx::Pressed);
  // The shared click loads with the first button, with its scene, rather than in the frame of the first press.
  if (!_sfxOnClick) FactoryAudio::uiButtonClick();
}

void UIButtonSfx::OnPointerDown(engine::PointerEventData&) {
  // A button plays through its own press event, which only an interactable one raises.
  if (!button()) Pressed();
}

// The button's own sound wins over the shared click; with neither set, the press is silent.
void UIButtonSfx::Pressed() {
  ostrel::AudioConfig* sound = _sfxOnClick ? _sfxOnClick.Get() : FactoryAudio::uiButtonClick();
  if (sound) ostrel::AudioManager::Play(sound);
}

void UIButtonOpenGetMore::Describe(engine::Fields<UIButtonOpenGetMore>& fields) {
  fields.Add("_type", &UIButtonOpenGetMore::_type);
}

void UIButtonOpenGetMore::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  // Coin is the one currency tested, so every other value of _type opens the gem popup.
  if (_type == CurrencyType::Coin) {
    FactoryPrefab::CreateMoreCoin();
  } else {
    FactoryPrefab::CreateMoreGem();
  }
}

}  // namespace game
