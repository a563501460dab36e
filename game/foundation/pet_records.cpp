/*
 * Keeps the owned pets, the equip row and the inventory grid in step. DataPet maps UUIDs to pet
 * records, while the row and the grid store only UUIDs and look the pet up again when they need
 * it. Equipping writes the row first, then has DataInventory swap the pet into the grid slot of
 * the same index, and ends by refreshing the coin factor and the equipped count. DeletePet itself
 * handles the record and the row; RemoveAndSwapBack is what clears a grid slot. FactoryPet
 * supplies the limits, the craft multipliers and the lookup tables it builds on initialisation.
 */
#include "game/foundation/pet_records.h"

#include <algorithm>

#include "engine/math/random.h"
#include "framework/core/static_bus.h"
#include "game/foundation/data_records.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_RECORD(game::Inventory_Slot_Data_Pet, "Game.Inventory_Slot_Data_Pet");
VANTER_RECORD(game::DataPet, "Game.DataPet");
VANTER_RECORD(game::DataInventory, "Game.DataInventory");
VANTER_TYPE(game::FactoryPet, "Game.FactoryPet", engine::Asset);
VANTER_TYPE(game::FactoryInventory, "Game.FactoryInventory", engine::Asset);

namespace {

// Strength, then rarity, then craft level: the order in which pets are equipped and the grid is sorted.
struct PetRank {
  double strength = 0;
  int rarity = 0;
  int lvCraft = 0;
  // A later key counts only on a tie in the one before it: strength 6 with rarity 1 beats strength
  // 5 with rarity 3. Equal ranks give false both ways, as std::sort requires.
  bool operator>(const PetRank& o) const {
    if (strength != o.strength) return strength > o.strength;
    if (rarity != o.rarity) return rarity > o.rarity;
    return lvCraft > o.lvCraft;
  }
};

// An unknown or empty UUID gets the zero rank. A pet whose kind is missing keeps its craft level
// but has strength 0 and rarity 0.
PetRank RankOf(const std::string& uuid) {
  PetRank rank;
  const Pet_Data_Single* pet = DataPet::GetSingle(uuid);
  if (!pet) return rank;
  rank.strength = DataPet::Strength(uuid);
  rank.lvCraft = pet->LvCraft();
  if (const Pet_Config* config = FactoryPet::Get(pet->ID())) rank.rarity = static_cast<int>(config->RarityType);
  return rank;
}

// The plain coin factor, without the craft bonus: what a full equip row compares when it makes room.
double PlainFactorOf(const std::string& uuid) {
  // A slot whose pet or kind is gone compares as 0, which makes it an early choice for
  // replacement.
  const Pet_Config* config = FactoryPet::GetByUUID(uuid);
  return config ? config->CoinFactorConverted() : 0;
}

}  // namespace

// ---- slot record ----

void Inventory_Slot_Data_Pet::Describe(engine::Fields<Inventory_Slot_Data_Pet>& f) {
  f.Add("PetUUID", &Inventory_Slot_Data_Pet::PetUUID)
      .Add("IsMarkedForDelete", &Inventory_Slot_Data_Pet::IsMarkedForDelete);
}

Inventory_Slot_Data_Pet::Inventory_Slot_Data_Pet() {
  Hook();
}

void Inventory_Slot_Data_Pet::Hook() {
  if (_hooked) return;
  _hooked = true;
  // The listener holds this record's address, so the record must stay where it is: it cannot be
  // copied, and the grid moves shared pointers to it instead. The flag above keeps a second Hook
  // from posting each change twice.
  PetUUID.eventValueChanged.Add([this](std::string uuid) { OnUpdated(uuid); });
}

void Inventory_Slot_Data_Pet::OnUpdated(const std::string&) {
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(this));
}

// ---- DataPet ----

void DataPet::Describe(engine::Fields<DataPet>& f) {
  f.Add("_initialized", &DataPet::_initialized)
      .Add("_bestSummoned", &DataPet::_bestSummoned)
      .Add("_petData", &DataPet::_petData)
      .Add("_petDataSingle", &DataPet::_petDataSingle)
      .Add("_equipPets", &DataPet::_equipPets)
      .Add("_equippedCount", &DataPet::_equippedCount)
      .Add("_hatchedEggCount", &DataPet::_hatchedEggCount)
      .Add("_summonedCommonStreak", &DataPet::_summonedCommonStreak)
      .Add("_protectedSummon", &DataPet::_protectedSummon);
}

void DataPet::Init() {
  CDataBlock::Init();
  if (!_initialized) {
    _initialized = true;
    // Runs only for a new save; a loaded row keeps its saved length even if MaxEquipStack has
    // changed since. A negative limit gives an empty row instead of a huge size.
    _equipPets.assign(static_cast<size_t>(std::max(0, FactoryPet::MaxEquipStack())),
                      ostrel::CValue<std::string>(std::string()));
  }
}

Pet_Data_Single& DataPet::CreateSingleData(const std::string& ID) {
  std::string uuid = engine::Random::Shared().Guid();
  // UUIDs are drawn until one is unused, so the insert below cannot overwrite an owned pet. A
  // std::map does not move its elements, so the returned reference survives later insertions. The
  // new pet is in no grid slot yet; TryAddNewPet sees to that.
  auto& pets = instance()._petDataSingle;
  while (pets.count(uuid)) uuid = engine::Random::Shared().Guid();
  return pets.insert_or_assign(uuid, Pet_Data_Single(uuid, ID)).first->second;
}

// Holds the ID of a kind, not the UUID of a pet. Missing levels are created on access, so a
// combination that was never hatched still yields a usable reference.
ostrel::CValue<std::string>& DataPet::BestSummoned(int world, EggType eggType, RarityType rarityType) {
  return instance()._bestSummoned[world][eggType][rarityType];
}

Pet_Data& DataPet::Get(const std::string& ID) {
  return instance()._petData[ID];
}

Pet_Data_Single* DataPet::GetSingle(const std::string& UUID) {
  if (UUID.empty()) return nullptr;
  auto& pets = instance()._petDataSingle;
  auto it = pets.find(UUID);
  return it == pets.end() ? nullptr : &it->second;
}

// The pointers lead into the map itself, so drop them before deleting pets. The order is that of
// the UUIDs, which says nothing about age or strength.
std::vector<Pet_Data_Single*> DataPet::GetAll() {
  std::vector<Pet_Data_Single*> all;
  for (auto& [uuid, pet] : instance()._petDataSingle)
    if (!uuid.empty()) all.push_back(&pet);
  return all;
}

// Both kind and level must match: for a level 1 pet, copies at level 0 or 2 are left out. An
// unknown pet, or one without a kind ID, gets an empty list.
std::vector<Pet_Data_Single*> DataPet::GetAllWithSameConfig(const std::string& uuid) {
  std::vector<Pet_Data_Single*> same;
  const Pet_Data_Single* pet = GetSingle(uuid);
  if (!pet || pet->ID().empty()) return same;
  for (Pet_Data_Single* other : GetAll())
    if (other->UUID() != uuid && other->ID() == pet->ID() && other->LvCraft() == pet->LvCraft()) same.push_back(other);
  return same;
}

bool DataPet::IsPetValid(const std::string& UUID) {
  return GetSingle(UUID) != nullptr;
}

ostrel::CValue<std::string>& DataPet::GetEquipped(int index) {
  auto& slots = instance()._equipPets;
  if (slots.empty()) {
    // With no equip slots the caller still needs a reference, so it gets a shared placeholder. It
    // is emptied on each call to drop whatever an earlier caller wrote; writing to it equips
    // nothing.
    static ostrel::CValue<std::string> none{std::string()};
    none.value(std::string());
    return none;
  }
  // An index outside the row is clamped, not refused: with 3 slots, 7 returns slot 2 and -1
  // returns slot 0. IsEquippedPetValid is the call that tests an index.
  return slots[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(slots.size()) - 1))];
}

bool DataPet::IsEquippedPetValid(int index) {
  const auto& slots = instance()._equipPets;
  return index >= 0 && index < static_cast<int>(slots.size()) && !slots[static_cast<size_t>(index)].value().empty();
}

bool DataPet::IsEquipped(const std::string& UUID) {
  if (UUID.empty()) return false;
  for (const auto& slot : instance()._equipPets)
    if (slot.value() == UUID) return true;
  return false;
}

std::vector<std::string> DataPet::GetEquippedUUIDs() {
  std::vector<std::string> uuids;
  for (const auto& slot : instance()._equipPets)
    if (!slot.value().empty()) uuids.push_back(slot.value());
  return uuids;
}

double DataPet::Strength(const std::string& UUID) {
  const Pet_Data_Single* pet = GetSingle(UUID);
  const Pet_Config* config = pet ? FactoryPet::Get(pet->ID()) : nullptr;
  if (!config) return 0;
  double factor = config->CoinFactorConverted();
  const std::vector<Pet_Craft_Info>& crafts = FactoryPet::Crafts();
  // Level n uses entry n - 1, and level 0 gets no bonus. A level beyond the table keeps the last
  // multiplier: with 3 entries, level 5 gives index 4, clamped to 2.
  if (pet->LvCraft() > 0 && !crafts.empty())
    factor *= crafts[static_cast<size_t>(std::clamp(pet->LvCraft() - 1, 0, static_cast<int>(crafts.size()) - 1))]
                  .ExtendPercent();
  return factor;
}

double DataPet::GetTotalCoinFactor() {
  double total = 0;
  for (const std::string& uuid : GetEquippedUUIDs()) total += Strength(uuid);
  return total;
}

// Recounts the row instead of adjusting the old number. EquippedCount returns this stored value
// and TryAddNewPet decides by it, so code that changes the row must call this afterwards.
void DataPet::UpdateEquippedCount() {
  instance()._equippedCount.value(static_cast<int>(GetEquippedUUIDs().size()));
}

// Uses the first free slot, or gives up the weakest one when the row is full, and reports the slot
// in index. On false, index is -1 and nothing has changed. The caller must pass the UUID of an
// existing pet, since only emptiness and double equipping are checked.
bool DataPet::EquipPet(const std::string& uuid, int& index) {
  index = -1;
  if (uuid.empty() || IsEquipped(uuid)) return false;
  auto& slots = instance()._equipPets;
  if (slots.empty()) return false;
  for (size_t i = 0; i < slots.size() && index < 0; ++i)
    if (slots[i].value().empty()) index = static_cast<int>(i);
  const bool replacing = index < 0;
  if (replacing) {
    index = 0;
    double lowest = PlainFactorOf(slots[0].value());
    for (size_t i = 1; i < slots.size(); ++i) {
      const double factor = PlainFactorOf(slots[i].value());
      // The strict comparison keeps the earliest slot on a tie: plain factors 5, 2, 2 replace slot
      // 1.
      if (factor < lowest) {
        lowest = factor;
        index = static_cast<int>(i);
      }
    }
  }
  slots[static_cast<size_t>(index)].value(uuid);
  // By now the slot already holds the new pet, so a listener that reads it will not find the one
  // that was replaced.
  if (replacing) ostrel::StaticBus<Event_pet_Unequipped>::Post(Event_pet_Unequipped(index));
  // The swap has to come before the sort: it puts the displaced pet into the place the new one
  // left, and the sort then ranks that part of the grid.
  DataInventory::MovePetToEquipSlot(uuid, index);
  DataInventory::SortNonEquippedPets();
  ostrel::StaticBus<Event_Inventory_Pet_Updated>::Post(nullptr);
  GameStatic::LoadCoinFactor();
  UpdateEquippedCount();
  return true;
}

bool DataPet::UnequipPet(const std::string& uuid, int& index) {
  index = -1;
  if (uuid.empty()) return false;
  auto& slots = instance()._equipPets;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].value() != uuid) continue;
    slots[i].value(std::string());
    index = static_cast<int>(i);
    // The coin factor is reloaded before the event and the count after it, so listeners should not
    // rely on EquippedCount. The grid is left alone: the pet stays in its inventory slot.
    GameStatic::LoadCoinFactor();
    ostrel::StaticBus<Event_pet_Unequipped>::Post(Event_pet_Unequipped(index));
    UpdateEquippedCount();
    return true;
  }
  return false;
}

void DataPet::EquipTopBestPets() {
  auto& slots = instance()._equipPets;
  // The saved row and the configured limit can differ in length; the smaller one keeps the indices
  // below inside the row.
  const int places = std::min(FactoryPet::MaxEquipStack(), static_cast<int>(slots.size()));
  for (int i = 0; i < places; ++i) {
    if (slots[static_cast<size_t>(i)].value().empty()) continue;
    slots[static_cast<size_t>(i)].value(std::string());
    ostrel::StaticBus<Event_pet_Unequipped>::Post(Event_pet_Unequipped(i));
  }
  // Ranks are worked out once per pet. Calling RankOf inside the comparison would repeat its map
  // lookups and number parsing throughout the sort.
  struct Ranked {
    std::string uuid;
    PetRank rank;
  };
  std::vector<Ranked> pets;
  for (Pet_Data_Single* pet : GetAll()) pets.push_back({pet->UUID(), RankOf(pet->UUID())});
  // std::sort does not fix the order of equal ranks, so which of two equally ranked pets gets the
  // last place is left open.
  std::sort(pets.begin(), pets.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
  // With 3 places and 2 owned pets, two slots are filled and the third stays empty.
  const int count = std::min(places, static_cast<int>(pets.size()));
  for (int i = 0; i < count; ++i) {
    slots[static_cast<size_t>(i)].value(pets[static_cast<size_t>(i)].uuid);
    // Slots are filled from 0 upwards with different pets, so a later swap does not move a pet
    // already placed.
    DataInventory::MovePetToEquipSlot(pets[static_cast<size_t>(i)].uuid, i);
    ostrel::StaticBus<Event_Pet_Equipped>::Post(Event_Pet_Equipped(pets[static_cast<size_t>(i)].uuid, i));
  }
  GameStatic::LoadCoinFactor();
  UpdateEquippedCount();
}

bool DataPet::DeletePet(const std::string& uuid) {
  if (!IsPetValid(uuid)) return false;
  int index = -1;
  // Done while the record still exists, so listeners of the unequip event can look the pet up. The
  // result is ignored because a pet that was not equipped is no failure.
  UnequipPet(uuid, index);
  return RemoveSingle(uuid);
}

bool DataPet::RemoveSingle(const std::string& UUID) {
  auto& pets = instance()._petDataSingle;
  auto it = pets.find(UUID);
  if (it == pets.end()) return false;
  // Posted before the erase, so that listeners can still read the record through GetSingle.
  ostrel::StaticBus<Event_Pet_Deleted>::Post(Event_Pet_Deleted(UUID));
  pets.erase(UUID);  // by key: a listener may have changed the map
  return true;
}

ostrel::CValue<int>& DataPet::HatchedEggCount(int world, EggType eggType) {
  return instance()._hatchedEggCount[world][eggType];
}

// ---- DataInventory ----

int DataInventory::_lastAvailablePetSlotIndex = -1;

namespace {
// The remembered slot index is a static member outside the saved record, so a reset of the static
// state has to clear it through this callback.
const bool s_cacheReset = [] {
  engine::StaticState::OnReset([] { DataInventory::ForgetAvailableSlot(); });
  return true;
}();
}  // namespace

void DataInventory::Describe(engine::Fields<DataInventory>& f) {
  f.Add("_initialized", &DataInventory::_initialized)
      .Add("_slotPets", &DataInventory::_slotPets)
      .Add("_notifyNewPet", &DataInventory::_notifyNewPet);
}

void DataInventory::Init() {
  CDataBlock::Init();
  (void)s_cacheReset;
  // An index remembered for an earlier grid means nothing in the one just loaded.
  _lastAvailablePetSlotIndex = -1;
  // A file may hold null entries; a slot is never missing from the grid.
  for (SlotPet& slot : _slotPets)
    if (!slot) slot = std::make_shared<Inventory_Slot_Data_Pet>();
  if (!_initialized) {
    _initialized = true;
    for (int i = 0; i < FactoryInventory::MaxPetSlotStack(); ++i)
      _slotPets.push_back(std::make_shared<Inventory_Slot_Data_Pet>());
  }
  // Records read from the file announce their changes like new ones.
  for (SlotPet& slot : _slotPets) slot->Hook();
}

int DataInventory::PetSlotCount() {
  int count = 0;
  for (const SlotPet& slot : SlotPets())
    if (!slot->IsEmpty()) ++count;
  return count;
}

bool DataInventory::IsPetSlotAvailable() {
  const auto& slots = SlotPets();
  int& cached = _lastAvailablePetSlotIndex;
  // The remembered index is only a hint. The grid may have been filled or resorted since, so it is
  // checked for range and emptiness before use; otherwise the scan below takes the first free
  // slot.
  if (cached >= 0 && cached < static_cast<int>(slots.size()) && slots[static_cast<size_t>(cached)]->IsEmpty())
    return true;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]->IsEmpty()) {
      cached = static_cast<int>(i);
      return true;
    }
  }
  cached = -1;
  return false;
}

bool DataInventory::TryAddNewPet(Pet_Config* config) {
  // Refused before a record is created, so a full grid does not leave an owned pet without a slot.
  if (!config || !IsPetSlotAvailable()) return false;
  Pet_Data_Single& pet = DataPet::CreateSingleData(config->ID);
  const std::string uuid = pet.UUID();
  const auto& slots = SlotPets();
  size_t target = static_cast<size_t>(_lastAvailablePetSlotIndex);
  if (_lastAvailablePetSlotIndex < 0 || target >= slots.size() || !slots[target]->IsEmpty()) {
    target = 0;
    while (!slots[target]->IsEmpty()) ++target;  // IsPetSlotAvailable found one
  }
  // Forgotten before the slot is filled, because the assignment below posts an event and its
  // listeners may look for a free slot themselves.
  _lastAvailablePetSlotIndex = -1;
  slots[target]->PetUUID.value(uuid);

  ostrel::CValue<std::string>& best = DataPet::BestSummoned(config->Map, config->EggType, config->RarityType);
  const Pet_Config* bestConfig = FactoryPet::Get(best.value());
  // An equal factor also takes over: against a best of 5, a new kind with 5 replaces it and one
  // with 4 does not. A best whose ID has left the catalogue is replaced whatever its factor was.
  if (best.value().empty() || !bestConfig || config->CoinFactorConverted() >= bestConfig->CoinFactorConverted())
    best.value(config->ID);

  // While a place is free the whole row is rebuilt, not just extended: with 3 places and 2
  // equipped, the three highest ranked owned pets end up in it. With a full row the new pet simply
  // waits in the grid.
  if (DataPet::EquippedCount() < FactoryPet::MaxEquipStack()) DataPet::EquipTopBestPets();
  NotifyNewPet().value(true);
  return true;
}

void DataInventory::SortNonEquippedPets() {
  auto& slots = instance()._slotPets;
  // The slots before this index mirror the equip row and must keep their places. If the grid is no
  // longer than the limit, nothing is left to sort.
  const size_t first = static_cast<size_t>(std::clamp(FactoryPet::MaxEquipStack(), 0, static_cast<int>(slots.size())));
  struct Entry {
    SlotPet slot;
    bool empty;
    PetRank rank;
  };
  std::vector<Entry> entries;
  for (size_t i = first; i < slots.size(); ++i)
    entries.push_back({slots[i], slots[i]->IsEmpty(), RankOf(slots[i]->PetUUID.value())});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Filled slots come before empty ones. Two empty slots give false both ways, which keeps the
    // ordering valid for std::sort.
    if (a.empty || b.empty) return !a.empty && b.empty;
    return a.rank > b.rank;
  });
  // Whole slot records change places, so a delete mark travels with its pet. No UUID is assigned,
  // hence no slot event is posted; EquipPet posts Event_Inventory_Pet_Updated after the sort for
  // that reason.
  for (size_t i = 0; i < entries.size(); ++i) slots[first + i] = entries[i].slot;
  // The records have moved, so the remembered index may now point at a filled slot.
  _lastAvailablePetSlotIndex = -1;
}

void DataInventory::MovePetToEquipSlot(const std::string& uuid, int targetIndex) {
  const auto& slots = SlotPets();
  if (targetIndex < 0 || targetIndex >= static_cast<int>(slots.size())) return;
  auto it = std::find_if(slots.begin(), slots.end(), [&](const SlotPet& s) { return s->PetUUID.value() == uuid; });
  if (it == slots.end()) return;
  Inventory_Slot_Data_Pet* from = it->get();
  Inventory_Slot_Data_Pet* to = slots[static_cast<size_t>(targetIndex)].get();
  if (from == to) return;
  // Copied before the writes, which would otherwise lose it. With A in slot 9 and B in target 0,
  // slot 9 ends with B and slot 0 with A; an empty target leaves slot 9 free.
  const std::string displaced = to->PetUUID.value();
  from->PetUUID.value(displaced);
  to->PetUUID.value(uuid);
  // Both slots are announced again once the swap is complete. The first write posted its own event
  // while it was half done, with the displaced UUID in both slots.
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(from));
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(to));
}

// Changes the grid only; the pet's record and its equip slot are the business of DeletePet.
bool DataInventory::RemoveAndSwapBack(const std::string& uuid) {
  if (uuid.empty()) return false;
  const auto& slots = SlotPets();
  size_t i = 0;
  while (i < slots.size() && slots[i]->PetUUID.value() != uuid) ++i;
  if (i == slots.size()) return false;
  // Searches from the back for the slot to move. With A, B, C and a free slot, removing A leaves
  // C, B and two free slots; removing C merely clears its slot. The filled part stays without gaps
  // if it had none, but its ranking is not kept.
  size_t j = slots.size() - 1;
  while (j > i && slots[j]->IsEmpty()) --j;
  if (j == i) {
    slots[i]->PetUUID.value(std::string());
    ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(slots[i].get()));
    return true;
  }
  slots[i]->PetUUID.value(slots[j]->PetUUID.value());
  slots[j]->PetUUID.value(std::string());
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(slots[i].get()));
  ostrel::StaticBus<Event_Inventory_Slot_Pet_Updated>::Post(Event_Inventory_Slot_Pet_Updated(slots[j].get()));
  return true;
}

// ---- FactoryPet ----

void FactoryPet::Describe(engine::Fields<FactoryPet>& f) {
  f.Add("_configs", &FactoryPet::_configs)
      .Add("_petContainerOffset", &FactoryPet::_petContainerOffset)
      .Add("_petOffset", &FactoryPet::_petOffset)
      .Add("_maxEquipStack", &FactoryPet::_maxEquipStack)
      .Add("_summonedShowCurve", &FactoryPet::_summonedShowCurve)
      .Add("_requireCraftStack", &FactoryPet::_requireCraftStack)
      .Add("_crafts", &FactoryPet::_crafts)
      .Add("_popupConfirm", &FactoryPet::_popupConfirm)
      .Add("_popupGacha", &FactoryPet::_popupGacha);
}

void FactoryPet::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  // Emptied first, so that a repeated initialisation does not list kinds twice in the pools.
  _dict.clear();
  _petDict.clear();
  _petByWorld.clear();
  for (const engine::Ref<Pet_Config>& ref : _configs) {
    Pet_Config* c = ref.Get();
    if (!c) continue;
    if (!c->ID.empty()) _dict.emplace(c->ID, c);  // the first entry with an ID wins
    // Unlike the ID table, the pools take repeated entries and those without an ID. A kind listed
    // twice in _configs is therefore twice as likely to be picked by RandomForNpc.
    _petDict[c->Map][c->EggType][c->RarityType].push_back(ref);
    _petByWorld[c->Map].push_back(ref);
  }
  std::vector<engine::Keyframe> keys;
  for (const glm::vec4& k : _summonedShowCurve) keys.push_back({k.x, k.y, k.z, k.w});
  _showCurve = engine::Curve(std::move(keys));
}

const std::vector<engine::Ref<Pet_Config>>& FactoryPet::Configs() {
  return Instance()->_configs;
}

glm::vec3 FactoryPet::PetContainerOffset() {
  return Instance()->_petContainerOffset;
}

float FactoryPet::PetOffset() {
  return Instance()->_petOffset;
}

int FactoryPet::MaxEquipStack() {
  return Instance()->_maxEquipStack;
}

const engine::Curve& FactoryPet::SummonedShowCurve() {
  return Instance()->_showCurve;
}

int FactoryPet::RequireCraftStack() {
  return Instance()->_requireCraftStack;
}

const std::vector<Pet_Craft_Info>& FactoryPet::Crafts() {
  return Instance()->_crafts;
}

Pet_Config* FactoryPet::Get(const std::string& ID) {
  FactoryPet* f = Instance();
  if (ID.empty()) return nullptr;
  auto it = f->_dict.find(ID);
  return it == f->_dict.end() ? nullptr : it->second;
}

Pet_Config* FactoryPet::GetByUUID(const std::string& UUID) {
  const Pet_Data_Single* pet = DataPet::GetSingle(UUID);
  return pet ? Get(pet->ID()) : nullptr;
}

// Uses find at each level, so that asking for a missing pool does not create an empty one. The
// result points into the catalogue's own table and must not be kept across another OnInitialize.
const std::vector<engine::Ref<Pet_Config>>* FactoryPet::GetGacha(int map, EggType eggType, RarityType rarity) {
  FactoryPet* f = Instance();
  auto world = f->_petDict.find(map);
  if (world == f->_petDict.end()) return nullptr;
  auto egg = world->second.find(eggType);
  if (egg == world->second.end()) return nullptr;
  auto pool = egg->second.find(rarity);
  return pool == egg->second.end() ? nullptr : &pool->second;
}

const std::vector<engine::Ref<Pet_Config>>* FactoryPet::GetGacha(EggType eggType, RarityType rarity) {
  return GetGacha(DataWorld::WorldIndex().value(), eggType, rarity);
}

Pet_Config* FactoryPet::RandomForNpc() {
  FactoryPet* f = Instance();
  auto it = f->_petByWorld.find(DataWorld::WorldIndex().value());
  if (it == f->_petByWorld.end() || it->second.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: with 4 kinds, pick runs from 0 to 3.
  const int pick = engine::Random::Shared().Range(0, static_cast<int>(it->second.size()));
  return it->second[static_cast<size_t>(pick)].Get();
}

bool FactoryPet::IsCraftmax(const std::string& uuid) {
  if (uuid.empty()) return false;
  // The table's length is the top level: with 3 entries, levels 0 to 2 can still rise and level 3
  // cannot. An empty table puts existing pets at the top already.
  const Pet_Data_Single* pet = DataPet::GetSingle(uuid);
  // A pet that no longer exists is at no craft level at all, so not at the top one either.
  return pet && pet->LvCraft() >= static_cast<int>(Crafts().size());
}

bool FactoryPet::IsCraftable(const std::string& uuid) {
  if (uuid.empty() || !DataPet::IsPetValid(uuid) || IsCraftmax(uuid)) return false;
  // The pet itself is part of the stack but not of the list, hence the minus 1: a stack of 3 needs
  // two matching others.
  return static_cast<int>(DataPet::GetAllWithSameConfig(uuid).size()) >= RequireCraftStack() - 1;
}

const std::string& FactoryPet::PopupGachaTemplate() {
  return Instance()->_popupGacha;
}

const std::string& FactoryPet::PopupConfirmTemplate() {
  return Instance()->_popupConfirm;
}

// ---- FactoryInventory ----

void FactoryInventory::Describe(engine::Fields<FactoryInventory>& f) {
  f.Add("_maxPetSlotStack", &FactoryInventory::_maxPetSlotStack);
}

// Read when a new save builds its grid; a loaded grid keeps its saved length, so changing this
// number does not resize it.
int FactoryInventory::MaxPetSlotStack() {
  return Instance()->_maxPetSlotStack;
}

}  // namespace game
