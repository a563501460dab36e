#include "game/climbing/rewarded_ad.h"

#include "engine/core/static_state.h"
#include "game/climbing/notify.h"

namespace game {

namespace {
constexpr const char* kNoAdsText = "No ads available at the moment, try again later!";

RewardedAd::Service& CurrentService() {
  static RewardedAd::Service service;
  static bool registered = [] {
    engine::StaticState::OnReset([] { service = nullptr; });
    return true;
  }();
  (void)registered;
  return service;
}
}  // namespace

void RewardedAd::Show(Answer onReward) {
  if (RewardedAd::Service& service = CurrentService()) {
    service(std::move(onReward));
    return;
  }
  Notify(kNoAdsText);
  if (onReward) onReward(false);
}

void RewardedAd::SetService(Service service) {
  CurrentService() = std::move(service);
}

}  // namespace game
