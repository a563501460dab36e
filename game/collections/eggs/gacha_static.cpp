/*
 * Holds the shared hatch state in one resettable object and reaches the hatch controller by
 * posting an event. Hatch changes no state and does not call CanHatch, so the slot and coin checks
 * are the caller's to make first. The fast-mode switch lives outside that state: it is read from
 * and written to DataGacha.
 */
#include "game/collections/eggs/gacha_static.h"

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "game/collections/eggs/egg.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"
#include "game/foundation/gacha_records.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"

namespace game {

Gacha_Static::State& Gacha_Static::Get() {
  return engine::ResettableState<State>();
}

void Gacha_Static::MachineConfig(Egg_Gacha_Machine_Config* config) {
  Get().MachineConfig = engine::Ref<Egg_Gacha_Machine_Config>(config);
}

void Gacha_Static::Summoned(Pet_Config* config) {
  Get().Summoned = engine::Ref<Pet_Config>(config);
}

bool Gacha_Static::IsFastMode() {
  return DataGacha::IsFastMode().value();
}

void Gacha_Static::IsFastMode(bool value) {
  DataGacha::IsFastMode().value(value);
}

// Slots are tested before coins, so a player short of both reads the slot message. A balance equal
// to the cost passes: 100 coins hatch an egg that costs 100.
bool Gacha_Static::CanHatch(std::string& msg) {
  Egg_Gacha_Machine_Config* machine = MachineConfig();
  if (!machine || !DataInventory::IsPetSlotAvailable()) {
    msg = GameConstants::MsgNoSlotToHatchPet;
    return false;
  }
  if (DataCurrency::Get(CurrencyType::Coin).value() < machine->Cost()) {
    msg = GameConstants::MsgNotEnoughMoney;
    return false;
  }
  msg.clear();
  return true;
}

void Gacha_Static::Hatch() {
  if (Egg_Gacha_Machine_Config* machine = MachineConfig()) {
    Event_Gacha_Start e(machine);
    ostrel::StaticBus<Event_Gacha_Start>::Post(e);
  }
}

bool Gacha_Static::IsNeedGUI() {
  Gacha_Mode mode = Mode().value();
  return mode == Gacha_Mode::Stop || mode == Gacha_Mode::Hatch;
}

void Gacha_Static::Clean() {
  // The egg's whole owner object is destroyed, and the reference is dropped right after so that
  // later readers find no egg.
  if (game::Egg* egg = Get().Egg.Get()) engine::Engine().Destroy(egg->Owner());
  Get().Egg = nullptr;
  IsInProgress().value(false);
}

}  // namespace game
