/*
 * Holds the saved currency amounts and looks up each currency's icons and spread tuning.
 * DataCurrency hands out shared observable amounts, creating them on demand, while FactoryCurrency
 * turns its configured lists into maps once, at initialisation, and answers lookups from those.
 */
#include "game/foundation/currency.h"

#include "game/foundation/currency_spread_config.h"

namespace game {

VANTER_RECORD(game::DataCurrency, "Game.DataCurrency");
VANTER_RECORD(game::Currency_Info, "Game.Currency_Info");
VANTER_TYPE(game::FactoryCurrency, "Game.FactoryCurrency", engine::Asset);

void DataCurrency::Describe(engine::Fields<DataCurrency>& fields) {
  fields.Add("_data", &DataCurrency::_data);
}

void DataCurrency::Init() {
  CDataBlock::Init();
  // A saved entry written as null reads back as no value at all.
  for (auto& [type, amount] : _data)
    if (!amount) amount = std::make_shared<ostrel::CValue<double>>(0.0);
}

SharedAmount DataCurrency::GetShared(CurrencyType type) {
  auto& data = instance()._data;
  // A reference into the map, so filling an empty slot below also stores the new amount, and later
  // calls return that same object with its listeners.
  SharedAmount& slot = data[type];
  if (!slot) slot = std::make_shared<ostrel::CValue<double>>(0.0);
  return slot;
}

void Currency_Info::Describe(engine::Fields<Currency_Info>& fields) {
  fields.Add("Type", &Currency_Info::Type)
      .Add("ThumbnailSmall", &Currency_Info::ThumbnailSmall)
      .Add("ThumbnailMedium", &Currency_Info::ThumbnailMedium)
      .Add("ThumbnailLarge", &Currency_Info::ThumbnailLarge);
}

const std::string& Currency_Info::Thumbnail(Thumbnail_Type type) const {
  switch (type) {
    case Thumbnail_Type::Large:
      return ThumbnailLarge;
    case Thumbnail_Type::Medium:
      return ThumbnailMedium;
    default:
      return ThumbnailSmall;
  }
}

void FactoryCurrency::Describe(engine::Fields<FactoryCurrency>& fields) {
  // Only the lists are described; OnInitialize builds _dict and _infoDict from them.
  fields.Add("_spreadConfigs", &FactoryCurrency::_spreadConfigs).Add("_info", &FactoryCurrency::_info);
}

void FactoryCurrency::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  for (const auto& config : _spreadConfigs)
    if (config) _dict.emplace(config->type(), config);  // emplace keeps the first listed
  // Entries are copied, so later edits to _info do not reach GetInfo. For a repeated type the
  // first entry stays.
  for (const Currency_Info& info : _info) _infoDict.emplace(info.Type, info);
}

CurrencySpreadConfig* FactoryCurrency::Get(CurrencyType type) {
  FactoryCurrency* factory = Instance();
  auto it = factory->_dict.find(type);
  return it == factory->_dict.end() ? nullptr : it->second.Get();
}

Currency_Info FactoryCurrency::GetInfo(CurrencyType type) {
  FactoryCurrency* factory = Instance();
  auto it = factory->_infoDict.find(type);
  // Returned by value, which lets an unconfigured currency yield a temporary empty set.
  return it == factory->_infoDict.end() ? Currency_Info{} : it->second;
}

}  // namespace game
