#pragma once
// The wing catalogue and its unlock rules. A wing raises its wearer's climb speed by its energy; wings are
// bought with coins in catalogue order, at most one position beyond the best one bought, and up to
// ViewNextCount positions beyond it show as coming next. Equipping makes a wing the player's current one.

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/asset_reference.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"
#include "game/foundation/climb_energy.h"
#include "game/foundation/world.h"

namespace game {

class Wing_Data;
class UIPopupConfirm_Wing;

class Wing_Config : public engine::Asset, public IClimbEnergyConfig {
 public:
  static void Describe(engine::Fields<Wing_Config>& fields);

  std::string ID;
  std::string WingName;
  std::string Description;
  std::string Energy = "1K";
  std::string Cost = "1K";
  game::UnlockType UnlockType = game::UnlockType::Coin;
  std::string Thumbnail;  ///< Sprite path.
  engine::AssetReference AssetReference;

  Wing_Data& Data() const;
  bool IsUnlocked() const;
  bool IsEquipped() const;
  double CostConverted() const;
  double EnergyConverted() const override;
  int SortOrder() const;

  bool CanUnlock() const;
  bool CanPreview() const;
  bool IsViewNext() const;
  void Unlock();
  void SaveBest();
  void Equip();
};

class Wing_Data {
 public:
  static void Describe(engine::Fields<Wing_Data>& fields);
  bool IsUnlocked() const { return _isUnlocked; }
  void Unlock() { _isUnlocked = true; }

 private:
  bool _isUnlocked = false;
};

class DataWing : public ostrel::CDataBlock<DataWing> {
 public:
  static void Describe(engine::Fields<DataWing>& fields);
  static ostrel::CValue<std::string>& Current() { return instance()._current; }
  static ostrel::CValue<int>& Best() { return instance()._best; }
  /// The record of a wing, created locked on first request.
  static Wing_Data& Get(const std::string& ID);

 protected:
  void Init() override;

 private:
  std::map<std::string, Wing_Data> _data;
  ostrel::CValue<std::string> _current{std::string()};
  ostrel::CValue<int> _best{0};
};

/// One set of wings that computer-controlled climbers draw from.
struct NpcWings {
  static void Describe(engine::Fields<NpcWings>& fields);
  std::vector<engine::Ref<Wing_Config>> Wings;
};

class FactoryWing : public ostrel::ScriptableObjectSingleton<FactoryWing> {
 public:
  static void Describe(engine::Fields<FactoryWing>& fields);

  static const std::vector<engine::Ref<Wing_Config>>& Configs();
  static int ViewNextCount();
  static const engine::AssetReference& ShopPopup();
  static Wing_Config* Get(const std::string& ID);
  static int GetOrder(const std::string& ID);
  static Wing_Config* GetCurrent();
  /// Creates the wing offer popup and returns its offer component (defined with the offer popups).
  static UIPopupConfirm_Wing* GetConfirm();
  /// The wing set of the current world for computer climbers (weighted toward the world's own set).
  static const std::vector<engine::Ref<Wing_Config>>* GetForNpc();

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<Wing_Config>> _configs;
  int _viewNextCount = 10;
  engine::AssetReference _shopPopup;
  engine::AssetReference _confirmPopup;
  std::vector<NpcWings> _npcWings;
  std::map<std::string, Wing_Config*> _cache;
  std::map<std::string, int> _orderCache;
};

}  // namespace game
