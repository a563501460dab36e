/*
 * Follows audio players through their life in the pool of AudioManager. Play takes a description
 * and hands out an AudioScript that counts as active; a stop, scheduled for the end of the clip or
 * called by hand, switches it off and makes it idle for the next Play. Because players are reused,
 * an AudioPlayback stands for one playback rather than for the player. The remaining cases cover
 * class volumes, pitch, paused time, the idle limit and quitting.
 */
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_playback.h"
#include "framework/presentation/audio/audio_script.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

namespace {
constexpr int kRate = 1000;  // frames per second of the test clips
}

class AudioManagerTest : public PresentationTest {
 protected:
  /// A description of a clip `seconds` long.
  AudioConfig& Config(float seconds, AudioType type = AudioType::Sound, float volumeScale = 1) {
    // One channel, so a sample is a frame: 0.2 s makes 200 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate), 1000);
    // The number of descriptions made so far keeps the clip names apart.
    auto clip = sound->AddClip(
        std::make_unique<engine::AudioClip>("clip" + std::to_string(configs.size()), std::move(samples), 1, kRate));
    configs.push_back(std::make_unique<AudioConfig>());
    AudioConfig& config = *configs.back();
    config.Construct(clip);
    config.SetType(type);
    config.SetVolumeScale(volumeScale);
    return config;
  }
  static engine::AudioSource& Source(AudioScript& player) { return *player.GetComponent<engine::AudioSource>(); }
  // Held by pointer so that the references handed out by Config stay valid when the vector grows.
  std::vector<std::unique_ptr<AudioConfig>> configs;
};

TEST_F(AudioManagerTest, AShortSoundGivesItsPlayerBackAndTheNextPlayReusesIt) {
  AudioConfig& beep = Config(0.2f);
  AudioScript* player = AudioManager::Play(&beep);
  ASSERT_NE(player, nullptr);
  AudioManager* manager = AudioManager::Instance();
  EXPECT_EQ(player->Owner().Parent(), &manager->Owner());  // parented at creation: lives with the manager
  EXPECT_EQ(manager->ActiveCount(), 1u);
  // Some slack beyond the 0.2 s of the clip, as the stop is carried out while frames are stepped.
  Seconds(0.35);
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_EQ(manager->IdleCount(), 1u);
  EXPECT_FALSE(player->Owner().ActiveSelf());
  EXPECT_EQ(AudioManager::Play(&beep), player);
}

TEST_F(AudioManagerTest, AKeptPlaybackNeverStopsTheNextSoundOfItsPlayer) {
  AudioConfig& reveal = Config(0.2f);
  AudioConfig& music = Config(1);
  AudioScript* first = AudioManager::Play(&reveal);
  AudioPlayback kept(first);
  ASSERT_TRUE(kept);
  Seconds(0.35);  // played out: the player went back to the pool
  EXPECT_FALSE(kept);
  AudioScript* next = AudioManager::Play(&music, true);
  ASSERT_EQ(next, first);  // the same player, now for another sound
  // The handle belongs to a playback that has ended, so this must not reach the music now on the
  // same player.
  kept.Stop();
  EXPECT_TRUE(Source(*next).IsPlaying());
  EXPECT_EQ(AudioManager::Instance()->ActiveCount(), 1u);

  AudioPlayback current(next);
  current.Stop();  // its own playback: stopped and given back once
  current.Stop();
  EXPECT_FALSE(Source(*next).IsPlaying());
  EXPECT_EQ(AudioManager::Instance()->ActiveCount(), 0u);
}

// A player returned twice would sit in the idle list twice and could be given to two sounds at
// once.
TEST_F(AudioManagerTest, StoppingTwiceReturnsThePlayerOnce) {
  AudioConfig& loop = Config(1);
  AudioScript* player = AudioManager::Play(&loop, true);
  player->Stop();
  player->Stop();
  EXPECT_EQ(AudioManager::Instance()->IdleCount(), 1u);
  EXPECT_EQ(AudioManager::Instance()->ActiveCount(), 0u);
}

TEST_F(AudioManagerTest, ClassVolumesScaleEveryPlayerAtOnce) {
  AudioConfig& music = Config(5, AudioType::Music, 0.5f);
  AudioConfig& effect = Config(5);
  // The class volume multiplies the scale of the description: 0.8 * 0.5 = 0.4.
  AudioManager::volumeMusic().value(0.8f);
  AudioScript* tune = AudioManager::Play(&music, true);
  AudioScript* shot = AudioManager::Play(&effect, true);
  EXPECT_FLOAT_EQ(Source(*tune).Volume(), 0.4f);
  // Zero mutes the players of this class that are already running and leaves the music alone.
  AudioManager::volumeSound().value(0);
  EXPECT_TRUE(Source(*shot).Mute());
  EXPECT_FALSE(Source(*tune).Mute());
  AudioManager::volumeSound().value(1);
  EXPECT_FALSE(Source(*shot).Mute());
  EXPECT_FLOAT_EQ(Source(*shot).Volume(), 1.0f);
}

TEST_F(AudioManagerTest, EveryPlayStartsAtNormalPitch) {
  AudioConfig& climb = Config(1);
  AudioScript* player = AudioManager::Play(&climb, true);
  // Set on the source directly, behind the player's back, so the next Play has to undo it.
  Source(*player).SetPitch(0.2f);  // the climb loop slows its player down
  player->Stop();
  AudioScript* next = AudioManager::Play(&climb);
  ASSERT_EQ(next, player);
  EXPECT_FLOAT_EQ(Source(*next).Pitch(), 1.0f);
  EXPECT_TRUE(Source(*next).IsEnabled());
}

TEST_F(AudioManagerTest, PlayingAgainReschedulesTheStop) {
  AudioConfig& half = Config(0.5f);
  AudioScript* player = AudioManager::Play(&half);
  Seconds(0.3);
  // Replayed at 0.3 s, the stop moves from 0.5 s to about 0.8 s. The checks at 0.6 s and 0.9 s lie
  // on either side of it.
  player->Play(&half);
  Seconds(0.3);
  EXPECT_TRUE(player->Owner().ActiveSelf());  // the first stop, due at 0.5 s, was cancelled
  Seconds(0.3);
  EXPECT_FALSE(player->Owner().ActiveSelf());
}

TEST_F(AudioManagerTest, TheScheduledStopCountsGameTimeAndWaitsWhilePaused) {
  AudioConfig& beep = Config(0.2f);
  AudioScript* player = AudioManager::Play(&beep);
  // With a time scale of 0 the countdown stands still, and the player remains active however long
  // the pause lasts.
  runtime->GetTime().timeScale = 0;
  Seconds(0.5);
  EXPECT_TRUE(player->Owner().ActiveSelf());
  EXPECT_EQ(AudioManager::Instance()->ActiveCount(), 1u);
  runtime->GetTime().timeScale = 1;
  Seconds(0.35);
  EXPECT_FALSE(player->Owner().ActiveSelf());
}

TEST_F(AudioManagerTest, MoreThanFiftyIdlePlayersAreDestroyed) {
  AudioConfig& loop = Config(1);
  std::vector<AudioScript*> players;
  // All 55 play at the same time, so none can be reused and 55 separate players exist.
  for (int i = 0; i < 55; ++i) players.push_back(AudioManager::Play(&loop, true));
  for (AudioScript* p : players) p->Stop();
  // The surplus players are destroyed at the end of a frame; only then does the child count match
  // the idle count.
  Frames(1);
  EXPECT_EQ(AudioManager::Instance()->IdleCount(), AudioManager::kPoolMaxIdle);
  EXPECT_EQ(AudioManager::Instance()->Owner().ChildCount(), AudioManager::kPoolMaxIdle);
}

TEST_F(AudioManagerTest, APlayerThatDiedIsNeverHandedOutAgain) {
  AudioConfig& beep = Config(0.1f);
  AudioScript* player = AudioManager::Play(&beep, true);
  player->Stop();
  // Keeps the id of the player readable after its death.
  engine::Ref<AudioScript> dead(player);
  runtime->Destroy(player->Owner());
  Frames(1);
  AudioScript* next = AudioManager::Play(&beep);
  ASSERT_NE(next, nullptr);
  // Ids are compared instead of addresses, since a new object may get the memory of the old one.
  EXPECT_NE(next->Id(), dead.Id());
}

TEST_F(AudioManagerTest, WhileQuittingPlaysAnswerNoneAndStopsAreIgnored) {
  AudioConfig& loop = Config(1);
  AudioScript* player = AudioManager::Play(&loop, true);
  runtime->Quit();  // the manager's quit hook runs: Instance answers none from now on
  EXPECT_EQ(AudioManager::Play(&loop), nullptr);
  player->Stop();
  // Without a manager there is no pool to return to, so the stop changes nothing.
  EXPECT_TRUE(Source(*player).IsPlaying());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Neither a null description nor one without a clip takes a player.
TEST_F(AudioManagerTest, MissingDescriptionsPlayNothing) {
  EXPECT_EQ(AudioManager::Play(nullptr), nullptr);
  AudioConfig empty;
  EXPECT_EQ(AudioManager::Play(&empty), nullptr);
}

}  // namespace ostrel::test
