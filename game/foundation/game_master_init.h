#pragma once
// The game's start-up hook, run once after the first scene has loaded: the frame rate on phones, and the saved
// settings bound one way to the sound player's volumes and the haptics switch, and the debug console's panel
// bound to the debug popup (hiding the panel opens the popup).

namespace game {

class GameMasterInit {
 public:
  static void RuntimeInit();
  static void InitSettings();
  static void InitDebugConsole();
  static void SettingsVibrationValue_EventValueChanged(bool isOn);
};

}  // namespace game
