/*
 * Puts the tracker, reward calculator and fatigue on the climbing player, and records toasts and
 * coin flights for the tests to read. Both recorders capture this fixture, so TearDown detaches
 * them before the base world goes.
 */
#include "tests/game/climbing/economy_fixture.h"

#include "game/foundation/currency.h"

namespace game::test {

void EconomyTest::SetUp() {
  ClimbTest::SetUp();
  tracker = &player->AddComponent<HeightTracker>();
  calculator = &player->AddComponent<CoinRewardCalculator>();
  fatigue = &player->AddComponent<ClimbFatigueSystem>();
  // Toasts are picked out of the log: a line "toast: X" is stored as "X", and lines without the
  // prefix are dropped.
  sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
    constexpr std::string_view kToast = "toast: ";
    if (line.starts_with(kToast)) toasts.emplace_back(line.substr(kToast.size()));
  });
  spreadToken = ostrel::StaticBus<Event_Currency_SpreadStart>::Subscribe(
      [this](const Event_Currency_SpreadStart* e) { spreads.push_back(e->Info); });
}

void EconomyTest::TearDown() {
  engine::Log::RemoveSink(sink);
  ostrel::StaticBus<Event_Currency_SpreadStart>::Unsubscribe(spreadToken);
  ClimbTest::TearDown();
}

double EconomyTest::Coins() const {
  return DataCurrency::Get(CurrencyType::Coin).value();
}

bool EconomyTest::WalkOntoTheLadder() {
  input->move = {0, 1};
  return RunUntil([&] { return climb->IsClimbing(); }, 5);
}

void EconomyTest::ClimbAndJumpOff(double seconds) {
  input->climb = 1;
  Wait(seconds);
  // Stick and climb input are released before the jump frame, so only the jump acts in it.
  input->move = {0, 0};
  input->climb = 0;
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
}

}  // namespace game::test
