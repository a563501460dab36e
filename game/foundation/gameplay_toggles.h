#pragma once
// Interface groups that follow the game's flow: GameplayUI (the climb controls the hatch reveal hides),
// UI_Overlay and UI_View_Gameplay, which keep exactly one set of currency counters visible while icons fly to
// the overlay's counters, the UIHidden marker, and TimeScaleUtils for buttons.

#include <vector>

#include "framework/core/mono_cached.h"
#include "game/foundation/events.h"

namespace engine {
class Joystick;
}

namespace game {

class GameplayUI : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<GameplayUI>& fields);
  void ToggleGameplayUI(bool isActivated);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StaticBus_GUI_SetActive(const Event_GUI_SetActive* e);
  std::vector<engine::Ref<engine::SceneObject>> listToggleObjects;
  engine::Ref<engine::Joystick> joystick;
};

class UI_Overlay : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<UI_Overlay>& fields);
  int OverlaySpreadCount() const { return _overlaySpreadCount; }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnSpreadStart(const Event_Currency_SpreadStart* e);
  void OnSpreadEnd(const Event_Currency_SpreadEnd* e);
  void StaticBus_Gacha_Start(const Event_Gacha_Start* e);
  void StaticBus_Gacha_Exit(const Event_Gacha_Exit* e);
  void Show(bool shown);
  engine::Ref<engine::SceneObject> _goCurrency;
  int _overlaySpreadCount = 0;
};

class UI_View_Gameplay : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<UI_View_Gameplay>& fields);

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void StaticBus_Currency_SpreadStart(const Event_Currency_SpreadStart* e);
  void StaticBus_Currency_SpreadEnd(const Event_Currency_SpreadEnd* e);
  engine::Ref<engine::SceneObject> _currency;
  int _activeSpreadCount = 0;
};

/// A marker designers put on interface objects; it does nothing by itself.
class UIHidden : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<UIHidden>& fields) {}
};

class TimeScaleUtils : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<TimeScaleUtils>& fields);
  void SetOriginTimaScale();
  void SetTimeScale(float timeScale);
};

}  // namespace game
