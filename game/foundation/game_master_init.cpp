#include "game/foundation/game_master_init.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/debug_console.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/factory_prefab.h"
#include "game/foundation/quenlo_ads_mediation.h"
#include "game/foundation/settings.h"
#include "sdk/quenlo_sdk.h"

namespace game {

namespace {
void MusicChanged(float volume) {
  ostrel::AudioManager::volumeMusic().value(volume);
}
void SoundChanged(float volume) {
  ostrel::AudioManager::volumeSound().value(volume);
}
void DebugPanelVisibilityChanged(bool visible) {
  if (visible) return;
  std::string popup = FactoryPrefab::DebugPopup();
  if (!popup.empty()) ostrel::PopupManager::Create(popup);
}
}  // namespace

void GameMasterInit::RuntimeInit() {
  // Desktop builds keep the frame-rate settings they were started with; phones are not a target here.
  InitSettings();
  InitDebugConsole();
  AdsHelper::SetMediation(std::make_shared<QuenloAdsMediation>());
  // A run that starts straight in a world (a development launch) has no splash to start the SDK.
  if (engine::Engine().ActiveScene().BuildIndex() != 0) {
    try {
      quenlo::QuenloSdk::InitOnStartup();
    } catch (const std::exception& e) {
      engine::Log::Error("Quenlo SDK start-up stopped: {}", e.what());
    }
  }
}

void GameMasterInit::InitSettings() {
  ostrel::AudioManager::volumeMusic().value(DataSettings::musicVolume().value());
  ostrel::AudioManager::volumeSound().value(DataSettings::soundVolume().value());
  DataSettings::musicVolume().eventValueChanged.Add(&MusicChanged);
  DataSettings::soundVolume().eventValueChanged.Add(&SoundChanged);
  VibrationManager::SetHapticsEnabled(DataSettings::vibration().value());
  DataSettings::vibration().eventValueChanged.Add(&SettingsVibrationValue_EventValueChanged);
}

void GameMasterInit::InitDebugConsole() {
  // The console is there only when the game was started with --debug.
  if (engine::DebugConsole* console = engine::DebugConsole::Find())
    console->onPanelVisibilityChanged.Add(&DebugPanelVisibilityChanged);
}

void GameMasterInit::SettingsVibrationValue_EventValueChanged(bool isOn) {
  VibrationManager::SetHapticsEnabled(isOn);
}

}  // namespace game
