#pragma once
// The game's fixed values: the home scene, the climb height that normalises progress, every user message
// and the layers the hatch reveal culls.

#include <string>

namespace game {

class GameConstants {
 public:
  static constexpr int SceneHome = 1;
  static constexpr float ClimbHeightMax = 13000;
  static inline const std::string Empty;
  static inline const std::string WatchRewardFailedMsg = "You didn’t finish watching the ad. No reward was granted.";
  static inline const std::string WatchRewardSuccessMsg = "Thanks for watching! Enjoy your reward.";
  static inline const std::string MsgNotEnoughMoney = "Not Enough Money!";
  static inline const std::string MsgNotEnoughCup = "Not Enough Cup!";
  static inline const std::string ComeBackTomorrow = "Come back tomorrow to claim your next reward!";
  static inline const std::string NotEnoughTime = "Reward not available yet. Keep playing!";
  static inline const std::string MsgNoSlotToHatchPet = "Not enough slots to hatch a new pet!";
  static inline const std::string MsgUnlockWingBySortOrder = "You need to unlock the wings in order!";
  static inline const std::string MsgReceivePet = "You received a new pet: {0}!";
  static inline const std::string MsgCannotDeleteLockedPet = "You cannot delete this pet because it is locked.";
  static inline const std::string MsgUnlockSkinBySortOrder = "You need to unlock the character skins in order!";
  static inline const std::string MsgReceivedSpinsByGem = "You received {0} spins for exchanging gems!";
  static inline const std::string MsgCraftSuccessfully = "Succesfully crate a big Pet!";
  static inline const std::string StateDeath = "Death";

  /// Layer numbers of "Player", "Pet" and "Gacha"; -1 when the project lacks one (asked again then).
  static int LayerPlayer();
  static int LayerPet();
  static int LayerSummon();
};

}  // namespace game
