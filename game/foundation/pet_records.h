#pragma once
// The saved pet state and the pet catalogue. DataPet holds every owned pet (by UUID), the equip slots, the
// per-world bests and hatch counters and the beginner protection; DataInventory holds the grid of pet slots,
// whose first MaxEquipStack slots show the equipped pets; FactoryPet is the catalogue with its hatch pools,
// equip and craft limits and the pet popups; FactoryInventory sizes the grid. Every operation is static and
// loads its record or asset on first use; failures come back as false, null or -1 and change nothing.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"
#include "game/foundation/pet_config.h"

namespace game {

class Egg_Gacha_Machine_Config;
class Gacha_Popup;
class UIPopupConfirm_Pet;

/// One inventory slot: the UUID of the pet in it (empty for a free slot) and its delete mark. Every change of
/// the UUID posts Event_Inventory_Slot_Pet_Updated with this record, restored records included.
class Inventory_Slot_Data_Pet {
 public:
  static void Describe(engine::Fields<Inventory_Slot_Data_Pet>& fields);
  Inventory_Slot_Data_Pet();
  Inventory_Slot_Data_Pet(const Inventory_Slot_Data_Pet&) = delete;
  Inventory_Slot_Data_Pet& operator=(const Inventory_Slot_Data_Pet&) = delete;

  bool IsEmpty() const { return PetUUID.value().empty(); }
  /// Subscribes the UUID announcement once; DataInventory calls it for records read from the file.
  void Hook();

  ostrel::CValue<std::string> PetUUID{std::string()};
  ostrel::CValue<bool> IsMarkedForDelete{false};

 private:
  void OnUpdated(const std::string& uuid);
  bool _hooked = false;  // not saved
};

using SlotPet = std::shared_ptr<Inventory_Slot_Data_Pet>;

class DataPet : public ostrel::CDataBlock<DataPet> {
 public:
  static void Describe(engine::Fields<DataPet>& fields);

  /// A new owned pet of kind `ID`: fresh 36-character UUID, unlocked, craft level 0.
  static Pet_Data_Single& CreateSingleData(const std::string& ID);
  static ostrel::CValue<std::string>& BestSummoned(int world, EggType eggType, RarityType rarityType);
  static Pet_Data& Get(const std::string& ID);
  /// The owned pet, or null (also for an empty UUID). Valid until that pet is deleted.
  static Pet_Data_Single* GetSingle(const std::string& UUID);
  static std::vector<Pet_Data_Single*> GetAll();
  /// The other pets of the same kind and craft level, locked and equipped ones included.
  static std::vector<Pet_Data_Single*> GetAllWithSameConfig(const std::string& uuid);
  static bool IsPetValid(const std::string& UUID);

  static ostrel::CValue<std::string>& GetEquipped(int index);
  static bool IsEquippedPetValid(int index);
  static bool IsEquipped(const std::string& UUID);
  static std::vector<std::string> GetEquippedUUIDs();
  static int EquippedCount() { return instance()._equippedCount; }
  /// The summed strength of the equipped pets; 0 with none equipped.
  static double GetTotalCoinFactor();
  /// Strength of one owned pet: coin factor times craft multiplier; 0 when the record or kind is missing.
  static double Strength(const std::string& UUID);

  static bool EquipPet(const std::string& uuid, int& index);
  static bool UnequipPet(const std::string& uuid, int& index);
  static void EquipTopBestPets();
  static bool DeletePet(const std::string& uuid);
  static bool RemoveSingle(const std::string& UUID);

  static ostrel::CValue<int>& HatchedEggCount(int world, EggType eggType);
  static ostrel::CValue<bool>& ProtectedSummon() { return instance()._protectedSummon; }
  static ostrel::CValue<int>& SummonedCommonStreak() { return instance()._summonedCommonStreak; }

 protected:
  void Init() override;

 private:
  static void UpdateEquippedCount();

  bool _initialized = false;
  std::map<int, std::map<EggType, std::map<RarityType, ostrel::CValue<std::string>>>> _bestSummoned;
  std::map<std::string, Pet_Data> _petData;
  std::map<std::string, Pet_Data_Single> _petDataSingle;
  std::vector<ostrel::CValue<std::string>> _equipPets;
  ostrel::CValue<int> _equippedCount{0};
  std::map<int, std::map<EggType, ostrel::CValue<int>>> _hatchedEggCount;
  ostrel::CValue<int> _summonedCommonStreak{0};
  ostrel::CValue<bool> _protectedSummon{true};
};

class DataInventory : public ostrel::CDataBlock<DataInventory> {
 public:
  static void Describe(engine::Fields<DataInventory>& fields);

  static const std::vector<SlotPet>& SlotPets() { return instance()._slotPets; }
  static ostrel::CValue<bool>& NotifyNewPet() { return instance()._notifyNewPet; }
  static int PetSlotCount();
  /// Whether a slot is free; remembers the one it found for the next TryAddNewPet.
  static bool IsPetSlotAvailable();
  static bool TryAddNewPet(Pet_Config* config);
  static void SortNonEquippedPets();
  static void MovePetToEquipSlot(const std::string& uuid, int targetIndex);
  /// Empties the slot of `uuid` and moves the last filled slot behind it into the gap; false when absent.
  static bool RemoveAndSwapBack(const std::string& uuid);
  static void LogSlotOrder() {}
  static void ForgetAvailableSlot() { _lastAvailablePetSlotIndex = -1; }

 protected:
  void Init() override;

 private:
  bool _initialized = false;
  std::vector<SlotPet> _slotPets;
  ostrel::CValue<bool> _notifyNewPet{false};
  static int _lastAvailablePetSlotIndex;  ///< A slot last found empty, -1 when unknown; for this run only.
};

class FactoryPet : public ostrel::ScriptableObjectSingleton<FactoryPet> {
 public:
  static void Describe(engine::Fields<FactoryPet>& fields);

  static const std::vector<engine::Ref<Pet_Config>>& Configs();
  static glm::vec3 PetContainerOffset();
  static float PetOffset();
  static int MaxEquipStack();
  static const engine::Curve& SummonedShowCurve();
  static int RequireCraftStack();
  static const std::vector<Pet_Craft_Info>& Crafts();

  static Pet_Config* Get(const std::string& ID);
  static Pet_Config* GetByUUID(const std::string& UUID);
  /// The hatch pool of a world, egg type and rarity; null when any level is missing.
  static const std::vector<engine::Ref<Pet_Config>>* GetGacha(int map, EggType eggType, RarityType rarity);
  /// The same for the current world.
  static const std::vector<engine::Ref<Pet_Config>>* GetGacha(EggType eggType, RarityType rarity);
  /// A uniform pick among the current world's pets; null when it has none.
  static Pet_Config* RandomForNpc();
  static bool IsCraftmax(const std::string& uuid);
  static bool IsCraftable(const std::string& uuid);
  /// Opens the egg machine popup bound to `config`; null when no template is set. Defined with the popup
  /// (game/collections/eggs), which this folder cannot see.
  static Gacha_Popup* CreateGacha(Egg_Gacha_Machine_Config* config);
  /// Opens the pet offer popup; null when no template is set. Defined with the offer popups
  /// (game/collections/stands).
  static UIPopupConfirm_Pet* GetConfirm();
  /// The popup templates, for those two.
  static const std::string& PopupGachaTemplate();
  static const std::string& PopupConfirmTemplate();

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<Pet_Config>> _configs;
  glm::vec3 _petContainerOffset{0, 1, -2};
  float _petOffset = 1;
  int _maxEquipStack = 3;
  std::vector<glm::vec4> _summonedShowCurve;  ///< Keys: time, value, in slope, out slope.
  int _requireCraftStack = 3;
  std::vector<Pet_Craft_Info> _crafts;
  std::string _popupConfirm;
  std::string _popupGacha;

  engine::Curve _showCurve;
  std::map<std::string, Pet_Config*> _dict;
  std::map<int, std::map<EggType, std::map<RarityType, std::vector<engine::Ref<Pet_Config>>>>> _petDict;
  std::map<int, std::vector<engine::Ref<Pet_Config>>> _petByWorld;
};

class FactoryInventory : public ostrel::ScriptableObjectSingleton<FactoryInventory> {
 public:
  static void Describe(engine::Fields<FactoryInventory>& fields);
  static int MaxPetSlotStack();

 private:
  int _maxPetSlotStack = 60;
};

}  // namespace game
