// Haptic feedback of the game: each kind plays its effect on the vibrator, nothing plays while the saved switch
// is off, and a vibrator that cannot be reached never stops the caller.

#include <gtest/gtest.h>

#include "framework/presentation/haptics/vibration.h"
#include "game/foundation/game_master_init.h"
#include "game/foundation/settings.h"
#include "tests/engine/engine_fixture.h"

namespace game {
namespace {

using Request = engine::VibratorRequest;

class HapticFeedbackTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = std::make_shared<engine::LocalVibratorPlatform>();
    ostrel::VibrationAndroid::SetPlatform(platform);
  }
  std::shared_ptr<engine::LocalVibratorPlatform> platform;
};

TEST_F(HapticFeedbackTest, EachKindPlaysItsEffectAndOthersNothing) {
  struct Case {
    void (*ask)();
    engine::VibrationEffect::Kind kind;
    int64_t firstOn;  // the first pulse's length
  } cases[] = {
      {&VibrationManager::Selection, engine::VibrationEffect::Kind::OneShot, 20},
      {&VibrationManager::LightImpact, engine::VibrationEffect::Kind::OneShot, 20},
      {&VibrationManager::MediumImpact, engine::VibrationEffect::Kind::OneShot, 40},
      {&VibrationManager::HeavyImpact, engine::VibrationEffect::Kind::OneShot, 80},
      {&VibrationManager::Success, engine::VibrationEffect::Kind::Waveform, 20},
      {&VibrationManager::Warning, engine::VibrationEffect::Kind::Waveform, 80},
      {&VibrationManager::Failure, engine::VibrationEffect::Kind::Waveform, 40},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    platform->requests.clear();
    cases[i].ask();
    ASSERT_EQ(platform->requests.size(), 1u) << "case " << i;
    const engine::VibrationEffect& effect = platform->requests[0].effect;
    EXPECT_EQ(effect.kind, cases[i].kind) << "case " << i;
    const auto& t = effect.timings;
    EXPECT_EQ(cases[i].kind == engine::VibrationEffect::Kind::OneShot ? t[0] : t[1], cases[i].firstOn) << i;
  }
  platform->requests.clear();
  VibrationManager::Vibrate(-1);
  VibrationManager::Vibrate(7);
  EXPECT_TRUE(platform->requests.empty());
}

TEST_F(HapticFeedbackTest, TheSavedSwitchSilencesItAtOnce) {
  GameMasterInit::InitSettings();
  DataSettings::vibration().value(false);
  VibrationManager::HeavyImpact();
  EXPECT_TRUE(platform->requests.empty());
  DataSettings::vibration().value(true);
  VibrationManager::HeavyImpact();
  EXPECT_EQ(platform->requests.size(), 1u);
}

TEST_F(HapticFeedbackTest, AnUnreachableVibratorIsOnlyAWarning) {
  platform->failApiLevel = true;
  EXPECT_NO_THROW(VibrationManager::HeavyImpact());
  EXPECT_TRUE(platform->requests.empty());
}

}  // namespace
}  // namespace game
