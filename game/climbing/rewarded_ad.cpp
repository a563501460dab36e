/*
 * Passes the callback on by move and keeps no state of its own.
 */
#include "game/climbing/rewarded_ad.h"

#include "game/foundation/ads_helper.h"

namespace game {

void RewardedAd::Show(Answer onReward) {
  AdsHelper::ShowRewarded(std::move(onReward), AdsPlacement::Unset);
}

}  // namespace game
