// Clips from files, and the clock of a system with no sound device.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {

/// A minimal 16-bit PCM WAV file.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out;
  // Both number writers put the low byte first by shifting, whatever the host's byte order,
  // because WAV fields are little-endian: a rate of 22050 (0x5622) goes out as 22 56 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of
  // the data chunk's header, then the samples. For 4410 mono samples that is 36 + 8820 = 8856.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame. Both must agree with the channel count and the 16-bit
  // depth: mono at 44100 gives 88200 and 2.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // An output stream does not create folders, so the parents must exist before the file is opened.
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so it is flushed and closed by the end of this statement and a test
  // can load the file on its next line.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

class AudioClipTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders. Removing the folder first clears files left by an earlier process that had
    // the same id.
    root = std::filesystem::temp_directory_path() / ("vanter_audio_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    AudioSettings settings;
    settings.output = AudioSettings::Output::Silent;
    settings.contentDir = (root / "content").string();
    settings.generatedSoundsDir = (root / "generated").string();
    // The unique_ptr is handed to the runtime, so `audio` is a borrowed pointer that must not be
    // used once the runtime has let go of the module.
    audio = &runtime->AddModule(std::make_unique<AudioSystem>(settings));
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioClipTest, LoadsByResourcePathFromContentThenTheGeneratedFolder) {
  WriteFile(root / "content/sounds/ui/click.wav", Wav(std::vector<int16_t>(4410, 100), 1, 44100));
  // Samples are interleaved, so 2 * 22050 values in two channels are 22050 frames, or 0.5 s at
  // 44100. Counting values instead of frames would report 1 s.
  WriteFile(root / "generated/coin.wav", Wav(std::vector<int16_t>(2 * 22050, 100), 2, 44100));

  Ref<AudioClip> click = audio->LoadClip("sounds/ui/click");
  ASSERT_TRUE(click);
  // The clip's name drops the leading "sounds/" and the extension. That is why "ui/click.wav"
  // below must lead to the very same clip object rather than to a second copy.
  EXPECT_EQ(click->Name(), "ui/click");
  EXPECT_FLOAT_EQ(click->Length(), 0.1f);
  EXPECT_EQ(audio->LoadClip("ui/click.wav"), click) << "one clip per name";

  Ref<AudioClip> coin = audio->LoadClip("coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Channels(), 2);
  EXPECT_FLOAT_EQ(coin->Length(), 0.5f);

  EXPECT_FALSE(audio->LoadClip("missing"));
  // The file appears between two requests for the same name, so the second one succeeds only if
  // the first failure was not cached.
  WriteFile(root / "generated/missing.wav", Wav(std::vector<int16_t>(10, 0), 1, 44100));
  EXPECT_TRUE(audio->LoadClip("missing")) << "a miss is not remembered";
  // Names that leave the sound folders give a null clip. The last one starts inside a folder but
  // climbs two levels after going down one, so looking at the first path element would not be
  // enough.
  for (const char* escape : {"../outside", "/etc/passwd", "a/../../b"}) EXPECT_FALSE(audio->LoadClip(escape)) << escape;
  // A missing or refused name is an ordinary null result and logs no error, unlike the broken file
  // in the next test.
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AudioClipTest, BrokenFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> cut = Wav(std::vector<int16_t>(100, 0), 1, 44100);
  // The header still announces 200 data bytes, but only 150 remain after it.
  cut.resize(cut.size() - 50);
  // 99 samples make 33 whole frames of three channels, so the channel count is the reason for the
  // refusal and not an uneven length.
  std::vector<uint8_t> threeChannels = Wav(std::vector<int16_t>(99, 0), 3, 44100);
  const Case cases[] = {{"not a wav", {'h', 'e', 'l', 'l', 'o'}}, {"cut short", cut}, {"3 channels", threeChannels}};
  for (const Case& c : cases) {
    int channels = 0, rate = 0;
    EXPECT_THROW(AudioClip::DecodeWav(c.bytes, channels, rate), std::runtime_error) << c.what;
  }
  // The same bytes that make DecodeWav throw must not throw out of LoadClip: it returns null and
  // logs a single error.
  WriteFile(root / "generated/bad.wav", cut);
  EXPECT_FALSE(audio->LoadClip("bad"));
  EXPECT_EQ(Log::ErrorCount(), 1);
  // The logged error was expected, so the count goes back to zero before the test ends.
  Log::ResetCounts();
}

TEST_F(AudioClipTest, SilentSystemStillTimesClipsAndPitch) {
  EXPECT_FALSE(audio->HasOutput());
  // 4800 frames at 48000 last 0.1 s, which double pitch shortens to 0.05 s. Two frames of 0.02 s
  // reach 0.08 s in the clip, and two more would reach 0.16 s, past its end, so the voice must be
  // released.
  Ref<AudioClip> clip = audio->AddClip(std::make_unique<AudioClip>("beep", std::vector<int16_t>(4800), 1, 48000));
  AudioSource& source = Active().CreateObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.SetPitch(2);
  source.Play();
  Frames(2, 0.02);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.08f, 1e-4f) << "two frames of 0.02 s at double speed";
  Frames(2, 0.02);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->ActiveVoices(), 0);
}

}  // namespace engine::test

namespace engine::test {

using BuiltSoundsTest = EngineTest;

TEST_F(BuiltSoundsTest, LoadByNameFromTheBuildTree) {
  // The folders keep their default values here, so the names below are looked up where the
  // settings point without any help from the test.
  AudioSettings settings;
  settings.output = AudioSettings::Output::Silent;
  AudioSystem& audio = runtime->AddModule(std::make_unique<AudioSystem>(settings));
  // One name carries the "sounds/" prefix and the other does not; both forms have to work.
  for (const char* name : {"sounds/coin_pickup", "music_meadow"}) {
    Ref<AudioClip> clip = audio.LoadClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.05f);
  }
  EXPECT_EQ(audio.LoadClip("music_meadow")->Channels(), 2);
}

namespace {
// Reading and writing fields requires a context for object references. A clip is named by its path
// instead, so a context that resolves nothing is enough.
struct NoObjects : ReadContext, WriteContext {
  Object* ResolveObject(const Data&, std::string_view) override { return nullptr; }
  Data ObjectPath(const Object*) override { return {}; }
};
}  // namespace

TEST_F(BuiltSoundsTest, SourcesReadTheirClipFromContentByPath) {
  AudioSettings settings;
  settings.output = AudioSettings::Output::Silent;
  runtime->AddModule(std::make_unique<AudioSystem>(settings));
  SceneObject& object = Active().CreateObject("Speaker");
  // The object is inactive while its fields are read, so the source does not go live half
  // configured.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  NoObjects context;
  const TypeInfo& type = TypeRegistry::Of<AudioSource>();
  type.ReadFields(source, Data::FromYaml("clip: sounds/wind_loop\nloop: true\nmute: true\ngroup: Sfx\n", "a.yaml"),
                  context);
  ASSERT_TRUE(source.Clip());
  EXPECT_EQ(source.Clip()->Name(), "wind_loop");
  EXPECT_TRUE(source.Loop());
  EXPECT_TRUE(source.Mute());
  // The clip is written back under its short name, not under the "sounds/wind_loop" it was read
  // from.
  EXPECT_EQ(type.WriteFields(source, context).Find("clip")->AsString(), "wind_loop");
  try {
    // The bad clip is on the second line on purpose: the error has to carry the position of the
    // value, "b.yaml:2", and not just the file.
    type.ReadFields(source, Data::FromYaml("volume: 1\nclip: sounds/nothing\n", "b.yaml"), context);
    ADD_FAILURE() << "a missing clip was accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("b.yaml:2"), std::string::npos) << e.what();
    EXPECT_EQ(e.field, "clip");
  }
}

}  // namespace engine::test

namespace engine::test {

// In a fresh process, so the sound library reads the driver list before anything else opened it.
TEST(AudioDeviceDeathTest, NoDeviceRunsSilentAndSaysSoOnce) {
  // The threadsafe style runs the test binary again for the child instead of merely forking, which
  // is what makes the process fresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child, where a failed EXPECT would not reach the parent, so all
  // conditions are folded into the exit code and the message is matched on stderr. The clip lasts
  // 480 / 48000 = 0.01 s, so one frame of 0.02 s must take it from playing to finished even
  // without a device.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        int warnings = 0;
        Log::AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
        Runtime runtime(RuntimeSettings{});
        AudioSystem& audio = runtime.AddModule(std::make_unique<AudioSystem>());
        Ref<AudioClip> clip = audio.AddClip(std::make_unique<AudioClip>("c", std::vector<int16_t>(480), 1, 48000));
        AudioSource& source = runtime.ActiveScene().CreateObject("S").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.Play();
        const bool playing = source.IsPlaying();
        runtime.Frame(0.02);
        std::exit(!audio.HasOutput() && warnings == 1 && playing && !source.IsPlaying() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "no sound device");
}

}  // namespace engine::test
