#pragma once
// The kinematic stack's skins: each skin's configuration (identifier, unlock type, template, pictures), its saved
// unlock record, the saved current skin, and the catalogue with the ladder layers and the respawn wait. Ladders
// are marked by the Ladder component.

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/asset_reference.h"
#include "engine/physics/physics_types.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/mono_cached.h"
#include "framework/core/scriptable_object_singleton.h"
#include "game/foundation/world.h"

namespace game {

class Character_SkinData {
 public:
  static void Describe(engine::Fields<Character_SkinData>& fields);
  bool isUnlocked() const { return _isUnlocked; }
  void Unlock() { _isUnlocked = true; }
  void Lock() { _isUnlocked = false; }

 private:
  bool _isUnlocked = false;
};

class Character_SkinConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<Character_SkinConfig>& fields);

  std::string ID;
  game::UnlockType UnlockType = game::UnlockType::Ads;
  engine::AssetReference Prefab;
  std::string Avatar;     ///< Sprite path.
  std::string Thumbnail;  ///< Sprite path.

  /// The saved record; a Free skin's reads as unlocked every time.
  Character_SkinData& Data() const;
  bool IsUnlocked() const { return Data().isUnlocked(); }
  bool IsSelected() const;
  bool IsCurrent() const { return IsSelected(); }
  /// Unlocks and makes this the current skin.
  void Unlock();
  void Lock();
  void Selected();
};

class DataCharacter : public ostrel::CDataBlock<DataCharacter> {
 public:
  static void Describe(engine::Fields<DataCharacter>& fields);
  /// The current skin's ID; a fresh record holds the first catalogue skin's.
  static ostrel::CValue<std::string>& Current() { return instance()._current; }
  /// The record of a skin, created locked on first request.
  static Character_SkinData& Get(const std::string& ID);
  /// The ID of the catalogue's first skin; empty for an empty catalogue.
  static std::string DefaultSkin();
  /// Wears the default skin again.
  static void ResetCurrent();

 protected:
  void Init() override;

 private:
  ostrel::CValue<std::string> _current;
  std::map<std::string, Character_SkinData> _data;
};

class FactoryCharacter : public ostrel::ScriptableObjectSingleton<FactoryCharacter> {
 public:
  static void Describe(engine::Fields<FactoryCharacter>& fields);

  static const std::vector<engine::Ref<Character_SkinConfig>>& Configs();
  static Character_SkinConfig* Get(const std::string& ID);
  /// The skin of the saved current ID; the first skin when that ID is unknown (none for an empty catalogue).
  static Character_SkinConfig* GetSkinCurrent();
  static engine::LayerMask LayerMaskLadder();
  static float RespawnAwaitDuration();

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<Character_SkinConfig>> _configs;
  engine::LayerMask _layerMaskLadder = 0;
  float _respawnAwaitDuration = 2.25f;
  std::map<std::string, engine::Ref<Character_SkinConfig>> _skinDict;  ///< By ID, the first wins; not saved.
};

/// Marks a ladder for the kinematic stack: its transform gives the ladder's local space (forward into the wall),
/// and `height` is the climbable height above its origin along local up.
class Ladder : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Ladder>& fields);
  float height() const { return _height; }
  void SetHeight(float value) { _height = value; }

 private:
  float _height = 4;
};

}  // namespace game
