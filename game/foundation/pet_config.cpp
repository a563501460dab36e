/*
 * Names the saved and configured fields of pet kinds and pet records, and turns a kind's coin
 * factor text into a number or a label. A kind holds no save state of its own: its summoned flag
 * is read and written through DataPet, which keeps one Pet_Data per ID. Craft and SetLock change
 * an owned pet in place and set its dirty flag, but only Craft posts an event.
 */
#include "game/foundation/pet_config.h"

#include "framework/core/static_bus.h"
#include "framework/core/utils_number.h"
#include "game/foundation/events.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_RECORD(game::Pet_Craft_Info, "Game.Pet_Craft_Info");
VANTER_TYPE(game::Pet_Config, "Game.Pet_Config", engine::Asset);
VANTER_RECORD(game::Pet_Data, "Game.Pet_Data");
VANTER_RECORD(game::Pet_Data_Single, "Game.Pet_Data_Single");

void Pet_Craft_Info::Describe(engine::Fields<Pet_Craft_Info>& f) {
  f.Add("PetScale", &Pet_Craft_Info::PetScale)
      .Add("Icon", &Pet_Craft_Info::Icon)
      .Add("_extendPercent", &Pet_Craft_Info::_extendPercent);
}

void Pet_Config::Describe(engine::Fields<Pet_Config>& f) {
  f.Add("ID", &Pet_Config::ID)
      .Add("Map", &Pet_Config::Map)
      .Add("EggType", &Pet_Config::EggType)
      .Add("RarityType", &Pet_Config::RarityType)
      .Add("Name", &Pet_Config::Name)
      .Add("CoinFactor", &Pet_Config::CoinFactor)
      .Add("Thumbnail", &Pet_Config::Thumbnail)
      .Add("AssetReference", &Pet_Config::AssetReference);
}

void Pet_Data::Describe(engine::Fields<Pet_Data>& f) {
  f.Add("_isSummoned", &Pet_Data::_isSummoned);
}

void Pet_Data_Single::Describe(engine::Fields<Pet_Data_Single>& f) {
  // The dirty flag is for the running interface only and is not saved.
  f.Add("_UUID", &Pet_Data_Single::_UUID)
      .Add("_ID", &Pet_Data_Single::_ID)
      .Add("_isLocked", &Pet_Data_Single::_isLocked)
      .Add("_lvCraft", &Pet_Data_Single::_lvCraft);
}

double Pet_Config::CoinFactorConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(CoinFactor);
}

std::string Pet_Config::CoinFactorMsg() const {
  return "x" + CoinFactor;
}

std::string Pet_Config::CoinFactorWithCraft(int lvCraft) const {
  double value = CoinFactorConverted();
  const std::vector<Pet_Craft_Info>& crafts = FactoryPet::Crafts();
  // Level 1 uses the first entry: a factor of 4 with an _extendPercent of 50 gives 4 * 1.5 = 6.
  if (lvCraft >= 1 && lvCraft <= static_cast<int>(crafts.size()))
    value *= crafts[static_cast<size_t>(lvCraft - 1)].ExtendPercent();
  return "x" + ostrel::UtilsNumber::FormatVN(value, 2);
}

// The lookup creates a missing record, so merely asking about a kind adds an unsummoned entry to
// the saved map.
Pet_Data& Pet_Config::Data() const {
  return DataPet::Get(ID);
}

bool Pet_Config::IsSummoned() const {
  return Data().IsSummoned();
}

void Pet_Config::Summoned() const {
  Data().Summoned();
}

void Pet_Data_Single::Craft() {
  ++_lvCraft;
  _isDirty = true;
  // Posted last, so that listeners find the new level and the dirty flag already set.
  ostrel::StaticBus<Event_Pet_Crafted>::Post(Event_Pet_Crafted(_UUID));
}

void Pet_Data_Single::SetLock(bool isLock) {
  _isLocked = isLock;
  _isDirty = true;
}

}  // namespace game
