/*
 * Switches groups of interface objects on and off in answer to bus events. UI_Overlay and
 * UI_View_Gameplay hear the same spread events, each with its own count of running overlay
 * spreads, and act in opposite ways: a first spread shows the overlay's counters and hides the
 * gameplay ones, and the last end reverses both. The gacha events move only the overlay's
 * counters. Each subscription has a matching removal: OnAwake with OnDestroy, or OnEnable with
 * OnDisable for GameplayUI.
 */
#include "game/foundation/gameplay_toggles.h"

#include "engine/scene/runtime.h"
#include "engine/ui/joystick.h"

namespace game {

VANTER_TYPE(game::GameplayUI, "Game.GameplayUI", engine::Behaviour);
VANTER_TYPE(game::UI_Overlay, "Game.UI_Overlay", engine::Behaviour);
VANTER_TYPE(game::UI_View_Gameplay, "Game.UI_View_Gameplay", engine::Behaviour);
VANTER_TYPE(game::UIHidden, "Game.UIHidden", ostrel::MonoCached);
VANTER_TYPE(game::TimeScaleUtils, "Game.TimeScaleUtils", engine::Behaviour);

void GameplayUI::Describe(engine::Fields<GameplayUI>& fields) {
  fields.Add("listToggleObjects", &GameplayUI::listToggleObjects).Add("joystick", &GameplayUI::joystick);
}

// Subscribed only while enabled, unlike the two counter classes below, which keep counting from
// OnAwake until OnDestroy.
void GameplayUI::OnEnable() {
  ostrel::StaticBus<Event_GUI_SetActive>::Subscribe(this, &GameplayUI::StaticBus_GUI_SetActive);
}

void GameplayUI::OnDisable() {
  ostrel::StaticBus<Event_GUI_SetActive>::Unsubscribe(this, &GameplayUI::StaticBus_GUI_SetActive);
}

void GameplayUI::StaticBus_GUI_SetActive(const Event_GUI_SetActive* e) {
  if (e) ToggleGameplayUI(e->IsActived);
}

void GameplayUI::ToggleGameplayUI(bool isActivated) {
  if (!isActivated) {
    if (engine::Joystick* stick = joystick.Get()) stick->Reset();  // a held stick lets go first
  }
  // Empty references are skipped, so one missing object does not keep the rest from switching.
  for (const auto& object : listToggleObjects)
    if (object) object->SetActive(isActivated);
}

void UI_Overlay::Describe(engine::Fields<UI_Overlay>& fields) {
  fields.Add("_goCurrency", &UI_Overlay::_goCurrency);
}

void UI_Overlay::OnAwake() {
  ostrel::StaticBus<Event_Currency_SpreadStart>::Subscribe(this, &UI_Overlay::OnSpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Subscribe(this, &UI_Overlay::OnSpreadEnd);
  ostrel::StaticBus<Event_Gacha_Start>::Subscribe(this, &UI_Overlay::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Exit>::Subscribe(this, &UI_Overlay::StaticBus_Gacha_Exit);
}

void UI_Overlay::OnStart() {
  Show(false);
}

void UI_Overlay::OnDestroy() {
  ostrel::StaticBus<Event_Currency_SpreadStart>::Unsubscribe(this, &UI_Overlay::OnSpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Unsubscribe(this, &UI_Overlay::OnSpreadEnd);
  ostrel::StaticBus<Event_Gacha_Start>::Unsubscribe(this, &UI_Overlay::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Exit>::Unsubscribe(this, &UI_Overlay::StaticBus_Gacha_Exit);
}

void UI_Overlay::Show(bool shown) {
  if (engine::SceneObject* currency = _goCurrency.Get()) currency->SetActive(shown);
}

void UI_Overlay::OnSpreadStart(const Event_Currency_SpreadStart* e) {
  // Spreads that do not fly to the overlay neither count nor show anything.
  if (!e || !e->Info.IsOverlay) return;
  ++_overlaySpreadCount;
  Show(true);
}

void UI_Overlay::OnSpreadEnd(const Event_Currency_SpreadEnd*) {
  int before = _overlaySpreadCount;
  _overlaySpreadCount = std::max(0, _overlaySpreadCount - 1);
  // Tests the count before the decrement. With two spreads running, the first end sees 2 and keeps
  // the counters up; the second sees 1 and hides them. An end at 0 leaves the count at 0 and hides
  // again.
  if (before <= 1) Show(false);
}

void UI_Overlay::StaticBus_Gacha_Start(const Event_Gacha_Start*) {
  Show(true);
}

void UI_Overlay::StaticBus_Gacha_Exit(const Event_Gacha_Exit*) {
  // Icons may still be flying when the gacha closes; the counters then stay until the last
  // OnSpreadEnd hides them.
  if (_overlaySpreadCount == 0) Show(false);
}

void UI_View_Gameplay::Describe(engine::Fields<UI_View_Gameplay>& fields) {
  fields.Add("_currency", &UI_View_Gameplay::_currency);
}

void UI_View_Gameplay::OnAwake() {
  ostrel::StaticBus<Event_Currency_SpreadStart>::Subscribe(this, &UI_View_Gameplay::StaticBus_Currency_SpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Subscribe(this, &UI_View_Gameplay::StaticBus_Currency_SpreadEnd);
}

void UI_View_Gameplay::OnDestroy() {
  ostrel::StaticBus<Event_Currency_SpreadStart>::Unsubscribe(this, &UI_View_Gameplay::StaticBus_Currency_SpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadEnd>::Unsubscribe(this, &UI_View_Gameplay::StaticBus_Currency_SpreadEnd);
}

void UI_View_Gameplay::StaticBus_Currency_SpreadStart(const Event_Currency_SpreadStart* e) {
  if (!e || !e->Info.IsOverlay) return;
  // The old value is tested, so only the step from 0 to 1 hides the counters; later overlapping
  // spreads just add to the count.
  if (_activeSpreadCount++ == 0)
    if (engine::SceneObject* currency = _currency.Get()) currency->SetActive(false);
}

void UI_View_Gameplay::StaticBus_Currency_SpreadEnd(const Event_Currency_SpreadEnd*) {
  int before = _activeSpreadCount;
  _activeSpreadCount = std::max(0, _activeSpreadCount - 1);
  // Mirrors UI_Overlay::OnSpreadEnd: going from 2 to 1 changes nothing, going from 1 to 0 brings
  // the gameplay counters back.
  if (before <= 1)
    if (engine::SceneObject* currency = _currency.Get()) currency->SetActive(true);
}

void TimeScaleUtils::Describe(engine::Fields<TimeScaleUtils>& fields) {
  fields.Method("SetOriginTimaScale", &TimeScaleUtils::SetOriginTimaScale);
}

// Touches the time scale alone: audio paused by GameStatic::Pause stays paused until
// GameStatic::Unpause.
void TimeScaleUtils::SetOriginTimaScale() {
  engine::Engine().GetTime().timeScale = 1;
}

void TimeScaleUtils::SetTimeScale(float timeScale) {
  engine::Engine().GetTime().timeScale = timeScale;
}

}  // namespace game
