// Haptics against the local vibrator: what each API level plays, how strengths are chosen and clamped, and what
// happens when the device has no vibrator or its look-ups fail.

#include "framework/presentation/haptics/vibration.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

using Kind = engine::VibratorRequest::Kind;

// VibrationAndroid keeps its platform in static state, so a test installs its own before the first
// call. Installing another one starts afresh: the new platform is looked up again and has its own
// list of requests.
class VibrationTest : public engine::test::EngineTest {
 protected:
  // The platform is shared with VibrationAndroid, so a test can still change its switches after
  // installing it. They are read when the module first needs them, not here.
  std::shared_ptr<engine::LocalVibratorPlatform> Install(int apiLevel, bool amplitudeControl = true) {
    auto platform = std::make_shared<engine::LocalVibratorPlatform>();
    platform->apiLevel = apiLevel;
    platform->amplitudeControl = amplitudeControl;
    VibrationAndroid::SetPlatform(platform);
    return platform;
  }
};

TEST_F(VibrationTest, OneShotStrengthFollowsTheLevelAndTheAmplitude) {
  struct Case {
    int apiLevel;
    bool amplitudeControl;
    int defaultAmplitude;
    int amplitude;
    Kind played;
    int strength;  // of the one-shot effect; unused for timed vibrations
  } cases[] = {
      {26, true, 180, -1, Kind::Effect, 255},   // negative: full strength
      {26, true, 180, 300, Kind::Effect, 255},  // above the range: full strength
      {26, true, 180, 0, Kind::Effect, 180},    // 0: the device's default
      {26, true, 900, 0, Kind::Effect, 255},    // the default clamped to the range
      {26, true, 180, 77, Kind::Effect, 77},
      {26, false, 180, 77, Kind::Effect, 255},  // no amplitude control: full strength
      {25, true, 180, 77, Kind::Timed, 0},      // before effects: the length alone
  };
  for (const Case& c : cases) {
    auto platform = Install(c.apiLevel, c.amplitudeControl);
    // Has to be set before Vibrate, which is what reads it. A case with amplitude 0 plays this
    // value, clamped: 180 stays 180, 900 becomes 255.
    platform->defaultAmplitude = c.defaultAmplitude;
    // The int64_t argument picks the overload that takes a length in milliseconds. The final false
    // asks for no cancel first, which is why exactly one request is expected.
    VibrationAndroid::Vibrate(int64_t{33}, c.amplitude, false);
    ASSERT_EQ(platform->requests.size(), 1u) << "level " << c.apiLevel << " amplitude " << c.amplitude;
    const engine::VibratorRequest& r = platform->requests[0];
    EXPECT_EQ(r.kind, c.played);
    // A timed vibration carries no strength, so the 0 in the table's last row is never compared.
    if (c.played == Kind::Timed) {
      EXPECT_EQ(r.milliseconds, 33);
    } else {
      EXPECT_EQ(r.effect.kind, engine::VibrationEffect::Kind::OneShot);
      EXPECT_EQ(r.effect.timings, (std::vector<int64_t>{33}));
      EXPECT_EQ(r.effect.amplitudes, (std::vector<int>{c.strength})) << "amplitude " << c.amplitude;
    }
  }
}

TEST_F(VibrationTest, ImpactsDifferOnlyInLengthBeforeLevel26) {
  auto platform = Install(25);
  // Without strengths the length has to tell the impacts apart, and it doubles at each step: 20,
  // 40, 80 ms.
  VibrationAndroid::Vibrate(VibrationType::ImpactLight);
  VibrationAndroid::Vibrate(VibrationType::ImpactMedium);
  VibrationAndroid::Vibrate(VibrationType::ImpactHeavy);
  ASSERT_EQ(platform->requests.size(), 3u);
  for (const auto& r : platform->requests) EXPECT_EQ(r.kind, Kind::Timed);
  EXPECT_EQ(platform->requests[0].milliseconds, 20);
  EXPECT_EQ(platform->requests[1].milliseconds, 40);
  EXPECT_EQ(platform->requests[2].milliseconds, 80);
}

TEST_F(VibrationTest, PatternStrengthsAreClampedOrDroppedWhenTheyDoNotFit) {
  auto platform = Install(26);
  VibrationAndroid::Vibrate(VibrationType::Success);
  ASSERT_EQ(platform->requests.size(), 1u);
  // A reference into the request list, so it is checked before the next Vibrate adds an entry and
  // possibly moves the storage.
  const engine::VibrationEffect& success = platform->requests[0].effect;
  EXPECT_EQ(success.kind, engine::VibrationEffect::Kind::Waveform);
  // Timings alternate pause and buzz: no wait, 20 ms at strength 40, a 20 ms pause, then 80 ms at
  // 255. A repeat of -1 plays the pattern once.
  EXPECT_EQ(success.timings, (std::vector<int64_t>{0, 20, 20, 80}));
  EXPECT_EQ(success.amplitudes, (std::vector<int>{1, 40, 1, 255}));  // a pause of 0 becomes 1
  EXPECT_EQ(success.repeat, -1);

  // Shorter and longer strength lists than the pattern: the device's default strengths.
  VibrationAndroid::Vibrate({0, 50, 50, 50}, std::vector<int>{0, 255}, 1);
  // Three strengths for two timings. As with the list that is too short, the whole list is dropped
  // rather than cut or padded, while the timings still play and the repeat index of the call
  // before stays 1.
  VibrationAndroid::Vibrate({0, 50}, std::vector<int>{0, 255, 0});
  ASSERT_EQ(platform->requests.size(), 3u);
  EXPECT_TRUE(platform->requests[1].effect.amplitudes.empty());
  EXPECT_EQ(platform->requests[1].effect.repeat, 1);
  EXPECT_TRUE(platform->requests[2].effect.amplitudes.empty());

  // Before level 26 a pattern is a timed pattern, strengths unused.
  auto legacy = Install(24);
  VibrationAndroid::Vibrate(VibrationType::Failure);
  ASSERT_EQ(legacy->requests.size(), 1u);
  EXPECT_EQ(legacy->requests[0].kind, Kind::Pattern);
  // The pattern arrives exactly as the module stores it, without the clamping that level 26
  // applies to strengths.
  EXPECT_EQ(legacy->requests[0].pattern, VibrationAndroid::_failurePattern);
}

TEST_F(VibrationTest, CancelComesFirstWhenAsked) {
  auto platform = Install(30);
  // With true as the last argument a Cancel request goes out before the new effect, so one call
  // records two requests in this order.
  VibrationAndroid::Vibrate(int64_t{10}, 0, true);
  ASSERT_EQ(platform->requests.size(), 2u);
  EXPECT_EQ(platform->requests[0].kind, Kind::Cancel);
  EXPECT_EQ(platform->requests[1].kind, Kind::Effect);
}

TEST_F(VibrationTest, WithoutAVibratorOnlyTheDefaultVibrationPlays) {
  struct Case {
    const char* what;
    bool handheld, activity, vibrator, failService;
  } cases[] = {
      {"desktop", false, true, true, false},
      {"no activity", true, false, true, false},
      {"no vibrator", true, true, false, false},
      {"service look-up fails", true, true, true, true},
  };
  // Each case switches off or breaks one thing and leaves the others working, so any single one is
  // enough to silence the module. A failed service look-up counts as no vibrator and does not
  // throw, unlike the failures of the level and the activity.
  for (const Case& c : cases) {
    auto platform = Install(26);
    platform->handheld = c.handheld;
    platform->activity = c.activity;
    platform->vibrator = c.vibrator;
    platform->failService = c.failService;
    VibrationAndroid::Vibrate(VibrationType::ImpactHeavy);
    VibrationAndroid::Vibrate(VibrationType::Warning);
    VibrationAndroid::VibrateEffectPredefined(2);
    VibrationAndroid::Cancel();
    EXPECT_TRUE(platform->requests.empty()) << c.what;
    EXPECT_FALSE(VibrationAndroid::HasVibrator()) << c.what;
    EXPECT_FALSE(Vibration::HasVibrator()) << c.what;
    Vibration::Vibrate(VibrationType::Default);
    // Exactly one request also proves that the calls above, Cancel included, left nothing behind.
    ASSERT_EQ(platform->requests.size(), 1u) << c.what;
    EXPECT_EQ(platform->requests[0].kind, Kind::Default);
  }
}

TEST_F(VibrationTest, LevelAndActivityFailuresReachTheCallerAndLeaveItUninitialised) {
  auto platform = Install(26);
  platform->failApiLevel = true;
  EXPECT_THROW(VibrationAndroid::Init(), std::runtime_error);
  EXPECT_FALSE(VibrationAndroid::_isInitialized());
  platform->failApiLevel = false;
  platform->failActivity = true;
  // Vibrate initialises the module by itself, so the failure surfaces here without a call to Init.
  // As the module stays uninitialised, the next call tries again and succeeds once the switch is
  // cleared.
  EXPECT_THROW(VibrationAndroid::Vibrate(VibrationType::ImpactLight), std::runtime_error);
  EXPECT_FALSE(VibrationAndroid::_isInitialized());
  platform->failActivity = false;
  VibrationAndroid::Vibrate(VibrationType::ImpactLight);
  EXPECT_TRUE(VibrationAndroid::_isInitialized());
  EXPECT_EQ(platform->requests.size(), 1u);
  // The service is fetched once however often the module plays.
  VibrationAndroid::Vibrate(VibrationType::ImpactLight);
  // The count covers the two failed attempts too: they stopped before reaching the service.
  EXPECT_EQ(platform->serviceLookups, 1);
  // A default amplitude that cannot be read keeps the full one.
  auto other = Install(26);
  other->failDefaultAmplitude = true;
  // Amplitude 0 asks for the device's default, the value that cannot be read here.
  VibrationAndroid::Vibrate(int64_t{5}, 0);
  ASSERT_EQ(other->requests.size(), 1u);
  EXPECT_EQ(other->requests[0].effect.amplitudes, (std::vector<int>{255}));
}

TEST_F(VibrationTest, PredefinedEffectsPassTheirId) {
  // Android has predefined effects from API level 29 on.
  auto platform = Install(29);
  VibrationAndroid::VibrateEffectPredefined(5);
  ASSERT_EQ(platform->requests.size(), 1u);
  EXPECT_EQ(platform->requests[0].effect.kind, engine::VibrationEffect::Kind::Predefined);
  EXPECT_EQ(platform->requests[0].effect.effectId, 5);
  EXPECT_TRUE(Vibration::Enabled());  // a switch for callers, true until they change it
}

}  // namespace
}  // namespace ostrel
