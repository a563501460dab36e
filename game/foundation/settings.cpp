/*
 * Switches the saved music, sound and vibration values from buttons, holds the game paused for the
 * settings view, and plays haptics and the background track. Both kinds of button read the saved
 * value, store its opposite and redraw from what was stored, so the picture follows the data. The
 * music functions share one AudioState, which keeps the current player apart from the track asked
 * for last; that is how Continue can restart a track whose player was stopped. BGMStarter feeds
 * this state with its scene's track, at its start and on later scene changes.
 */
#include "game/foundation/settings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/core/mono_callback.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "framework/presentation/haptics/vibration.h"
#include "framework/presentation/view/view.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_RECORD(game::DataSettings, "Game.DataSettings");
VANTER_TYPE(game::SettingsToggle, "Game.SettingsToggle", engine::Behaviour);
VANTER_TYPE(game::SettingButton, "Game.SettingButton", ostrel::UIButtonBase);
VANTER_TYPE(game::SettingMusicButton, "Game.SettingMusicButton", game::SettingButton);
VANTER_TYPE(game::SettingSoundButton, "Game.SettingSoundButton", game::SettingButton);
VANTER_TYPE(game::SettingVibrationButton, "Game.SettingVibrationButton", game::SettingButton);
VANTER_TYPE(game::Settings, "Game.Settings", engine::Behaviour);
VANTER_TYPE(game::BGMStarter, "Game.BGMStarter", engine::Behaviour);

namespace {
// Sizes the effect table and bounds the check in Vibrate, so the two must change together: kinds 0
// to 6 pass, 7 is refused.
constexpr int kHapticKinds = 7;

struct AudioState {
  engine::Ref<ostrel::AudioScript> _asBGM;  // the player of the current track
  engine::Ref<ostrel::AudioConfig> _bgm;    // the track asked for last
  bool haptics = true;
};
AudioState& State() {
  return engine::ResettableState<AudioState>();
}

// Null when there is no player or the player has no description, so callers need not tell these
// cases apart.
const engine::AudioClip* ClipOf(const ostrel::AudioScript* player) {
  if (!player || !player->config()) return nullptr;
  return player->config()->clip();
}
}  // namespace

void DataSettings::Describe(engine::Fields<DataSettings>& fields) {
  fields.Add("_soundVolume", &DataSettings::_soundVolume)
      .Add("_musicVolume", &DataSettings::_musicVolume)
      .Add("_vibration", &DataSettings::_vibration);
}

void SettingsToggle::Describe(engine::Fields<SettingsToggle>& fields) {
  fields.Add("_objOn", &SettingsToggle::_objOn)
      .Add("_objOff", &SettingsToggle::_objOff)
      .Add("_type", &SettingsToggle::_type);
}

// A volume is on at any value above 0, so a saved 0.4 shows as on.
bool SettingsToggle::_isOn() const {
  switch (_type) {
    case Type::Music:
      return DataSettings::musicVolume().value() > 0;
    case Type::Sound:
      return DataSettings::soundVolume().value() > 0;
    case Type::Vibration:
      return DataSettings::vibration().value();
  }
  return false;
}

// Stores full volume or none. A saved 0.4 becomes 0 at the first tap and 1 at the second; the old
// level is not kept.
void SettingsToggle::_isOn(bool value) {
  switch (_type) {
    case Type::Music:
      DataSettings::musicVolume().value(value ? 1.0f : 0.0f);
      break;
    case Type::Sound:
      DataSettings::soundVolume().value(value ? 1.0f : 0.0f);
      break;
    case Type::Vibration:
      DataSettings::vibration().value(value);
      break;
  }
}

// Shows one of the two objects and hides the other; either reference may be left empty.
void SettingsToggle::UpdateUI() {
  bool on = _isOn();
  if (engine::SceneObject* object = _objOn.Get()) object->SetActive(on);
  if (engine::SceneObject* object = _objOff.Get()) object->SetActive(!on);
}

void SettingsToggle::OnCreated() {
  UIButtonBase::OnCreated();
  UpdateUI();
}

void SettingsToggle::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  _isOn(!_isOn());
  UpdateUI();
}

void SettingButton::Describe(engine::Fields<SettingButton>& fields) {
  fields.Add("_goEnable", &SettingButton::_goEnable).Add("_goDisable", &SettingButton::_goDisable);
}

void SettingButton::OnStart() {
  Refresh();
}

void SettingButton::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  // Both calls are virtual, so the subclass decides which saved value is flipped. Refresh must
  // come after the write, as it reads the value again.
  isOn(!isOn());
  Refresh();
}

void SettingButton::Refresh() {
  bool on = isOn();
  if (engine::SceneObject* object = _goEnable.Get()) object->SetActive(on);
  if (engine::SceneObject* object = _goDisable.Get()) object->SetActive(!on);
}

bool SettingMusicButton::isOn() const {
  return DataSettings::musicVolume().value() > 0;
}
void SettingMusicButton::isOn(bool value) {
  DataSettings::musicVolume().value(value ? 1.0f : 0.0f);
}

bool SettingSoundButton::isOn() const {
  return DataSettings::soundVolume().value() > 0;
}
void SettingSoundButton::isOn(bool value) {
  DataSettings::soundVolume().value(value ? 1.0f : 0.0f);
}

bool SettingVibrationButton::isOn() const {
  return DataSettings::vibration().value();
}
void SettingVibrationButton::isOn(bool value) {
  DataSettings::vibration().value(value);
}

// Takes the one pause that Resume later gives back. Without a View on the same object, only
// OnDestroy gives it back.
void Settings::OnAwake() {
  if (auto* view = GetComponent<ostrel::View>()) view->onCloseStart().Add(this, &Settings::Resume);
  GameStatic::Pause();
}

void Settings::OnDestroy() {
  Resume();
}

// Reached from the view's close and again from OnDestroy; the flag makes the second call do
// nothing, so one Pause is matched by one Unpause.
void Settings::Resume() {
  if (_resumed) return;
  _resumed = true;
  GameStatic::Unpause();
}

void VibrationManager::Vibrate(int kind) {
  // The range test has to come before the table lookup, since the kind is used directly as an
  // index.
  if (kind < 0 || kind >= kHapticKinds || !State().haptics) return;
  // The kinds in order: selection, success, warning, failure, light, medium and heavy impact. A selection is the
  // lightest tap there is.
  static constexpr ostrel::VibrationType kEffects[kHapticKinds] = {
      ostrel::VibrationType::ImpactLight, ostrel::VibrationType::Success,     ostrel::VibrationType::Warning,
      ostrel::VibrationType::Failure,     ostrel::VibrationType::ImpactLight, ostrel::VibrationType::ImpactMedium,
      ostrel::VibrationType::ImpactHeavy};
  try {
    ostrel::Vibration::Vibrate(kEffects[kind]);
  } catch (const std::exception& e) {
    // Feedback must never stop the landing or the hatch that asked for it.
    engine::Log::Warning("haptic feedback unavailable: {}", e.what());
  }
}

void VibrationManager::SetHapticsEnabled(bool enabled) {
  State().haptics = enabled;
}

bool VibrationManager::HapticsEnabled() {
  return State().haptics;
}

ostrel::AudioScript* BGMHelper::Current() {
  return State()._asBGM.Get();
}

// The config must not be null here; both Play overloads test that first. The test on the current
// clip keeps an absent player from matching a description that has no clip.
bool BGMHelper::HoldsClip(const ostrel::AudioConfig* config) {
  const engine::AudioClip* current = ClipOf(State()._asBGM.Get());
  return current && current == config->clip();
}

void BGMHelper::Play(ostrel::AudioConfig* config) {
  AudioState& s = State();
  if (!config || !config->clip()) {
    // A starter with no track: the old one must not play on into this scene.
    Stop();
    // Replaces the remembered track too, so a later Continue does not bring back the one just
    // stopped.
    s._bgm = engine::Ref<ostrel::AudioConfig>(config);
    return;
  }
  if (HoldsClip(config)) return;  // the same track, even from another scene's description, plays on
  // Remembered before the player starts, so Continue knows the track even if no player comes back.
  s._bgm = engine::Ref<ostrel::AudioConfig>(config);
  if (ostrel::AudioScript* current = s._asBGM.Get()) current->Stop();
  s._asBGM = engine::Ref<ostrel::AudioScript>(ostrel::AudioManager::Play(config, true));
}

// Unlike the overload without a position, a missing track changes nothing here: the current music
// plays on.
void BGMHelper::Play(ostrel::AudioConfig* config, const glm::vec3& position) {
  AudioState& s = State();
  if (!config || !config->clip() || HoldsClip(config)) return;
  s._bgm = engine::Ref<ostrel::AudioConfig>(config);
  // Only a player of a track by the same name stops; another track keeps playing beside the new one.
  ostrel::AudioScriptExtensions::StopIfClip(s._asBGM.Get(), config);
  s._asBGM = engine::Ref<ostrel::AudioScript>(ostrel::AudioManager::Play(config, position, true));
}

// Forgets the player but leaves the remembered track, so Continue still works after a Stop.
void BGMHelper::Stop() {
  AudioState& s = State();
  if (ostrel::AudioScript* current = s._asBGM.Get()) current->Stop();
  s._asBGM = nullptr;
}

void BGMHelper::StopIf(ostrel::AudioConfig* config) {
  AudioState& s = State();
  ostrel::AudioScriptExtensions::StopIfClip(s._asBGM.Get(), config);
  s._asBGM = nullptr;
}

// Keeps the player reference as well as the remembered track; Continue clears the first and starts
// the second afresh.
void BGMHelper::StopTemporarily() {
  if (ostrel::AudioScript* current = State()._asBGM.Get()) current->Stop();
}

void BGMHelper::Continue() {
  AudioState& s = State();
  ostrel::AudioConfig* config = s._bgm.Get();
  if (!config) return;
  Stop();  // the kept player holds the stopped track: forget it, so the track starts again
  Play(config);
}

void BGMStarter::Describe(engine::Fields<BGMStarter>& fields) {
  fields.Add("_bgm", &BGMStarter::_bgm);
}

// The flag records whether the hub was there to subscribe to, and OnDestroy unsubscribes only in
// that case.
void BGMStarter::OnAwake() {
  if (ostrel::MonoCallback* hub = ostrel::MonoCallback::Instance()) {
    hub->EventActiveSceneChanged.Add(this, &BGMStarter::SceneChanged);
    _subscribed = true;
  }
}

void BGMStarter::OnStart() {
  // The scene this starter came with is already active when it starts: it changed before the hub heard of us.
  if (!GameStatic::IsSplash()) BGMHelper::Play(_bgm.Get());
}

void BGMStarter::OnDestroy() {
  if (_subscribed && ostrel::MonoCallback::hasInstance())
    if (ostrel::MonoCallback* hub = ostrel::MonoCallback::Instance())
      hub->EventActiveSceneChanged.Remove(this, &BGMStarter::SceneChanged);
}

// May ask for a track that OnStart has already started; Play then finds its clip held and returns,
// so the music does not restart.
void BGMStarter::SceneChanged(engine::SceneHandle, engine::SceneHandle) {
  if (!GameStatic::IsSplash()) BGMHelper::Play(_bgm.Get());
}

}  // namespace game
