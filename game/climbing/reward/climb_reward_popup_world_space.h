#pragma once
// The world-space popup shown above the player at each payout: "+" and the amount, and the time from the
// jump-off to the payout.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/text.h"

namespace game {

class BillboardText;

class ClimbRewardPopupWorldSpace : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ClimbRewardPopupWorldSpace>& fields);
  void SetRewardInfo(double rewardAmount, float fallTimeSeconds);

  engine::Ref<engine::Text> rewardText;  ///< The first text among the children when unset.
  engine::Ref<engine::Text> timeText;
  std::string timeFormat = "{0:F2}s";
  engine::Ref<BillboardText> billboard;  ///< Its own; added when missing.

 protected:
  void OnAwake() override;

 private:
  void Refresh();

  double reward = 0;
  float fallTime = 0;
};

}  // namespace game
