#pragma once
// The climbing world of ClimbTest with the player's economy on it: height tracker, coin reward calculator and
// fatigue, and a record of the toasts and coin flights the climb produced.

#include <string>
#include <vector>

#include "game/climbing/movement/climb_fatigue_system.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/reward/coin_reward_calculator.h"
#include "game/foundation/events.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

class EconomyTest : public ClimbTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  double Coins() const;
  /// Walks into the ladder zone until the climb starts; false when it never does.
  bool WalkOntoTheLadder();
  /// Holds up for `seconds`, then jumps off.
  void ClimbAndJumpOff(double seconds);
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  HeightTracker* tracker = nullptr;
  CoinRewardCalculator* calculator = nullptr;
  ClimbFatigueSystem* fatigue = nullptr;
  std::vector<std::string> toasts;
  std::vector<Currency_Spread_Info> spreads;

 private:
  int sink = 0;
  uint64_t spreadToken = 0;
};

}  // namespace game::test
