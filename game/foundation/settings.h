#pragma once
// The player's settings (music, sound, vibration) in DataSettings, the buttons that switch them, the settings
// view that pauses the game while it is open, the haptics entry, and the background music that follows scenes.

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/presentation/button/ui_button_base.h"

namespace ostrel {
class AudioConfig;
class AudioScript;
}  // namespace ostrel

namespace game {

class DataSettings : public ostrel::CDataBlock<DataSettings> {
 public:
  static void Describe(engine::Fields<DataSettings>& fields);
  static ostrel::CValue<float>& soundVolume() { return instance()._soundVolume; }
  static ostrel::CValue<float>& musicVolume() { return instance()._musicVolume; }
  static ostrel::CValue<bool>& vibration() { return instance()._vibration; }

 private:
  ostrel::CValue<float> _soundVolume{1};
  ostrel::CValue<float> _musicVolume{1};
  ostrel::CValue<bool> _vibration{true};
};

/// An on/off button for one setting; volumes are stored as 1 or 0.
class SettingsToggle : public ostrel::UIButtonBase {
 public:
  enum class Type { Music = 0, Sound = 1, Vibration = 2 };
  static void Describe(engine::Fields<SettingsToggle>& fields);
  bool _isOn() const;
  void _isOn(bool value);
  void UpdateUI();

 protected:
  void OnCreated() override;
  void Button_OnClick() override;

 private:
  engine::Ref<engine::SceneObject> _objOn;
  engine::Ref<engine::SceneObject> _objOff;
  Type _type = Type::Music;
};

/// An on/off button with one object for each state; subclasses say which setting `isOn` stands for (the base
/// keeps a plain flag).
class SettingButton : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<SettingButton>& fields);
  virtual bool isOn() const { return _isOnStored; }
  virtual void isOn(bool value) { _isOnStored = value; }

 protected:
  void OnStart() override;
  void Button_OnClick() override;

 private:
  void Refresh();
  engine::Ref<engine::SceneObject> _goEnable;
  engine::Ref<engine::SceneObject> _goDisable;
  bool _isOnStored = false;
};

/// Music on (volume 1) or off (0); any saved volume above 0 reads as on.
class SettingMusicButton : public SettingButton {
 public:
  static void Describe(engine::Fields<SettingMusicButton>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

/// Sound effects on (volume 1) or off (0).
class SettingSoundButton : public SettingButton {
 public:
  static void Describe(engine::Fields<SettingSoundButton>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

class SettingVibrationButton : public SettingButton {
 public:
  static void Describe(engine::Fields<SettingVibrationButton>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

/// On the settings view: the game stands still from the view's creation until its close starts, and also
/// when the view dies without closing (its scene went away during a world switch).
class Settings : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<Settings>& fields) {}

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void Resume();
  bool _resumed = false;
};

/// Haptic feedback through the framework's haptics; plays nothing while the saved vibration switch is off.
class VibrationManager {
 public:
  static void Selection() { Vibrate(0); }
  static void Success() { Vibrate(1); }
  static void Warning() { Vibrate(2); }
  static void Failure() { Vibrate(3); }
  static void LightImpact() { Vibrate(4); }
  static void MediumImpact() { Vibrate(5); }
  static void HeavyImpact() { Vibrate(6); }
  /// Kinds 0 to 6 as above; any other does nothing.
  static void Vibrate(int kind);
  static void SetHapticsEnabled(bool enabled);
  static bool HapticsEnabled();
};

/// One looping music track through the sound player.
class BGMHelper {
 public:
  /// Keeps the track running when it already plays; a starter with no track stops the music.
  static void Play(ostrel::AudioConfig* config);
  /// The same track test; then plays at a world position, stopping the current player only when it plays a
  /// track of the same clip name.
  static void Play(ostrel::AudioConfig* config, const glm::vec3& position);
  static void Stop();
  static void BackToDefaultBGM() { Stop(); }
  static void StopIf(ostrel::AudioConfig* config);
  static void StopTemporarily();
  /// Restarts the remembered track.
  static void Continue();
  static ostrel::AudioScript* Current();

 private:
  /// Whether the current player holds this description's clip (the same clip object).
  static bool HoldsClip(const ostrel::AudioConfig* config);
};

/// Starts its scene's track on every scene change but into the splash.
class BGMStarter : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<BGMStarter>& fields);

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SceneChanged(engine::SceneHandle, engine::SceneHandle);
  engine::Ref<ostrel::AudioConfig> _bgm;
  bool _subscribed = false;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::SettingsToggle::Type> {
  static constexpr std::pair<game::SettingsToggle::Type, const char*> values[] = {
      {game::SettingsToggle::Type::Music, "Music"},
      {game::SettingsToggle::Type::Sound, "Sound"},
      {game::SettingsToggle::Type::Vibration, "Vibration"}};
};
}  // namespace engine
