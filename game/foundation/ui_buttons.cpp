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
  fields.Add("_uiButtonClick", &FactoryAudio::_uiButtonClick);
}

ostrel::AudioConfig* FactoryAudio::uiButtonClick() {
  FactoryAudio* factory = Instance();
  return factory ? factory->_uiButtonClick.Get() : nullptr;
}

void UIButtonSfx::Describe(engine::Fields<UIButtonSfx>& fields) {
  fields.Add("_sfxOnClick", &UIButtonSfx::_sfxOnClick);
}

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
}

void UIButtonSfx::Pressed() {
  ostrel::AudioConfig* sound = _sfxOnClick ? _sfxOnClick.Get() : FactoryAudio::uiButtonClick();
  if (sound) ostrel::AudioManager::Play(sound);
}

void UIButtonOpenGetMore::Describe(engine::Fields<UIButtonOpenGetMore>& fields) {
  fields.Add("_type", &UIButtonOpenGetMore::_type);
}

void UIButtonOpenGetMore::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  if (_type == CurrencyType::Coin) {
    FactoryPrefab::CreateMoreCoin();
  } else {
    FactoryPrefab::CreateMoreGem();
  }
}

}  // namespace game
