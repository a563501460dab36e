#pragma once
// The world catalogue: one World_Config per world (its scene, its price in cups, its coin and climb-speed
// multipliers), listed in order by FactoryWorld. Switching to a world stores it as current and loads its scene
// behind the transition; buying one raises the best world.

#include <string>
#include <vector>

#include "framework/core/scriptable_object_singleton.h"

namespace game {

struct World_Data;
class World_Selection;

enum class UnlockType : int32_t { Free = 0, Coin = 1, Gem = 2, Cup = 3, Ads = 999 };

class World_Config : public engine::Asset {
 public:
  static void Describe(engine::Fields<World_Config>& fields);

  /// CostCup parsed; an empty or unreadable price is free.
  double CostConverted() const;
  /// The saved record; a Free world marks it unlocked on reading.
  World_Data& Data() const;
  const std::string& SceneName() const { return _sceneName; }
  void SetSceneName(std::string name) { _sceneName = std::move(name); }
  bool IsUnlocked() const;
  bool IsSelected() const;
  /// Unlocks the world; a new best world also moves the gift for time played to its tier.
  void Unlock();
  /// Goes to the world unless its scene is already active. When the scene fails to load, the previous world
  /// and multipliers come back (from the splash: the first world of the catalogue is tried instead).
  void Switch();

  int ID = 1;
  std::string WorldName;
  std::string Thumbnail;  ///< Sprite path.
  std::string CostCup;
  UnlockType unlockType = UnlockType::Cup;
  bool IsCommingSoon = false;
  double coinMultiplier = 1;
  double climbMultiplier = 1;

 private:
  std::string _sceneName;
};

class FactoryWorld : public ostrel::ScriptableObjectSingleton<FactoryWorld> {
 public:
  static void Describe(engine::Fields<FactoryWorld>& fields);
  static std::vector<World_Config*> Configs();
  /// The first world with that ID, or none.
  static World_Config* Get(int ID);
  /// The saved current world; a saved ID that left the catalogue answers the first world.
  static World_Config* GetCurrent();
  static const std::string& SelectionPopup();
  /// Opens the selection template as a popup; its World_Selection, or none without a template or a popup.
  static World_Selection* GetSelection();

 private:
  std::vector<engine::Ref<World_Config>> _configs;
  std::string _selectionPopup;  ///< Template of the world selection popup.
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::UnlockType> {
  static constexpr std::pair<game::UnlockType, const char*> values[] = {{game::UnlockType::Free, "Free"},
                                                                        {game::UnlockType::Coin, "Coin"},
                                                                        {game::UnlockType::Gem, "Gem"},
                                                                        {game::UnlockType::Cup, "Cup"},
                                                                        {game::UnlockType::Ads, "Ads"}};
};
}  // namespace engine
