/*
 * Debug buttons that change saved state or hand out currency at a press. The toggles share one
 * path: DebugToggle flips the value through the isOn pair that its subclasses supply, then
 * repaints itself, and each subclass maps that pair to one switch in DataMaster. The currency
 * buttons send a fixed amount through the same wallet and burst route as other rewards. Each click
 * handler runs the base class's handler before its own work.
 */
#include "game/foundation/debug_buttons.h"

#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "framework/core/data_block.h"
#include "framework/core/utils_number.h"
#include "game/foundation/currency_spread.h"
#include "game/foundation/data_records.h"

namespace game {

VANTER_TYPE(game::DebugButton, "Game.DebugButton", ostrel::UIButtonBase);
VANTER_TYPE(game::DebugButtonClearData, "Game.DebugButtonClearData", game::DebugButton);
VANTER_TYPE(game::DebugButtonCurrency, "Game.DebugButtonCurrency", game::DebugButton);
VANTER_TYPE(game::DebugButtonGoToLevel, "Game.DebugButtonGoToLevel", game::DebugButton);
VANTER_TYPE(game::DebugToggle, "Game.DebugToggle", game::DebugButton);
VANTER_TYPE(game::DebugToggleAdRewardSkip, "Game.DebugToggleAdRewardSkip", game::DebugToggle);
VANTER_TYPE(game::DebugToggleAdInterSkip, "Game.DebugToggleAdInterSkip", game::DebugToggle);
VANTER_TYPE(game::DebugToggleAdBannerSkip, "Game.DebugToggleAdBannerSkip", game::DebugToggle);
VANTER_TYPE(game::DebugToggleUIHidden, "Game.DebugToggleUIHidden", game::DebugToggle);
VANTER_TYPE(game::DebugCurrencyCoin, "Game.DebugCurrencyCoin", game::DebugButton);
VANTER_TYPE(game::DebugCurrencyGem, "Game.DebugCurrencyGem", game::DebugButton);
VANTER_TYPE(game::DebugCurrencyCup, "Game.DebugCurrencyCup", game::DebugButton);

namespace {
constexpr engine::Color kOn{0, 1, 0, 1};
constexpr engine::Color kOff{1, 0, 0, 1};
// Amounts are kept as compact text because AddFromButton passes them through ParseCompactNumber.
constexpr const char* kCoinAmount = "1aa";
constexpr const char* kGemAmount = "999";
constexpr const char* kCupAmount = "999";

/// The amount flies from the button, which sits on an overlay canvas (world space in screen pixels).
void AddFromButton(const ostrel::UIButtonBase& button, CurrencyType type, const char* amount) {
  AddCurrencyWithSpread(type, ostrel::UtilsNumber::ParseCompactNumber(amount), CurrencySpreadMode::FixedPoints,
                        button.Owner().GetTransform().Position());
}
}  // namespace

void DebugButtonClearData::Button_OnClick() {
  DebugButton::Button_OnClick();
  // The wipe comes before the quit request, since that request is meant to end the session.
  ostrel::CDataBlockHelper::ClearDeviceData();
  engine::Engine().RequestQuit();
}

void DebugButtonGoToLevel::Describe(engine::Fields<DebugButtonGoToLevel>& fields) {
  fields.Add("_ipfLevel", &DebugButtonGoToLevel::_ipfLevel);
}

void DebugToggle::OnCreated() {
  DebugButton::OnCreated();
  // Painted at creation too, so the colour shows the saved state before the first click.
  Recolour();
}

void DebugToggle::Button_OnClick() {
  DebugButton::Button_OnClick();
  // The call without an argument reads and the one with an argument writes: a switch that is off
  // is stored as true, and the repaint then turns it green.
  isOn(!isOn());
  Recolour();
}

void DebugToggle::Recolour() {
  // Reads the state back through isOn() instead of taking it as a parameter, so the colour follows
  // what was stored. A button without an image is left alone.
  if (auto* image = GetComponent<engine::Image>()) image->SetColor(isOn() ? kOn : kOff);
}

bool DebugToggleAdRewardSkip::isOn() const {
  // Nothing is cached in the button, so a change made elsewhere is seen at the next read; the
  // other toggles work the same way.
  return DataMaster::adsRewardSkip().value();
}
void DebugToggleAdRewardSkip::isOn(bool value) {
  DataMaster::adsRewardSkip().value(value);
}

bool DebugToggleAdInterSkip::isOn() const {
  return DataMaster::adsInterSkip().value();
}
void DebugToggleAdInterSkip::isOn(bool value) {
  DataMaster::adsInterSkip().value(value);
}

bool DebugToggleAdBannerSkip::isOn() const {
  return DataMaster::adsBannerSkip().value();
}
void DebugToggleAdBannerSkip::isOn(bool value) {
  DataMaster::adsBannerSkip().value(value);
}

bool DebugToggleUIHidden::isOn() const {
  // Green here means that the interface is hidden, not that it is shown.
  return DataMaster::uiHidden().value();
}
void DebugToggleUIHidden::isOn(bool value) {
  DataMaster::uiHidden().value(value);
}

void DebugCurrencyCoin::Button_OnClick() {
  DebugButton::Button_OnClick();
  AddFromButton(*this, CurrencyType::Coin, kCoinAmount);
}

void DebugCurrencyGem::Button_OnClick() {
  DebugButton::Button_OnClick();
  AddFromButton(*this, CurrencyType::Gem, kGemAmount);
}

void DebugCurrencyCup::Button_OnClick() {
  DebugButton::Button_OnClick();
  // The wallet is credited within this call, and the button's own position serves as the origin of
  // the burst.
  AddFromButton(*this, CurrencyType::Cup, kCupAmount);
}

}  // namespace game
