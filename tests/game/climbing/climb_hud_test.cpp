/*
 * Runs the economy climbing world with the real HUD template on top and checks that what the
 * player sees follows the game. Climbing and jumping off drive the height, the reward and the
 * payout, and the tests then read the panel, popup, marker and buttons found by their path in the
 * template. Clicks on the auto-climb button switch the controller, with a fake advertisement
 * source holding its answer until the test gives it. Several tests end by requiring an empty error
 * log, since a broken binding can show up there rather than in a widget.
 */
#include "engine/content/content_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/utils_number.h"
#include "game/climbing/camera/orbit_camera_controller.h"
#include "game/climbing/input/auto_climb_ui.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "game/climbing/reward/character_marker_ui.h"
#include "game/climbing/reward/climb_reward_popup_world_space.h"
#include "game/climbing/reward/height_display_ui.h"
#include "game/climbing/reward/reward_display_ui.h"
#include "game/climbing/reward/world_reward_ui.h"
#include "game/climbing/rewarded_ad.h"
#include "tests/game/climbing/economy_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game::test {

/// The climbing world with the game's HUD template over it, as the world scene has it.
class ClimbHudTest : public EconomyTest {
 protected:
  // The order is the world and player, then the UI module and screen size, then the template. A
  // load that logs an error fails here rather than later in a test.
  void SetUp() override {
    EconomyTest::SetUp();
    ui = &runtime->AddModule(std::make_unique<engine::UiSystem>());
    ui->SetScreenSize({1280, 720});
    hud = &engine::ContentLoader::Instantiate("templates/hud/gameplay_hud.yaml");
    ASSERT_EQ(engine::Log::ErrorCount(), 0);
  }
  // Throws instead of returning null, so a path renamed in the template fails the test with its
  // name and callers can use the reference unchecked.
  engine::SceneObject& Find(std::string_view path) {
    engine::SceneObject* o = hud->Find(path);
    if (!o) throw std::runtime_error("no " + std::string(path) + " in the HUD");
    return *o;
  }
  engine::SceneObject& Panel() { return Find("ClimbReward/Reward/Panel"); }
  engine::SceneObject& DoubleButton() { return Find("ClimbReward/Reward/Panel/Double"); }
  std::string Amount() { return Find("ClimbReward/Reward/Panel/Amount").GetComponent<engine::Text>()->GetText(); }
  WorldRewardUI& Popups() { return *Find("ClimbReward").GetComponent<WorldRewardUI>(); }

  engine::UiSystem* ui = nullptr;
  engine::SceneObject* hud = nullptr;
};

TEST_F(ClimbHudTest, ThePanelFollowsTheClimbAndOnePayoutPopsUpOnce) {
  Frames(2);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_FALSE(DoubleButton().ActiveSelf());
  // The wiring and the displays have both bound by now; a further rebind must not add a second binding.
  Popups().SetReferencesToPlayer(player);
  Find("ClimbReward/Reward").GetComponent<RewardDisplayUI>()->SetReferencesToPlayer(player);

  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  ASSERT_TRUE(RunUntil([&] { return Panel().ActiveSelf(); }, 2)) << "the panel never showed";
  EXPECT_GT(tracker->CurrentHeight(), CoinRewardCalculator::kRewardHeightFloor);
  EXPECT_TRUE(DoubleButton().ActiveSelf());
  Wait(1);
  EXPECT_EQ(Amount(), ostrel::UtilsNumber::Format(calculator->CurrentReward()));

  // Jumping off withdraws the doubling offer at once, while the panel stays until the coins are
  // paid.
  ClimbAndJumpOff(0);
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_FALSE(DoubleButton().ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Coins() > 0; }, 5));
  EXPECT_FALSE(Panel().ActiveSelf());
  // One payout must give one popup; a reward display bound twice would raise two.
  ASSERT_EQ(Popups().ActivePopupCount(), 1u);
  engine::SceneObject* popup = Popups().ActivePopups()[0].Get();
  ASSERT_NE(popup, nullptr);
  auto* info = popup->GetComponent<ClimbRewardPopupWorldSpace>();
  EXPECT_EQ(info->rewardText->GetText(), "+" + ostrel::UtilsNumber::Format(Coins()));
  EXPECT_GT(popup->GetTransform().Position().y, player->GetTransform().Position().y + 1);
  Wait(3.1);
  EXPECT_EQ(Popups().ActivePopupCount(), 0u);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ClimbHudTest, AutoClimbIsFreeOnceThenCostsAnAdvertisement) {
  engine::SceneObject& button = Find("ClimbReward/AutoClimb/Button");
  engine::SceneObject& adMark = Find("ClimbReward/AutoClimb/Button/Ad");
  auto* autoClimb = player->GetComponent<AutoClimbController>();
  Frames(1);
  EXPECT_FALSE(button.ActiveSelf());
  ASSERT_TRUE(WalkOntoTheLadder());
  EXPECT_TRUE(button.ActiveSelf());
  input->move = {0, 0};
  button.GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(autoClimb->IsAutoClimbing());
  EXPECT_FALSE(autoClimb->HasFreeAutoClimbsLeft());
  EXPECT_EQ(button.GetComponent<engine::Image>()->SpritePath(), "sprites/hud/auto_climb_on.svg");
  EXPECT_FALSE(adMark.ActiveSelf());

  button.GetComponent<engine::Button>()->Click();  // off again
  EXPECT_FALSE(autoClimb->IsAutoClimbing());
  EXPECT_TRUE(adMark.ActiveSelf());
  button.GetComponent<engine::Button>()->Click();  // no advertisement ready: stays off, the user is told
  EXPECT_FALSE(autoClimb->IsAutoClimbing());
  EXPECT_EQ(toasts.back(), "No ads available at the moment, try again later!");

  auto ads = std::make_shared<test::FakeAdsMediation>();
  AdsHelper::SetMediation(ads);
  // A reference into the fake, not a copy: each click stores a new answer there, and the call
  // after the HUD's destruction must use the latest one. The shared pointer keeps it alive.
  RewardedAd::Answer& pending = ads->pending;
  button.GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(pending);
  Frames(3);  // the advertisement plays
  pending(true);
  EXPECT_TRUE(autoClimb->IsAutoClimbing());

  ClimbAndJumpOff(0);
  EXPECT_FALSE(autoClimb->IsAutoClimbing());
  EXPECT_FALSE(button.ActiveSelf());
  // An answer that comes after the HUD is gone does no harm.
  Wait(1.5);
  input->move = {0, 1};
  ASSERT_TRUE(WalkOntoTheLadder());
  button.GetComponent<engine::Button>()->Click();
  engine::Engine().Destroy(*hud);
  Frames(1);
  pending(false);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ClimbHudTest, ThePlayersMarkerClimbsTheBarAndShowsItsHeight) {
  auto* bar = Find("ClimbReward/HeightBar").GetComponent<HeightDisplayUI>();
  Frames(2);
  const HeightDisplayUI::CharacterMarkerData* marker = bar->MarkerOf(*player);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(bar->MarkerCount(), 1u);
  EXPECT_EQ(tracker->OnHeightChanged().Count(), 2u);  // the calculator and the bar, once each
  auto* rect = marker->rectTransform->AsRect();
  EXPECT_NEAR(rect->AnchoredPosition().y, -190, 1e-3f);  // the bottom of a 380-unit track
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  Wait(2);
  float h = tracker->CurrentHeight();
  // The marker rises along the track in proportion to 13000 units of height. A height of 6.5 moves
  // it 0.19, from -190 to -189.81, so the tolerance has to stay well under that for an unmoved
  // marker to fail.
  EXPECT_NEAR(rect->AnchoredPosition().y, -190 + 380 * h / 13000, 1e-2f);
  auto* text = marker->markerUI->HeightText();
  // std::round sends halves away from zero while the format alone rounds them to even: 2.5 gives
  // "3m" here but would give "2m" without the round.
  EXPECT_EQ(text->GetText(), fmt::format("{:.0f}m", std::round(h)));
  EXPECT_TRUE(text->Owner().ActiveInHierarchy());
}

}  // namespace game::test

namespace game::test {

TEST_F(ClimbHudTest, WalkingOffTheTopHidesTheDoubleButtonOnceTheFallIsFast) {
  // The speed becomes 3 + (150 + 1) / 9, about 19.8 units a second, so the 60-unit wall takes some
  // three seconds and ends below the Light mark at five times the speed, 98.9.
  climb->SetWingEnergy(150);  // the top before any fatigue
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  ASSERT_TRUE(RunUntil([&] { return !climb->IsClimbing(); }, 10));
  input->move = {0, 0};
  input->climb = 0;
  Wait(2);
  EXPECT_TRUE(Panel().ActiveSelf());  // the pending reward, still on offer
  EXPECT_TRUE(DoubleButton().ActiveSelf());
  input->move = {0, 1};  // off the far edge: no jump-off hides the button this time
  ASSERT_TRUE(RunUntil([&] { return movement->IsFastFalling(); }, 5));
  double fastSince = runtime->GetTime().unscaledTime;
  ASSERT_TRUE(RunUntil([&] { return !DoubleButton().ActiveSelf(); }, 1));
  // Half a second for the button to react, plus a frame and a half because the state is sampled
  // once a frame: 0.525 s.
  EXPECT_LE(runtime->GetTime().unscaledTime - fastSince, 0.5 + 1.5 / 60);
  EXPECT_TRUE(Panel().ActiveSelf());
}

// A scene unload destroys in no fixed order: the HUD and the camera may go after the player they listen to.
TEST_F(ClimbHudTest, AHudAndACameraThatOutliveThePlayerLetGoOfItQuietly) {
  engine::SceneObject& eye = Active().CreateObject("Camera");
  eye.SetActive(false);
  eye.AddComponent<OrbitCameraController>().SetTarget(&player->GetTransform());
  eye.SetActive(true);
  Frames(2);
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  Wait(1);
  // Destroyed in mid-climb, while the HUD and the camera are both bound to it; the frames before
  // their own removal make them update without a player.
  engine::Engine().Destroy(*player);
  Frames(2);
  engine::Engine().Destroy(*hud);
  engine::Engine().Destroy(eye);
  Frames(2);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace game::test
