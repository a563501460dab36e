/*
 * Links the skin catalogue, which is configured, to the player's saved skin records. A skin's
 * configuration holds no unlock state of its own: it looks up its record by ID in the saved block,
 * and selecting it writes that ID as the current one. The dependency runs both ways, since the
 * saved block asks the catalogue for a default skin while it initialises.
 */
#include "game/foundation/character_records.h"

namespace game {

VANTER_RECORD(game::Character_SkinData, "Game.Character_SkinData");
VANTER_TYPE(game::Character_SkinConfig, "Game.Character_SkinConfig", engine::Asset);
VANTER_RECORD(game::DataCharacter, "Game.DataCharacter");
VANTER_TYPE(game::FactoryCharacter, "Game.FactoryCharacter", engine::Asset);
VANTER_TYPE(game::Ladder, "Game.Ladder", ostrel::MonoCached);

void Character_SkinData::Describe(engine::Fields<Character_SkinData>& f) {
  f.Add("_isUnlocked", &Character_SkinData::_isUnlocked);
}

void Character_SkinConfig::Describe(engine::Fields<Character_SkinConfig>& f) {
  f.Add("ID", &Character_SkinConfig::ID)
      .Add("UnlockType", &Character_SkinConfig::UnlockType)
      .Add("Prefab", &Character_SkinConfig::Prefab)
      .Add("Avatar", &Character_SkinConfig::Avatar)
      .Add("Thumbnail", &Character_SkinConfig::Thumbnail);
}

void DataCharacter::Describe(engine::Fields<DataCharacter>& f) {
  f.Add("_current", &DataCharacter::_current).Add("_data", &DataCharacter::_data);
}

void FactoryCharacter::Describe(engine::Fields<FactoryCharacter>& f) {
  f.Add("_configs", &FactoryCharacter::_configs)
      .Add("_layerMaskLadder", &FactoryCharacter::_layerMaskLadder)
      .Add("_respawnAwaitDuration", &FactoryCharacter::_respawnAwaitDuration);
}

void Ladder::Describe(engine::Fields<Ladder>& f) {
  f.Add("_height", &Ladder::_height);
}

// ---- a skin's configuration over the saved records ----

Character_SkinData& Character_SkinConfig::Data() const {
  Character_SkinData& data = DataCharacter::Get(ID);
  // Applied on each access, so a Free skin needs no saved unlock. It also means that Lock() on a
  // Free skin lasts only until the next call of Data().
  if (UnlockType == UnlockType::Free) data.Unlock();
  return data;
}

bool Character_SkinConfig::IsSelected() const {
  return DataCharacter::Current().value() == ID;
}

void Character_SkinConfig::Unlock() {
  Data().Unlock();
  Selected();
}

// Changes the record alone: a skin that is being worn stays the current one after it is locked.
void Character_SkinConfig::Lock() {
  Data().Lock();
}

// Does not look at the unlock state, so callers check IsUnlocked() first if it matters.
void Character_SkinConfig::Selected() {
  DataCharacter::Current().value(ID);
}

// ---- saved block ----

void DataCharacter::Init() {
  CDataBlock::Init();
  // A fresh save wears the catalogue's first skin.
  if (_current.value().empty()) _current.value(DefaultSkin());
}

// Empty slots in the catalogue are passed over: with slots {null, A, B} the result is the ID of A.
std::string DataCharacter::DefaultSkin() {
  for (const auto& config : FactoryCharacter::Configs())
    if (config) return config->ID;
  return {};
}

void DataCharacter::ResetCurrent() {
  Current().value(DefaultSkin());
}

// The map inserts a default record for an unknown ID, so even a mere query adds an entry.
// References stay valid as further skins are added, because std::map does not move its elements.
Character_SkinData& DataCharacter::Get(const std::string& ID) {
  return instance()._data[ID];
}

// ---- catalogue ----

const std::vector<engine::Ref<Character_SkinConfig>>& FactoryCharacter::Configs() {
  return Instance()->_configs;
}

// Builds the index that Get searches; empty slots are left out, while Configs() still returns
// them.
void FactoryCharacter::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  for (const auto& config : _configs)
    if (config) _skinDict.emplace(config->ID, config);  // the first entry with an ID wins
}

Character_SkinConfig* FactoryCharacter::Get(const std::string& ID) {
  FactoryCharacter* f = Instance();
  auto it = f->_skinDict.find(ID);
  return it == f->_skinDict.end() ? nullptr : it->second.Get();
}

// The fallback is only returned, not saved: the unknown ID stays in the record, and IsSelected()
// on the fallback skin stays false until something selects it.
Character_SkinConfig* FactoryCharacter::GetSkinCurrent() {
  if (Character_SkinConfig* current = Get(DataCharacter::Current().value())) return current;
  // A saved ID that the catalogue no longer has (a removed skin, an edited save) wears the first skin.
  for (const auto& config : Configs())
    if (config) return config.Get();
  return nullptr;
}

engine::LayerMask FactoryCharacter::LayerMaskLadder() {
  return Instance()->_layerMaskLadder;
}

float FactoryCharacter::RespawnAwaitDuration() {
  return Instance()->_respawnAwaitDuration;
}

}  // namespace game
