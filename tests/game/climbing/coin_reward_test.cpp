#include "game/climbing/movement/auto_climb_controller.h"
#include "game/foundation/game_static.h"
#include "tests/game/climbing/economy_fixture.h"

namespace game::test {

TEST_F(EconomyTest, TenSecondsOfAFreshClimbPayAbout1060CoinsAfterTheLanding) {
  float jumpOffHeight = -1;
  GameStatic::Get().OnJumpOffLadderInHeight.Add([&](float h) { jumpOffHeight = h; });
  double landedAt = -1, paidAt = -1;
  bool groundedWhenPaid = false;
  motor->OnLanded.Add([&](bool) { landedAt = runtime->GetTime().time; });
  calculator->OnRewardCollected().Add([&](double) {
    paidAt = runtime->GetTime().time;
    groundedWhenPaid = motor->IsGrounded();
  });

  ASSERT_TRUE(WalkOntoTheLadder());
  ClimbAndJumpOff(10);
  double pending = calculator->CurrentReward();
  EXPECT_NEAR(pending, 1063, 15);  // 26.6 units: 5 s at 3.22 u/s, a 3 s ramp to half speed, 2 s at half
  EXPECT_NEAR(jumpOffHeight, tracker->CurrentHeight(), 0.5f);
  EXPECT_EQ(Coins(), 0);

  ASSERT_TRUE(RunUntil([&] { return paidAt >= 0; }, 5)) << "never paid";
  EXPECT_TRUE(groundedWhenPaid);
  EXPECT_NEAR(paidAt - landedAt, 0.5, 1.5 / 60);
  EXPECT_DOUBLE_EQ(Coins(), pending);
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_EQ(spreads[0].Type, CurrencyType::Coin);
  EXPECT_DOUBLE_EQ(spreads[0].Amount, pending);
  EXPECT_EQ(spreads[0].StartPosition, glm::vec3(640, 360, 0));
  EXPECT_EQ(calculator->CurrentReward(), 0);
  EXPECT_TRUE(tracker->HasClimbed());  // the landing does not clear the climb status
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "YOU ARE GETTING TIRED!"), toasts.end());
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "YOU NEED TO REST FOR 3 SECONDS!"), toasts.end());
}

TEST_F(EconomyTest, RewardFollowsTheHeightWithTheFloorTheMinimumAndTheFactors) {
  struct Case {
    double coinFactor;
    float height;
    double reward;
  };
  const Case cases[] = {{1, 4, 0}, {1, 4.01f, 40.1}, {1, 100, 1000}, {0.05, 8, 5}, {0.05, 100, 50}, {0, 100, 1000}};
  Frames(1);
  for (const Case& c : cases) {
    GameStatic::Get().CoinFactor.value(c.coinFactor);
    EXPECT_NEAR(calculator->CalculateReward(c.height), c.reward, 1e-4) << c.coinFactor << " at " << c.height;
  }
  EXPECT_EQ(GameStatic::Get().CoinFactor.value(), 1);  // a factor of 0 is mended in the shared value
  GameStatic::Get().MapCoinMultiplier.value(3);        // taken when the calculator starts, not on change
  EXPECT_NEAR(calculator->CalculateReward(100), 1000, 1e-9);
}

TEST_F(EconomyTest, ALandingHighUpKeepsTheRewardUntilALandingNearTheGround) {
  climb->SetWingEnergy(150);  // about 20 units a second: the top before any fatigue
  ASSERT_TRUE(WalkOntoTheLadder());
  input->climb = 1;
  ASSERT_TRUE(RunUntil([&] { return !climb->IsClimbing(); }, 10)) << "never reached the top";
  input->move = {0, 0};
  input->climb = 0;
  Wait(2);  // the top-out lands on the platform, 240 m up
  ASSERT_TRUE(motor->IsGrounded());
  double pending = calculator->CurrentReward();
  EXPECT_GT(pending, 40 * kWallHeight);  // the height of the last ladder frame, up to the zone's end
  EXPECT_LT(pending, 40 * (kWallHeight + 3));
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(calculator->IsWaitingToCollect());

  input->move = {0, 1};  // walk off the far edge of the platform
  ASSERT_TRUE(RunUntil([&] { return Coins() > 0; }, 10)) << "never paid";
  EXPECT_DOUBLE_EQ(Coins(), pending);
  EXPECT_LT(player->GetTransform().Position().y, 0.5f);
}

TEST_F(EconomyTest, AHopDuringTheDelayPaysOnlyAfterTheNextLanding) {
  ASSERT_TRUE(WalkOntoTheLadder());
  ClimbAndJumpOff(2);
  double pending = calculator->CurrentReward();
  ASSERT_GT(pending, 0);
  ASSERT_TRUE(RunUntil([&] { return calculator->IsWaitingToCollect(); }, 5));
  Wait(0.3);
  input->jump = true;
  ASSERT_TRUE(RunUntil([&] { return !motor->IsGrounded(); }, 0.2));
  Wait(0.3);  // the delay ends in the air
  EXPECT_EQ(Coins(), 0);
  ASSERT_TRUE(RunUntil([&] { return Coins() > 0; }, 3));
  EXPECT_DOUBLE_EQ(Coins(), pending);
  Wait(1);
  EXPECT_DOUBLE_EQ(Coins(), pending);  // once
}

// A hop with the stick forward grabs the ladder while the delay runs; the new climb must not overwrite the reward.
TEST_F(EconomyTest, AClimbStartedDuringTheDelayPaysTheLandedRewardFirst) {
  ASSERT_TRUE(WalkOntoTheLadder());
  ClimbAndJumpOff(3);
  double pending = calculator->CurrentReward();
  ASSERT_TRUE(RunUntil([&] { return calculator->IsWaitingToCollect(); }, 5));
  input->move = {0, 1};
  input->jump = true;
  input->climb = 1;
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 2)) << "never grabbed the ladder again";
  EXPECT_DOUBLE_EQ(Coins(), pending);
  Wait(1);
  EXPECT_DOUBLE_EQ(Coins(), pending);
  EXPECT_LT(calculator->CurrentReward(), pending);  // the new climb counts from its own height
}

// Closing the window runs no further frame: the quit itself pays the landed reward, before the wallet is saved.
TEST_F(EconomyTest, AQuitDuringTheDelayKeepsTheClimbsCoinsInTheSave) {
  EXPECT_EQ(Coins(), 0);  // the wallet is loaded, so its save waits for the quit
  ASSERT_TRUE(WalkOntoTheLadder());
  ClimbAndJumpOff(3);
  double pending = calculator->CurrentReward();
  ASSERT_GT(pending, 0);
  ASSERT_TRUE(RunUntil([&] { return calculator->IsWaitingToCollect(); }, 5));
  ASSERT_TRUE(motor->IsGrounded());
  EXPECT_EQ(Coins(), 0);
  runtime->Quit();
  EXPECT_DOUBLE_EQ(Coins(), pending);

  runtime.reset();  // a fresh start reads the wallet from the save
  engine::RuntimeSettings settings;
  settings.dataDir = dataDir.string();
  runtime = std::make_unique<engine::Runtime>(settings);
  EXPECT_DOUBLE_EQ(Coins(), pending);
}

TEST_F(EconomyTest, DoublingPaysTwiceOncePerClimbOnTheLadderInTheFallOrWhileThePayoutWaits) {
  enum class When { OnTheLadder, InTheFall, WhileThePayoutWaits };
  for (When when : {When::OnTheLadder, When::InTheFall, When::WhileThePayoutWaits}) {
    SCOPED_TRACE(when == When::OnTheLadder ? "doubled on the ladder"
                 : when == When::InTheFall ? "doubled in the fall"
                                           : "doubled after the landing, before the payout");
    double before = Coins();
    std::vector<bool> doubledEvents;
    uint64_t token = calculator->OnRewardDoubledStatusChanged().Add([&](bool d) { doubledEvents.push_back(d); });
    ASSERT_TRUE(WalkOntoTheLadder());
    input->climb = 1;
    Wait(2);
    double reward = 0;
    if (when == When::OnTheLadder) {
      reward = calculator->CurrentReward();
      calculator->DoubleReward();
      EXPECT_DOUBLE_EQ(calculator->CurrentReward(), 2 * reward);
      input->climb = 0;  // stays at this height
      Frames(1);
      calculator->DoubleReward();
      EXPECT_DOUBLE_EQ(calculator->CurrentReward(), 2 * reward);
    }
    ClimbAndJumpOff(0);
    if (when == When::InTheFall) Frames(5);
    if (when == When::WhileThePayoutWaits) {
      ASSERT_TRUE(RunUntil([&] { return calculator->IsWaitingToCollect(); }, 5));
      EXPECT_DOUBLE_EQ(Coins(), before);
    }
    if (when != When::OnTheLadder) {
      reward = calculator->CurrentReward();
      calculator->DoubleReward();
      calculator->DoubleReward();
      EXPECT_DOUBLE_EQ(calculator->CurrentReward(), 2 * reward);
    }
    ASSERT_TRUE(RunUntil([&] { return Coins() > before; }, 5));
    EXPECT_DOUBLE_EQ(Coins() - before, 2 * reward);
    EXPECT_EQ(doubledEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(calculator->HasDoubledReward());
    calculator->OnRewardDoubledStatusChanged().Remove(token);
    input->move = {0, 0};
    Wait(1.5);  // the climb cooldown
  }
}

TEST_F(EconomyTest, NothingToDoubleAndAnOrdinaryJumpBeforeAnyClimbChangeNothing) {
  int doubled = 0;
  calculator->OnRewardDoubledStatusChanged().Add([&](bool) { ++doubled; });
  Frames(2);
  calculator->DoubleReward();
  EXPECT_EQ(doubled, 0);
  EXPECT_FALSE(calculator->HasDoubledReward());
  input->jump = true;
  Wait(1.5);
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_FALSE(calculator->IsWaitingToCollect());
  EXPECT_EQ(Coins(), 0);
}

}  // namespace game::test
