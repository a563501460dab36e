#include "game/foundation/game_master_init.h"

#include "framework/presentation/audio/audio_manager.h"
#include "game/foundation/settings.h"

namespace game {

namespace {
void MusicChanged(float volume) {
  ostrel::AudioManager::volumeMusic().value(volume);
}
void SoundChanged(float volume) {
  ostrel::AudioManager::volumeSound().value(volume);
}
}  // namespace

void GameMasterInit::RuntimeInit() {
  // Desktop builds keep the frame-rate settings they were started with; phones are not a target here.
  InitSettings();
}

void GameMasterInit::InitSettings() {
  ostrel::AudioManager::volumeMusic().value(DataSettings::musicVolume().value());
  ostrel::AudioManager::volumeSound().value(DataSettings::soundVolume().value());
  DataSettings::musicVolume().eventValueChanged.Add(&MusicChanged);
  DataSettings::soundVolume().eventValueChanged.Add(&SoundChanged);
  VibrationManager::SetHapticsEnabled(DataSettings::vibration().value());
  DataSettings::vibration().eventValueChanged.Add(&SettingsVibrationValue_EventValueChanged);
}

void GameMasterInit::SettingsVibrationValue_EventValueChanged(bool isOn) {
  VibrationManager::SetHapticsEnabled(isOn);
}

}  // namespace game
