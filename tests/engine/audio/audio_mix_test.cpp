// The mix as the player hears it, pulled from the loopback device.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {

constexpr int kRate = 48000;
// About 43 ms of mix, rendered and thrown away before each measurement.
constexpr int kSettleFrames = 2048;   // the device glides gain changes over its first updates
constexpr int kMeasureFrames = 9600;  // 0.2 s
// Listener and sources share this height, so the distances in these tests come from x and z alone.
// A sound measured from the world origin instead of from the listener would be thousands of units
// off.
constexpr float kTowerTop = 3250.0f;

/// A mono sine at 440 Hz with amplitude 0.5, `seconds` long (a whole number of cycles, so it loops cleanly).
std::unique_ptr<AudioClip> Tone(float seconds = 1.0f) {
  // The default second holds 440 whole cycles, and the 0.05 s used for one-shots holds 22 in 2400
  // samples. A length with a broken cycle would click at the loop point and disturb the measured
  // level.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(16384 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate));
  return std::make_unique<AudioClip>("tone", std::move(samples), 1, kRate);
}

}  // namespace

// A loopback device mixes when it is asked to, so sound advances through RenderMix and game state
// through Frames. Level ties the two together, which lets the tests compare levels without
// depending on real time.
class AudioMixTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioSettings settings;
    settings.output = AudioSettings::Output::Loopback;
    settings.loopbackRate = kRate;
    audio = &runtime->AddModule(std::make_unique<AudioSystem>(settings));
    // A fatal failure in SetUp makes the test framework skip the test body, so no test measures a
    // mix that does not exist.
    ASSERT_TRUE(audio->HasOutput()) << "the loopback device is part of OpenAL Soft";
    tone = audio->AddClip(Tone());
    SceneObject& ear = Active().CreateObject("Ear");
    ear.GetTransform().SetPosition({0, kTowerTop, 0});
    ear.AddComponent<AudioListener>();
  }

  AudioSource& MakeSource(bool loop = true) {
    SceneObject& object = Active().CreateObject("Speaker");
    object.GetTransform().SetPosition({0, kTowerTop, 0});
    object.SetActive(false);  // fields first, as the content loader does
    AudioSource& source = object.AddComponent<AudioSource>();
    // Switched off before the object is activated below, so the source stays quiet until a test
    // calls Play itself.
    source.SetPlayOnAwake(false);
    source.SetClip(tone);
    source.SetLoop(loop);
    object.SetActive(true);
    return source;
  }

  /// Root-mean-square level of the next stretch of the mix (channel 0 left, 1 right, -1 both), after the frame
  /// placed every sound.
  float Level(int channel = -1) {
    // The order matters: the frame hands new positions and gains to the device, the first render
    // lets them settle, and the second is measured. One call therefore uses up 2048 + 9600 = 11648
    // frames, about 0.24 s of sound.
    Frames(1);
    std::vector<float> mix(2 * kSettleFrames);
    audio->RenderMix(mix.data(), kSettleFrames);
    mix.assign(2 * kMeasureFrames, 0.0f);
    audio->RenderMix(mix.data(), kMeasureFrames);
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      // The mix is interleaved, so even indices are left and odd ones right. A single channel
      // averages over 9600 values and both together over 19200, which keeps the results
      // comparable.
      if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
      sum += double(mix[i]) * mix[i];
      ++count;
    }
    return static_cast<float>(std::sqrt(sum / count));
  }

  AudioSystem* audio = nullptr;
  Ref<AudioClip> tone;
};

// Anything quieter counts as silence. It leaves a wide gap to the 0.05 that most audible checks
// ask for.
constexpr float kSilence = 1e-4f;

TEST_F(AudioMixTest, PlayingSourceSoundsAndMuteSilencesWithoutTouchingVolume) {
  EXPECT_LT(Level(), kSilence);
  AudioSource& source = MakeSource();
  source.SetVolume(0.8f);
  source.Play();
  const float loud = Level();
  EXPECT_GT(loud, 0.05f);

  source.SetMute(true);
  source.SetVolume(0.9f);  // callers keep writing the volume; mute must win
  EXPECT_LT(Level(), kSilence);
  EXPECT_FLOAT_EQ(source.Volume(), 0.9f);
  EXPECT_TRUE(source.IsPlaying());

  source.SetMute(false);
  source.SetVolume(0.8f);
  // The volume is back at the 0.8 of the first measurement, so the level must return to within 2 %
  // of it; mute leaves no trace.
  EXPECT_NEAR(Level(), loud, loud * 0.02f);
}

TEST_F(AudioMixTest, DisablingSilencesAndEnablingSoundsAgainWithoutPlayFromTheSamePlace) {
  AudioSource& source = MakeSource();
  source.Play();
  source.SetEnabled(false);  // the footstep pattern: started, then switched off at once
  // A disabled source reports that it is not playing, yet it remembers that Play was called, which
  // is why enabling it brings the loop back.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Level(), kSilence);

  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Level(), 0.05f);

  const float place = source.Time();
  EXPECT_GT(place, 0.0f);
  source.SetEnabled(false);
  // This call renders about 0.24 s of mix, so a loop that kept running unheard would miss the 0.01
  // s tolerance below by far.
  EXPECT_LT(Level(), kSilence);
  EXPECT_NEAR(source.Time(), place, 0.01f) << "a silenced loop keeps its place in the clip";
  source.SetEnabled(true);
  source.SetEnabled(true);  // the same value again changes nothing
  EXPECT_NEAR(source.Time(), place, 0.01f);

  // Deactivating the object is the same as disabling the component.
  source.Owner().SetActive(false);
  EXPECT_LT(Level(), kSilence);
  source.Owner().SetActive(true);
  EXPECT_GT(Level(), 0.05f);
}

TEST_F(AudioMixTest, PlayOnAwakeStartsALoopWhenEnabledAndStopStaysStoppedOtherwise) {
  AudioSource& source = MakeSource();
  // Play is never called in this test: the source was disabled before play-on-awake was set, so it
  // is the enabling that starts it.
  source.SetEnabled(false);
  source.SetPlayOnAwake(true);
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Level(), 0.05f);

  // Stop cancels the request that would otherwise survive disabling, so with play-on-awake off the
  // next enabling has nothing to resume.
  source.Stop();
  source.SetPlayOnAwake(false);
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Level(), kSilence);
}

// Every factor of a voice's gain, measured against the source alone at full volume beside the listener.
TEST_F(AudioMixTest, GainFollowsVolumeGroupAndLinearFallOff) {
  struct Case {
    const char* what;
    float volume, groupVolume, distance, expected;
  };
  // The fall-off is a straight line from 1 at the minimum distance to 0 at the maximum: (21 - d) /
  // (21 - 1). So d = 11 gives 0.5, d = 16 gives 0.25, and distances outside the range are held at
  // 1 or 0.
  const Case cases[] = {
      {"inside min distance", 1, 1, 0.5f, 1},
      {"mid distance halves", 1, 1, 11, 0.5f},
      {"three quarters out", 1, 1, 16, 0.25f},
      {"past max distance", 1, 1, 25, 0},
      {"volume", 0.5f, 1, 0, 0.5f},
      {"group volume", 1, 0.25f, 0, 0.25f},
  };
  AudioSource& source = MakeSource();
  source.SetGroup("Sfx");
  source.SetSpatialBlend(1);
  source.SetMinDistance(1);
  source.SetMaxDistance(21);
  source.Play();
  // Dividing by a level measured at the listener's own position cancels the tone's amplitude and
  // the speaker split, leaving just the factor under test.
  const float reference = Level();
  ASSERT_GT(reference, 0.05f);
  for (const Case& c : cases) {
    // All three factors are set on each pass, so a row does not inherit anything from the one
    // before it.
    source.SetVolume(c.volume);
    audio->SetGroupVolume("Sfx", c.groupVolume);
    source.Owner().GetTransform().SetPosition({0, kTowerTop, c.distance});  // straight ahead: the pan stays put
    EXPECT_NEAR(Level() / reference, c.expected, 0.03f) << c.what;
  }
}

TEST_F(AudioMixTest, PlacedSoundsPanTowardTheirSideOfTheListener) {
  AudioSource& source = MakeSource();
  source.SetSpatialBlend(1);
  source.SetMaxDistance(100);
  source.Owner().GetTransform().SetPosition({5, kTowerTop, 0});  // +x is the listener's right
  source.Play();
  EXPECT_GT(Level(1), 2 * Level(0));
  // After half a turn about the vertical axis, +x lies on the listener's left, so the louder
  // channel must swap although the source has not moved.
  Runtime::Current().FindObject("Ear")->GetTransform().SetEulerAngles({0, 180, 0});  // turned round
  EXPECT_GT(Level(0), 2 * Level(1));
  // The source is still 5 units to the side, so equal channels show that its position no longer
  // counts.
  source.SetSpatialBlend(0);
  EXPECT_NEAR(Level(0), Level(1), 1e-4f) << "a plain stereo sound is not placed";
}

TEST_F(AudioMixTest, GlobalPauseSilencesKeepsVolumesAndDropsClicksAskedForMeanwhile) {
  AudioSource& music = MakeSource();
  music.SetVolume(0.7f);
  music.Play();
  audio->SetPaused(true);
  EXPECT_LT(Level(), kSilence);
  EXPECT_TRUE(music.IsPlaying()) << "paused with the game, not stopped";

  // A non-looping sound asked for during the pause is dropped at once rather than queued, in all
  // three ways of asking for it.
  AudioSource& click = MakeSource(false);
  click.Play();
  click.PlayOneShot(tone);
  audio->PlayClipAtPoint(tone, {0, kTowerTop, 0});
  EXPECT_FALSE(click.IsPlaying());
  AudioSource& ambience = MakeSource();
  ambience.Play();  // a loop waits for the unpause
  // The two voices are the paused music and the waiting ambience; the three dropped sounds hold
  // none.
  EXPECT_EQ(audio->ActiveVoices(), 2);
  EXPECT_LT(Level(), kSilence);

  audio->SetPaused(false);
  EXPECT_FLOAT_EQ(music.Volume(), 0.7f);
  // The music is stopped first so that the level below can come from nothing but the ambience.
  music.Stop();
  EXPECT_GT(Level(), 0.05f) << "the waiting loop";
  ambience.Stop();
  EXPECT_LT(Level(), kSilence) << "nothing else asked for during the pause fires at unpause";
}

TEST_F(AudioMixTest, OneShotsPlayOverTheClipAndEndByThemselves) {
  Ref<AudioClip> blip = audio->AddClip(Tone(0.05f));
  AudioSource& source = MakeSource(false);
  source.SetClip(blip);
  source.Play();
  source.PlayOneShot(blip);
  audio->PlayClipAtPoint(blip, {3, kTowerTop, 0});
  EXPECT_EQ(audio->ActiveVoices(), 3);
  // The bound is lower here because the blips are nearly over when measuring starts: 2400 - 2048 =
  // 352 of their frames fall into the measured 9600.
  EXPECT_GT(Level(), 0.01f);
  // Level runs its frame before it renders, so the voices ended after that frame; another one is
  // needed for the system to collect them.
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->ActiveVoices(), 0) << "finished voices return to the pool";
  EXPECT_LT(Level(), kSilence);
}

TEST_F(AudioMixTest, DestroyedSourceFallsSilentAndFreesItsVoice) {
  AudioSource& source = MakeSource();
  source.Play();
  EXPECT_GT(Level(), 0.05f);
  // The frame inside the next Level call follows the destruction, so both the silence and the
  // voice count are checked after the system has had a frame to react. `source` must not be used
  // from here on.
  runtime->Destroy(source.Owner());
  EXPECT_LT(Level(), kSilence);
  EXPECT_EQ(audio->ActiveVoices(), 0);
}

}  // namespace engine::test
