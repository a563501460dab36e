#pragma once
// The buttons and toggles of the debug popup: the advertisement skip switches and the interface-hidden switch
// of DataMaster (green when on, red when off), currency for testing that flies into the overlay bar, and the
// wipe of every saved record, after which the application quits so the next start begins fresh.

#include <string>

#include "framework/presentation/button/ui_button_base.h"
#include "game/foundation/currency.h"

namespace engine {
class InputField;
}

namespace game {

class DebugButton : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<DebugButton>& fields) {}
};

/// Forgets every loaded record, deletes every data file and preference, then quits.
class DebugButtonClearData : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugButtonClearData>& fields) {}

 protected:
  void Button_OnClick() override;
};

class DebugButtonCurrency : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugButtonCurrency>& fields) {}
};

/// The level typed into its field is not acted on.
class DebugButtonGoToLevel : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugButtonGoToLevel>& fields);

 private:
  engine::Ref<engine::InputField> _ipfLevel;
};

/// A switch on the button's image: pure green when on, pure red when off. The base keeps a plain flag.
class DebugToggle : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugToggle>& fields) {}
  virtual bool isOn() const { return _isOnStored; }
  virtual void isOn(bool value) { _isOnStored = value; }

 protected:
  void OnCreated() override;
  void Button_OnClick() override;

 private:
  void Recolour();
  bool _isOnStored = false;
};

class DebugToggleAdRewardSkip : public DebugToggle {
 public:
  static void Describe(engine::Fields<DebugToggleAdRewardSkip>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

class DebugToggleAdInterSkip : public DebugToggle {
 public:
  static void Describe(engine::Fields<DebugToggleAdInterSkip>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

class DebugToggleAdBannerSkip : public DebugToggle {
 public:
  static void Describe(engine::Fields<DebugToggleAdBannerSkip>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

class DebugToggleUIHidden : public DebugToggle {
 public:
  static void Describe(engine::Fields<DebugToggleUIHidden>& fields) {}
  bool isOn() const override;
  void isOn(bool value) override;
};

/// Adds "1aa" coins, flying from the button into the overlay bar.
class DebugCurrencyCoin : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugCurrencyCoin>& fields) {}

 protected:
  void Button_OnClick() override;
};

/// Adds "999" gems.
class DebugCurrencyGem : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugCurrencyGem>& fields) {}

 protected:
  void Button_OnClick() override;
};

/// Adds "999" cups.
class DebugCurrencyCup : public DebugButton {
 public:
  static void Describe(engine::Fields<DebugCurrencyCup>& fields) {}

 protected:
  void Button_OnClick() override;
};

}  // namespace game
