// Haptic feedback of the game: each kind plays its effect on the vibrator, nothing plays while the saved switch
// is off, and a vibrator that cannot be reached never stops the caller. The background music keeps a running
// tune across scenes, and the settings view pauses the game while it is open.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "framework/presentation/haptics/vibration.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/game_master_init.h"
#include "game/foundation/settings.h"
#include "tests/engine/engine_fixture.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace game {
namespace {

using Request = engine::VibratorRequest;

// The haptic calls are static, so the platform they use is swapped through a static setter. Each
// test gets a new one and keeps a shared pointer to it, to read back the requests made.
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
    // Cleared on each pass, so a size of 1 means that this kind alone made exactly one request.
    platform->requests.clear();
    cases[i].ask();
    // An assertion that ends the test, because requests[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(platform->requests.size(), 1u) << "case " << i;
    const engine::VibrationEffect& effect = platform->requests[0].effect;
    EXPECT_EQ(effect.kind, cases[i].kind) << "case " << i;
    // A one-shot keeps its length in timings[0]. A waveform alternates off and on times starting
    // with an off time, so its first pulse is timings[1]: for Warning that entry must be 80.
    const auto& t = effect.timings;
    EXPECT_EQ(cases[i].kind == engine::VibrationEffect::Kind::OneShot ? t[0] : t[1], cases[i].firstOn) << i;
  }
  platform->requests.clear();
  // Numbers outside the kinds must be dropped, not turned into some default effect.
  VibrationManager::Vibrate(-1);
  VibrationManager::Vibrate(7);
  EXPECT_TRUE(platform->requests.empty());
}

TEST_F(HapticFeedbackTest, TheSavedSwitchSilencesItAtOnce) {
  GameMasterInit::InitSettings();
  // The switch changes after InitSettings has run, so the next call has to see the new value
  // without a second initialisation.
  DataSettings::vibration().value(false);
  VibrationManager::HeavyImpact();
  EXPECT_TRUE(platform->requests.empty());
  DataSettings::vibration().value(true);
  VibrationManager::HeavyImpact();
  // Exactly one request: the call made while the switch was off is dropped, not kept and played
  // once it is on again.
  EXPECT_EQ(platform->requests.size(), 1u);
}

TEST_F(HapticFeedbackTest, AnUnreachableVibratorIsOnlyAWarning) {
  platform->failApiLevel = true;
  EXPECT_NO_THROW(VibrationManager::HeavyImpact());
  EXPECT_TRUE(platform->requests.empty());
}

class MusicAndPauseTest : public ostrel::test::PresentationTest {
 protected:
  engine::Ref<engine::AudioClip> Clip(const std::string& name) {
    return sound->AddClip(std::make_unique<engine::AudioClip>(name, std::vector<int16_t>(1000, 1000), 1, 1000));
  }
  ostrel::AudioConfig& Track(engine::Ref<engine::AudioClip> clip) {
    tracks.push_back(std::make_unique<ostrel::AudioConfig>());
    tracks.back()->Construct(std::move(clip));
    tracks.back()->SetType(ostrel::AudioType::Music);
    return *tracks.back();
  }
  // Held by pointer so that the reference Track returns stays valid when a later call grows the
  // vector. The fixture owns the configs, while BGMHelper::Play is given plain pointers to them.
  std::vector<std::unique_ptr<ostrel::AudioConfig>> tracks;
};

TEST_F(MusicAndPauseTest, SavedVolumesDriveTheSoundPlayerOneWay) {
  DataSettings::musicVolume().value(0);  // saved before the start-up hook binds them
  GameMasterInit::InitSettings();
  // Binding must apply the value that is already saved, not just later changes: music starts at 0,
  // while sound, which nobody has set here, starts at 1.
  EXPECT_FLOAT_EQ(ostrel::AudioManager::volumeMusic().value(), 0);
  EXPECT_FLOAT_EQ(ostrel::AudioManager::volumeSound().value(), 1);
  // The two volumes move in opposite directions, music from 0 to 1 and sound from 1 to 0, so
  // bindings that were crossed would show.
  DataSettings::musicVolume().value(1);
  DataSettings::soundVolume().value(0);
  EXPECT_FLOAT_EQ(ostrel::AudioManager::volumeMusic().value(), 1);
  EXPECT_FLOAT_EQ(ostrel::AudioManager::volumeSound().value(), 0);
  ostrel::AudioManager::volumeMusic().value(0.5f);  // the player's own value never reaches the save
  EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1);
}

TEST_F(MusicAndPauseTest, TheSameClipPlaysOnAnotherTrackReplacesItAndNoTrackStopsIt) {
  engine::Ref<engine::AudioClip> meadow = Clip("meadow");
  ostrel::AudioConfig& home = Track(meadow);
  ostrel::AudioConfig& sameClip = Track(meadow);  // another scene's description of the same tune
  ostrel::AudioConfig& desert = Track(Clip("desert"));
  BGMHelper::Play(&home);
  ostrel::AudioScript* player = BGMHelper::Current();
  ASSERT_NE(player, nullptr);
  // The same player pointer would not rule out a restart on that player, so the playback number is
  // compared as well.
  const uint64_t playback = player->Playback();
  // home and sameClip are different configs around one clip, so this holds only if the clip
  // decides whether the tune goes on, not the config's address.
  BGMHelper::Play(&sameClip);
  EXPECT_EQ(BGMHelper::Current(), player);
  EXPECT_EQ(player->Playback(), playback);  // not restarted

  BGMHelper::Play(&desert);
  ASSERT_NE(BGMHelper::Current(), nullptr);
  EXPECT_EQ(BGMHelper::Current()->config(), &desert);
  // One active sound means the meadow track has ended and does not play on beneath the desert one.
  EXPECT_EQ(ostrel::AudioManager::Instance()->ActiveCount(), 1u);

  BGMHelper::Play(nullptr);  // a scene whose starter names no track
  EXPECT_EQ(BGMHelper::Current(), nullptr);
  EXPECT_EQ(ostrel::AudioManager::Instance()->ActiveCount(), 0u);
}

TEST_F(MusicAndPauseTest, TheSettingsViewPausesFromItsCreationUntilItsCloseStartsOrItDies) {
  BuildStage();
  // Set to a value other than 1, so that the check after the close can tell going to normal speed
  // from restoring what was there before.
  runtime->GetTime().timeScale = 0.5f;
  engine::Task<engine::Ref<ostrel::View>> push =
      ostrel::ViewHelper::PushAsync(engine::AssetReference{"templates/ui/views/settings_view.yaml"});
  // The push completes over several frames. The limit of 10 makes a push that never completes fail
  // at the assertion below instead of hanging the test.
  for (int i = 0; i < 10 && !push.IsCompleted(); ++i) Frames(1);
  ASSERT_TRUE(push.IsCompleted());
  ostrel::View* view = push.Result().Get();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(runtime->GetTime().timeScale, 0);
  EXPECT_TRUE(sound->IsPaused());
  Seconds(0.5);
  // No frame runs between this call and the two checks, so time and sound must resume inside Close
  // itself, not when the view has finished closing.
  view->Close();
  EXPECT_FLOAT_EQ(runtime->GetTime().timeScale, 1);  // at the start of the close, and not the earlier 0.5
  EXPECT_FALSE(sound->IsPaused());

  // A view that goes with its scene before it closes still gives the time back.
  engine::SceneObject& dying = Active().CreateObject("SettingsView");
  // No view is pushed here and no frame runs before the check, so adding the component is by
  // itself enough to stop time.
  dying.AddComponent<Settings>();
  EXPECT_FLOAT_EQ(runtime->GetTime().timeScale, 0);
  runtime->Destroy(dying);
  // The checks wait one frame after Destroy, so the resume may come with the destruction during
  // that frame.
  Frames(1);
  EXPECT_FLOAT_EQ(runtime->GetTime().timeScale, 1);
  EXPECT_FALSE(sound->IsPaused());
}

}  // namespace
}  // namespace game
