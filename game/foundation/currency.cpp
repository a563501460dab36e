#include "game/foundation/currency.h"

namespace game {

VANTER_RECORD(game::DataCurrency, "Game.DataCurrency");

void DataCurrency::Describe(engine::Fields<DataCurrency>& fields) {
  fields.Add("_data", &DataCurrency::_data);
}

void DataCurrency::Init() {
  CDataBlock::Init();
}

ostrel::CValue<double>& DataCurrency::Get(CurrencyType type) {
  auto& data = instance()._data;
  auto it = data.find(type);
  if (it == data.end()) it = data.emplace(type, ostrel::CValue<double>(0.0)).first;
  return it->second;
}

}  // namespace game
