#pragma once
// The climbing characters' skins: the catalogue in buying order, each skin's saved unlock record, the equipped
// skin and the best bought position. The rules are the wings': skins are bought with coins in catalogue order,
// at most one position beyond the best bought, and up to ViewNextCount positions beyond it show as coming next.
// A skin lends its wearer climb energy once its model is on (the skin holder tells the climb controller).

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/asset_reference.h"
#include "engine/scene/behaviour.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"
#include "game/foundation/climb_energy.h"
#include "game/foundation/world.h"

namespace game {

class CharacterSkin_Data;
class UIPopupConfirm_CharacterSkin;

class CharacterSkin_Config : public engine::Asset, public IClimbEnergyConfig {
 public:
  static void Describe(engine::Fields<CharacterSkin_Config>& fields);

  std::string ID;
  std::string SkinName;
  std::string Description;
  std::string Energy = "1K";  ///< Compact-number text.
  std::string Cost = "1K";    ///< Coins, compact-number text.
  game::UnlockType UnlockType = game::UnlockType::Coin;
  std::string Thumbnail;  ///< Sprite path; empty: drawn from the model.
  engine::AssetReference AssetReference;

  /// The saved record; a Free skin's is marked unlocked on every read.
  CharacterSkin_Data& Data() const;
  bool IsUnlocked() const;
  bool IsEquipped() const;
  double CostConverted() const;
  double EnergyConverted() const override;
  int SortOrder() const;

  bool CanUnlock() const;
  bool IsViewNext() const;
  bool CanPreview() const;
  /// Marks the record unlocked and equips the skin.
  void Unlock();
  /// The best bought position becomes this skin's (the shop calls it before Unlock; offer stands do not).
  void SaveBest();
  /// Makes this the current skin and tells the player's skin holder.
  void Equip();
};

class CharacterSkin_Data {
 public:
  static void Describe(engine::Fields<CharacterSkin_Data>& fields);
  bool IsUnlocked() const { return _isUnlocked; }
  void Unlock() { _isUnlocked = true; }

 private:
  bool _isUnlocked = false;
};

class DataCharacterSkin : public ostrel::CDataBlock<DataCharacterSkin> {
 public:
  static void Describe(engine::Fields<DataCharacterSkin>& fields);
  /// The equipped skin's ID; a fresh record holds the first catalogue skin's, which it marks unlocked.
  static ostrel::CValue<std::string>& Current() { return instance()._current; }
  static ostrel::CValue<int>& Best() { return instance()._best; }
  /// The record of a skin, created locked on first request.
  static CharacterSkin_Data& Get(const std::string& ID);

 protected:
  void Init() override;

 private:
  std::map<std::string, CharacterSkin_Data> _data;
  ostrel::CValue<std::string> _current{std::string()};
  ostrel::CValue<int> _best{0};
};

class FactoryCharacterSkin : public ostrel::ScriptableObjectSingleton<FactoryCharacterSkin> {
 public:
  static void Describe(engine::Fields<FactoryCharacterSkin>& fields);

  static const std::vector<engine::Ref<CharacterSkin_Config>>& Configs();
  static int ViewNextCount();
  static const engine::AssetReference& ShopPopup();
  /// The skin of that ID; none for an empty or unknown one.
  static CharacterSkin_Config* Get(const std::string& ID);
  /// The worn skin; the first catalogue skin when the saved one is no longer in the catalogue.
  static CharacterSkin_Config* GetCurrent();
  /// The catalogue position; -1 for an empty ID, 0 for one not in the catalogue.
  static int GetOrder(const std::string& ID);
  /// Creates the skin offer popup and returns its offer component (none when the template has none).
  static UIPopupConfirm_CharacterSkin* GetConfirm();
  static const engine::AssetReference& ConfirmPopup();

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<CharacterSkin_Config>> _configs;
  int _viewNextCount = 10;
  engine::AssetReference _shopPopup;
  engine::AssetReference _confirmPopup;
  std::map<std::string, CharacterSkin_Config*> _cache;
  std::map<std::string, int> _orderCache;
};

/// On the root of a skin model: its body root and the anchor the character's wings follow.
class CharacterSkin : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CharacterSkin>& fields);
  engine::Transform* WingFollower() const { return _wingFollower.Get(); }
  void UpdateName() {}

  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Transform> _wingFollower;
};

}  // namespace game
