/*
 * Holds the wing catalogue and its saved records, and answers which wings are unlocked, equipped,
 * shown as next or given to computer climbers. FactoryWing indexes the configs by ID and by
 * position; a Wing_Config reaches its own record in DataWing through the same ID. Unlocking a wing
 * also equips it: Equip writes the current ID, whose change listener, added in DataWing::Init,
 * recomputes the wing energy in GameStatic, and then posts an event. The best wing is stored as a
 * catalogue position, not as an ID.
 */
#include "game/collections/wings/wing_config.h"

#include <algorithm>

#include "engine/math/random.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/catalogue_rules.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::Wing_Config, "Game.Wing_Config", engine::Asset);
VANTER_RECORD(game::Wing_Data, "Game.Wing_Data");
VANTER_RECORD(game::DataWing, "Game.DataWing");
VANTER_RECORD(game::NpcWings, "Game.NpcWings");
VANTER_TYPE(game::FactoryWing, "Game.FactoryWing", engine::Asset);

void Wing_Config::Describe(engine::Fields<Wing_Config>& f) {
  f.Add("ID", &Wing_Config::ID)
      .Add("WingName", &Wing_Config::WingName)
      .Add("Description", &Wing_Config::Description)
      .Add("Energy", &Wing_Config::Energy)
      .Add("Cost", &Wing_Config::Cost)
      .Add("UnlockType", &Wing_Config::UnlockType)
      .Add("Thumbnail", &Wing_Config::Thumbnail)
      .Add("AssetReference", &Wing_Config::AssetReference);
}

void Wing_Data::Describe(engine::Fields<Wing_Data>& f) {
  f.Add("_isUnlocked", &Wing_Data::_isUnlocked);
}

void DataWing::Describe(engine::Fields<DataWing>& f) {
  f.Add("_data", &DataWing::_data).Add("_current", &DataWing::_current).Add("_best", &DataWing::_best);
}

void NpcWings::Describe(engine::Fields<NpcWings>& f) {
  f.Add("Wings", &NpcWings::Wings);
}

void FactoryWing::Describe(engine::Fields<FactoryWing>& f) {
  f.Add("_configs", &FactoryWing::_configs)
      .Add("_viewNextCount", &FactoryWing::_viewNextCount)
      .Add("_shopPopup", &FactoryWing::_shopPopup)
      .Add("_confirmPopup", &FactoryWing::_confirmPopup)
      .Add("_npcWings", &FactoryWing::_npcWings);
}

// ---- records ----

void DataWing::Init() {
  CDataBlock::Init();
  _current.eventValueChanged.Add([](std::string) { GameStatic::LoadWingFactor(); });
}

Wing_Data& DataWing::Get(const std::string& ID) {
  return instance()._data[ID];
}

// ---- catalogue ----

void FactoryWing::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  for (size_t i = 0; i < _configs.size(); ++i) {
    Wing_Config* c = _configs[i].Get();
    if (!c || c->ID.empty() || !c->AssetReference.RuntimeKeyIsValid()) continue;
    _cache.emplace(c->ID, c);  // the first entry with an ID wins
    // The order is the position in the full list, so skipped entries leave gaps: with a valid wing
    // at 0, an empty entry at 1 and a valid wing at 2, the orders are 0 and 2.
    _orderCache.emplace(c->ID, static_cast<int>(i));
  }
}

const std::vector<engine::Ref<Wing_Config>>& FactoryWing::Configs() {
  return Instance()->_configs;
}

int FactoryWing::ViewNextCount() {
  return Instance()->_viewNextCount;
}

const engine::AssetReference& FactoryWing::ShopPopup() {
  return Instance()->_shopPopup;
}

Wing_Config* FactoryWing::Get(const std::string& ID) {
  FactoryWing* f = Instance();
  if (ID.empty()) return nullptr;
  auto it = f->_cache.find(ID);
  return it == f->_cache.end() ? nullptr : it->second;
}

int FactoryWing::GetOrder(const std::string& ID) {
  if (ID.empty()) return -1;
  FactoryWing* f = Instance();
  auto it = f->_orderCache.find(ID);
  // An unknown ID gets 0, the same as the first entry, while an empty ID gets -1.
  return it == f->_orderCache.end() ? 0 : it->second;
}

Wing_Config* FactoryWing::GetCurrent() {
  return Get(DataWing::Current().value());
}

const std::vector<engine::Ref<Wing_Config>>* FactoryWing::GetForNpc() {
  FactoryWing* f = Instance();
  if (f->_npcWings.empty()) return nullptr;
  int n = static_cast<int>(f->_npcWings.size());
  int w = DataWorld::WorldIndex().value();
  if (w >= n) return &f->_npcWings[static_cast<size_t>(n - 1)].Wings;
  int k = n - w;
  std::vector<float> weights;
  // The current world's set weighs 80 and the later ones share 20. With 5 sets in world 2, k is 3
  // and the weights are 80, 10 and 10; a draw of 85 passes over 0 to 80, falls in 80 to 90 and
  // picks set 3.
  for (int i = 0; i < k; ++i) weights.push_back(k == 1 ? 100.0f : i == 0 ? 80.0f : 20.0f / static_cast<float>(k - 1));
  float total = 0;
  for (float x : weights) total += x;
  // The draw stays 0.1 below the total because the ranges exclude their upper end: a draw equal to
  // the total would match none and fall back to the first.
  float r = engine::Random::Shared().Range(0.0f, total - 0.1f);
  int chosen = 0;
  float before = 0;
  for (int i = 0; i < k; ++i) {
    if (r >= before && r < before + weights[static_cast<size_t>(i)]) {
      chosen = i;
      break;
    }
    before += weights[static_cast<size_t>(i)];
  }
  int at = std::clamp(w + chosen, 0, n - 1);
  return &f->_npcWings[static_cast<size_t>(at)].Wings;
}

// ---- a wing ----

Wing_Data& Wing_Config::Data() const {
  Wing_Data& d = DataWing::Get(ID);
  // Free wings are unlocked here, on each access, so even a query such as IsUnlocked can change
  // the record.
  if (UnlockType == game::UnlockType::Free) d.Unlock();
  return d;
}
bool Wing_Config::IsUnlocked() const {
  return Data().IsUnlocked();
}
bool Wing_Config::IsEquipped() const {
  return DataWing::Current().value() == ID;
}
double Wing_Config::CostConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Cost);
}
double Wing_Config::EnergyConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Energy);
}
int Wing_Config::SortOrder() const {
  return FactoryWing::GetOrder(ID);
}

bool Wing_Config::IsViewNext() const {
  return CatalogueRules::IsViewNext(*this, DataWing::Best().value(), FactoryWing::ViewNextCount());
}

bool Wing_Config::CanPreview() const {
  return IsUnlocked() || IsViewNext();
}

bool Wing_Config::CanUnlock() const {
  return CatalogueRules::CanUnlock(*this, DataWing::Best().value(), FactoryWing::Configs());
}

void Wing_Config::SaveBest() {
  DataWing::Best().value(SortOrder());
}

void Wing_Config::Equip() {
  DataWing::Current().value(ID);
  // The event lives on this stack frame, so a subscriber must not keep the pointer.
  Event_Wing_Updated e(this, nullptr);
  ostrel::StaticBus<Event_Wing_Updated>::Post(&e);
}

void Wing_Config::Unlock() {
  // Unlocked before equipped, so whoever reacts to the equip event finds the wing unlocked.
  Data().Unlock();
  Equip();
  LogHelper::LogWing(ID);
}

void GameStatic::LoadWingFactor() {
  Wing_Config* current = FactoryWing::GetCurrent();
  // With no wing equipped, or an ID the catalogue doesn't know, the energy is 0.
  Get().WingEnergy.value(current ? current->EnergyConverted() : 0.0);
}

}  // namespace game
