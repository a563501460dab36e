#pragma once
// Game-wide state without a scene object to own it: the registered player, the factors the climb reward and
// the climb speed multiply by, the splash flag, the registry of open shop and offer popups, pause and
// unpause, and layer culling. Main thread only; everything resets with the engine.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/object/object.h"
#include "framework/core/c_value.h"

namespace engine {
class CharacterController;
}

namespace game {

class VanterCharacter;
class Gacha_Popup;
class Wing_Shop;
class CharacterSkin_Shop;
class UIPopupConfirm_Pet;
class UIPopupConfirm_Wing;
class UIPopupConfirm_CharacterSkin;
class World_Selection;
class Pet_Config;
class Player;

class GameStatic {
 public:
  struct State {
    engine::Ref<VanterCharacter> VanterPlayer;
    engine::Ref<engine::CharacterController> PlayerController;
    ostrel::CValue<double> CoinFactor{1.0};
    ostrel::CValue<double> WingEnergy{1.0};
    engine::Event<bool> EventGacha;
    ostrel::CValue<double> MapCoinMultiplier{1.0};
    ostrel::CValue<double> MapClimbSpeedMultiplier{1.0};
    engine::Event<float> OnJumpOffLadderInHeight;
    engine::Ref<game::Player> Player;  ///< The kinematic stack's player; nothing assigns it.
    engine::Ref<Gacha_Popup> GachaPopup;
    engine::Ref<Wing_Shop> WingShop;
    engine::Ref<CharacterSkin_Shop> CharacterSkinShop;
    engine::Ref<UIPopupConfirm_Pet> PopupConfirmPet;
    engine::Ref<UIPopupConfirm_Wing> PopupConfirmWing;
    engine::Ref<UIPopupConfirm_CharacterSkin> PopupConfirmCharacterSkin;
    engine::Ref<World_Selection> WorldSelection;
    bool InitializedFromSplash = false;
  };
  /// The one state record; fields are named as the game reads them (GameStatic::Get().CoinFactor).
  static State& Get();

  static void SetPlayer(VanterCharacter* character);
  static void SetLockPlayer(bool isLocked);
  /// The player's grounded flag; true when no player controller is registered.
  static bool IsStableOnGround();
  static bool IsSplash();
  /// Time scale 0 and global audio pause; Unpause sets the time scale back to 1.
  static void Pause();
  static void Unpause();
  /// Adds the pet, equips the best and sorts the rest; false when the inventory had no room for it (callers
  /// check for room before they charge or claim).
  static bool ReceivePet(Pet_Config* config);

  static void CullLayer(const std::string& layerName);
  static void CullLayer(int layer);
  static void CullLayers(const std::vector<std::string>& layerNames);
  static void CullLayers(const std::vector<int>& layers);
  static void RestoreLayer(const std::string& layerName);
  static void RestoreLayer(int layer);
  static void RestoreLayers(const std::vector<std::string>& layerNames);
  static void RestoreLayers(const std::vector<int>& layers);

  static void CloseGacha();
  static void CloseWingShop();
  static void CloseCharacterSkinShop();
  static void ClosePopupConfirmPet();
  static void ClosePopupConfirmWing();
  static void ClosePopupConfirmCharacterSkin();
  static void CloseWorldSelection(std::function<void()> onClosed);

  static void Load();
  static void LoadWingFactor();
  static void LoadCharacterSkinFactor() {}
  static void LoadCoinFactor();
};

}  // namespace game
