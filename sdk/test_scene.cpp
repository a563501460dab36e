/*
 * Brings the SDK up from OnAwake, switches the remote configuration to test mode and then wires
 * the buttons to the advertisement calls. The current scene is kept in one resettable slot, which
 * OnAwake fills and OnDestroy empties.
 */
#include "sdk/test_scene.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/ui/button.h"
#include "sdk/quenlo_ads_sdk.h"
#include "sdk/quenlo_sdk.h"
#include "sdk/remote_config.h"

VANTER_TYPE(quenlo::TestScene, "Quenlo.TestScene", engine::Behaviour);

namespace quenlo {

namespace {
TestScene*& TheInstance() {
  return engine::ResettableState<TestScene*>();
}
}  // namespace

void TestScene::Describe(engine::Fields<TestScene>& f) {
  f.Add("btnShowInterstitial", &TestScene::btnShowInterstitial)
      .Add("btnShowRewarded", &TestScene::btnShowRewarded)
      .Add("btnShowBannerCollapsible", &TestScene::btnShowBannerCollapsible)
      .Add("btnHideBannerCollapsible", &TestScene::btnHideBannerCollapsible);
}

TestScene* TestScene::INSTANCE() {
  return TheInstance();
}

void TestScene::OnAwake() {
  TheInstance() = this;
  try {
    QuenloSdk::InitOnStartup();
  } catch (const std::exception& e) {
    engine::Log::Error("Quenlo SDK start-up stopped: {}", e.what());
  }
  // Reached even when the start-up above threw, so the buttons are still wired after a failed
  // start.
  RemoteConfig::SetTestMode();
  if (engine::Button* b = btnShowInterstitial.Get())
    b->onClick.AddListener(*this, [] { QuenloAdsSdk::ShowInterstitial(kInterstitialPlacement); });
  if (engine::Button* b = btnShowRewarded.Get())
    b->onClick.AddListener(*this, [] { QuenloAdsSdk::ShowRewarded([](bool) {}, kRewardedPlacement); });
  if (engine::Button* b = btnShowBannerCollapsible.Get()) b->onClick.AddListener(*this, [] {});
  if (engine::Button* b = btnHideBannerCollapsible.Get()) b->onClick.AddListener(*this, [] {});
}

void TestScene::OnDestroy() {
  // A scene that awoke later has already taken the slot; the check keeps an older one from wiping
  // that newer entry as it goes.
  if (TheInstance() == this) TheInstance() = nullptr;
}

}  // namespace quenlo
