#pragma once
// Buttons that content wires to the framework without code: close the popup or view they sit in, show a toast,
// play a sound or a haptic effect.

#include <string>

#include "framework/presentation/button/ui_button_base.h"
#include "framework/presentation/haptics/vibration.h"

namespace ostrel {

class AudioConfig;
class CCollectConfig;

/// Closes the nearest popup above it (respecting its lock).
class UIButtonClosePopup : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonClosePopup>& fields) {}

 protected:
  void Button_OnClick() override;
};

/// Closes the nearest view above it.
class UIButtonCloseView : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonCloseView>& fields) {}

 protected:
  void Button_OnClick() override;
};

class UIButtonPushToast : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonPushToast>& fields);

 protected:
  void Button_OnClick() override;

 private:
  std::string _message;
};

class UIButtonPlaySound : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonPlaySound>& fields);

 protected:
  void Button_OnClick() override;

 private:
  engine::Ref<AudioConfig> _config;
};

/// Plays one haptic effect through Vibration.
class UIButtonVibrate : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonVibrate>& fields);

 protected:
  void Button_OnClick() override;

 private:
  VibrationType _type = VibrationType::Default;
};

/// Shows a collect effect of `_amount` flying from the button to the configuration's receiver.
class UIButtonCollect : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonCollect>& fields);

 protected:
  void Button_OnClick() override;

 private:
  engine::Ref<CCollectConfig> _config;
  int _amount = 10;
};

}  // namespace ostrel
