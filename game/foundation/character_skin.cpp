/*
 * Joins the skin catalogue to the player's saved progress. FactoryCharacterSkin indexes its
 * configured list by ID when it initialises, while DataCharacterSkin holds the unlock records, the
 * worn ID and the best position. A CharacterSkin_Config stores no progress itself and reaches both
 * through its ID. Unlock marks the record and goes on to Equip, which writes the worn ID and then
 * posts the update event. Once the record's Init has run, a change of the worn ID also calls
 * GameStatic::LoadCharacterSkinFactor.
 */
#include "game/foundation/character_skin.h"

#include "framework/core/static_bus.h"
#include "framework/core/utils_number.h"
#include "game/foundation/catalogue_rules.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::CharacterSkin_Config, "Torvane.CharacterSkin_Config", engine::Asset);
VANTER_RECORD(game::CharacterSkin_Data, "Torvane.CharacterSkin_Data");
VANTER_RECORD(game::DataCharacterSkin, "Torvane.DataCharacterSkin");
VANTER_TYPE(game::FactoryCharacterSkin, "Torvane.FactoryCharacterSkin", engine::Asset);
VANTER_TYPE(game::CharacterSkin, "Torvane.CharacterSkin", engine::Behaviour);

void CharacterSkin_Config::Describe(engine::Fields<CharacterSkin_Config>& f) {
  f.Add("ID", &CharacterSkin_Config::ID)
      .Add("SkinName", &CharacterSkin_Config::SkinName)
      .Add("Description", &CharacterSkin_Config::Description)
      .Add("Energy", &CharacterSkin_Config::Energy)
      .Add("Cost", &CharacterSkin_Config::Cost)
      .Add("UnlockType", &CharacterSkin_Config::UnlockType)
      .Add("Thumbnail", &CharacterSkin_Config::Thumbnail)
      .Add("AssetReference", &CharacterSkin_Config::AssetReference);
}

void CharacterSkin_Data::Describe(engine::Fields<CharacterSkin_Data>& f) {
  f.Add("_isUnlocked", &CharacterSkin_Data::_isUnlocked);
}

void DataCharacterSkin::Describe(engine::Fields<DataCharacterSkin>& f) {
  f.Add("_data", &DataCharacterSkin::_data)
      .Add("_current", &DataCharacterSkin::_current)
      .Add("_best", &DataCharacterSkin::_best);
}

// _cache and _orderCache are left out because OnInitialize derives them from _configs.
void FactoryCharacterSkin::Describe(engine::Fields<FactoryCharacterSkin>& f) {
  f.Add("_configs", &FactoryCharacterSkin::_configs)
      .Add("_viewNextCount", &FactoryCharacterSkin::_viewNextCount)
      .Add("_shopPopup", &FactoryCharacterSkin::_shopPopup)
      .Add("_confirmPopup", &FactoryCharacterSkin::_confirmPopup);
}

void CharacterSkin::Describe(engine::Fields<CharacterSkin>& f) {
  f.Add("_root", &CharacterSkin::_root).Add("_wingFollower", &CharacterSkin::_wingFollower);
}

// ---- records ----

void DataCharacterSkin::Init() {
  CDataBlock::Init();
  if (_current.value().empty()) {
    // A fresh record wears the first skin, which it owns from the start.
    const auto& configs = FactoryCharacterSkin::Configs();
    CharacterSkin_Config* first = configs.empty() ? nullptr : configs.front().Get();
    // Only the first slot is tried. If it is null or has no ID, the worn ID stays empty and
    // GetCurrent picks the fallback.
    if (first && !first->ID.empty()) {
      // Written before the listener below is added, so this first choice does not call
      // LoadCharacterSkinFactor.
      _current.value(first->ID);
      _data[first->ID].Unlock();
    }
  }
  _current.eventValueChanged.Add([](std::string) { GameStatic::LoadCharacterSkinFactor(); });
}

CharacterSkin_Data& DataCharacterSkin::Get(const std::string& ID) {
  // operator[] inserts a locked record for an ID it has not seen, even one outside the catalogue.
  // Map references survive later insertions, so the result stays usable while other skins are
  // looked up.
  return instance()._data[ID];
}

// ---- catalogue ----

void FactoryCharacterSkin::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  for (size_t i = 0; i < _configs.size(); ++i) {
    CharacterSkin_Config* c = _configs[i].Get();
    // Skipped entries cannot be found by Get, yet they remain in Configs().
    if (!c || c->ID.empty() || !c->AssetReference.RuntimeKeyIsValid()) continue;
    _cache.emplace(c->ID, c);  // the first entry with an ID wins
    // The order is the raw index in _configs, so skipped slots still count: with slot 1 empty, the
    // skin in slot 2 has order 2. For a repeated usable ID both maps keep the earlier slot.
    _orderCache.emplace(c->ID, static_cast<int>(i));
  }
}

const std::vector<engine::Ref<CharacterSkin_Config>>& FactoryCharacterSkin::Configs() {
  return Instance()->_configs;
}

int FactoryCharacterSkin::ViewNextCount() {
  return Instance()->_viewNextCount;
}

const engine::AssetReference& FactoryCharacterSkin::ShopPopup() {
  return Instance()->_shopPopup;
}

const engine::AssetReference& FactoryCharacterSkin::ConfirmPopup() {
  return Instance()->_confirmPopup;
}

CharacterSkin_Config* FactoryCharacterSkin::Get(const std::string& ID) {
  FactoryCharacterSkin* f = Instance();
  if (ID.empty()) return nullptr;
  auto it = f->_cache.find(ID);
  return it == f->_cache.end() ? nullptr : it->second;
}

CharacterSkin_Config* FactoryCharacterSkin::GetCurrent() {
  if (CharacterSkin_Config* current = Get(DataCharacterSkin::Current().value())) return current;
  // A saved ID that the catalogue no longer has (a removed skin, an edited save) wears the first skin.
  FactoryCharacterSkin* f = Instance();
  // Walks the list rather than _cache, because the map is sorted by ID and not by catalogue
  // position.
  for (const auto& config : f->_configs)
    if (config && f->_cache.count(config->ID)) return config.Get();
  return nullptr;
}

int FactoryCharacterSkin::GetOrder(const std::string& ID) {
  if (ID.empty()) return -1;
  FactoryCharacterSkin* f = Instance();
  auto it = f->_orderCache.find(ID);
  // Entries that OnInitialize skipped count as unknown here.
  return it == f->_orderCache.end() ? 0 : it->second;
}

// ---- a skin ----

CharacterSkin_Data& CharacterSkin_Config::Data() const {
  CharacterSkin_Data& d = DataCharacterSkin::Get(ID);
  // Although const, this call can write to the saved data: it creates a missing record and unlocks
  // a Free skin's. IsUnlocked, and CanPreview through it, share that effect.
  if (UnlockType == game::UnlockType::Free) d.Unlock();
  return d;
}
bool CharacterSkin_Config::IsUnlocked() const {
  return Data().IsUnlocked();
}
bool CharacterSkin_Config::IsEquipped() const {
  // Compares with the saved ID, not with the fallback that GetCurrent may return.
  return DataCharacterSkin::Current().value() == ID;
}
double CharacterSkin_Config::CostConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Cost);
}
double CharacterSkin_Config::EnergyConverted() const {
  return ostrel::UtilsNumber::ParseCompactNumber(Energy);
}
int CharacterSkin_Config::SortOrder() const {
  return FactoryCharacterSkin::GetOrder(ID);
}

bool CharacterSkin_Config::CanUnlock() const {
  return CatalogueRules::CanUnlock(*this, DataCharacterSkin::Best().value(), FactoryCharacterSkin::Configs());
}

bool CharacterSkin_Config::IsViewNext() const {
  return CatalogueRules::IsViewNext(*this, DataCharacterSkin::Best().value(), FactoryCharacterSkin::ViewNextCount());
}

bool CharacterSkin_Config::CanPreview() const {
  return IsUnlocked() || IsViewNext();
}

void CharacterSkin_Config::Unlock() {
  // Checks neither CanUnlock nor the price, so the caller must have settled both. Repeating it on
  // an owned skin leaves the record unlocked and equips the skin again.
  Data().Unlock();
  Equip();
}

void CharacterSkin_Config::SaveBest() {
  // The best is stored as a catalogue index: a skin in slot 3 records 3, which CanUnlock and
  // IsViewNext then pass to the rules.
  DataCharacterSkin::Best().value(SortOrder());
}

void CharacterSkin_Config::Equip() {
  // Set before the event is posted, so a listener that asks GetCurrent or IsEquipped sees the new
  // skin.
  DataCharacterSkin::Current().value(ID);
  Event_CharacterSkin_Updated e(this, nullptr);
  // The event lives on this stack frame, so a listener must not keep the pointer.
  ostrel::StaticBus<Event_CharacterSkin_Updated>::Post(&e);
}

}  // namespace game
