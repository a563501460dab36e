// The build-time synthesiser: every shipped recipe renders soft, click-free and (for loops) seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "tools/synth/effects.h"
#include "tools/synth/render.h"

namespace synth {
namespace {

constexpr float kNearZero = 1e-3f;
constexpr float kShortestEffect = 0.05f;
constexpr float kLongestEffect = 1.5f;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Sound RenderText(const std::string& text, const std::string& name = "test") {
  Recipe recipe = ParseRecipe(text, name + ".yaml");
  recipe.name = name;
  return Render(recipe);
}

/// How far the wrap from the last frame to the first jumps, against the sound's own motion around it.
float SeamRatio(const Sound& sound, int channel) {
  // Compares the wrap with the average of 31 steps at each end of the sound: about 1 means it
  // moves like its surroundings, a large value means an audible jump. The sound needs at least 32
  // frames, because the last step read at the end is frame n - 32 and the index is unsigned.
  constexpr size_t kAround = 32;
  const size_t n = sound.Frames();
  double local = 0;
  for (size_t i = 1; i < kAround; ++i) {
    local += std::fabs(sound.At(i, channel) - sound.At(i - 1, channel));
    local += std::fabs(sound.At(n - i, channel) - sound.At(n - i - 1, channel));
  }
  local /= 2 * (kAround - 1);
  const float seam = std::fabs(sound.At(0, channel) - sound.At(n - 1, channel));
  // With both ends perfectly flat there is no motion to divide by. No jump then counts as 0, so
  // silence passes, and a jump counts as infinite, so it fails any limit.
  return local > 0 ? static_cast<float>(seam / local) : (seam > 0 ? INFINITY : 0.0f);
}

TEST(SynthTest, EveryShippedSoundIsSoftClickFreeAndLoopsSeamlessly) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(VANTER_SOUND_RECIPES_DIR)) {
    if (entry.path().extension() != ".yaml") continue;
    const std::string name = entry.path().stem().string();
    // The names are collected so that the list at the end can notice a recipe that was removed or
    // renamed, which a walk over the existing files cannot.
    found.insert(name);
    Recipe recipe = ParseRecipe(ReadFile(entry.path()), entry.path().string());
    recipe.name = name;
    const Sound sound = Render(recipe);
    // Fatal, because the checks below read the first and the last frame.
    ASSERT_GT(sound.Frames(), 0u) << name;
    EXPECT_LE(Peak(sound), recipe.peak + 1e-4f) << name << " has no headroom";
    // A loop has no length limits and may start at any level; what counts is that its end meets
    // its start. A one-shot comes out of silence and returns to it, so it has to be near zero at
    // both ends.
    if (recipe.loop) {
      for (int c = 0; c < sound.channels; ++c) EXPECT_LT(SeamRatio(sound, c), 4.0f) << name << " jumps at its seam";
    } else {
      EXPECT_GE(sound.Seconds(), kShortestEffect) << name;
      EXPECT_LE(sound.Seconds(), kLongestEffect) << name;
      for (int c = 0; c < sound.channels; ++c) {
        EXPECT_LT(std::fabs(sound.At(0, c)), kNearZero) << name << " clicks at its start";
        EXPECT_LT(std::fabs(sound.At(sound.Frames() - 1, c)), kNearZero) << name << " clicks at its end";
      }
    }
  }
  for (const char* needed :
       {"button_click",   "popup_open",    "popup_close",    "coin_pickup",  "coin_tick",  "fly_to_bar",
        "footstep_grass", "footstep_wood", "climb_loop",     "jump",         "land_small", "land_big",
        "wind_loop",      "whoosh",        "reward_fanfare", "toast_pop",    "egg_crack",  "pet_reveal",
        "error_buzz",     "wing_flap",     "music_meadow",   "music_desert", "music_snow"})
    EXPECT_TRUE(found.contains(needed)) << needed;
}

TEST(SynthTest, LoopsWrapTailsAroundToTheStart) {
  // A note that starts near the end of a loop rings on into the loop's start instead of being cut.
  const Sound sound = RenderText(
      "loop: true\nlength: 0.5\nlayers:\n"
      "  - {wave: sine, freq: 440, start: 0.45, duration: 0.1, envelope: [0.01, 0.0, 1.0, 0.05]}\n");
  float early = 0;
  // A fortieth of the rate is 25 ms, well inside the wrapped part, so the note is still strong
  // there.
  for (size_t i = 0; i < static_cast<size_t>(sound.rate / 40); ++i) early = std::max(early, std::fabs(sound.At(i, 0)));
  EXPECT_GT(early, 0.3f) << "the note still sounds in the loop's first 25 ms";
  EXPECT_LT(SeamRatio(sound, 0), 4.0f);
  // The recipe names no peak, so this is the limit that applies by default, and the wrapped tail
  // must stay under it too.
  EXPECT_LE(Peak(sound), 0.5f + 1e-4f);
}

TEST(SynthTest, LoudLayersAreScaledDownNotClipped) {
  // Two layers at volume 4 add up to far more than the recipe's 0.8. The result has to reach 0.8,
  // not merely stay below it, so scaling too far down fails as well.
  const Sound sound = RenderText(
      "peak: 0.8\nlayers:\n"
      "  - {wave: square, freq: 200, duration: 0.2, volume: 4}\n"
      "  - {wave: saw, freq: 300, duration: 0.2, volume: 4}\n");
  EXPECT_NEAR(Peak(sound), 0.8f, 1e-4f);
}

TEST(SynthTest, SequencerPlacesNotesOnTheStepsAndRepeatsShortTracks) {
  // Two steps at 120 beats a minute and one step a beat: 0.5 s each. The one-step track plays twice.
  const Sound sound = RenderText(
      "loop: true\ntempo: 120\nsteps_per_beat: 1\n"
      "instruments:\n  tick: {wave: sine, freq: 1000, gate: 0.1, envelope: [0.002, 0.0, 1.0, 0.01]}\n"
      "tracks:\n  - {instrument: tick, steps: \"x\"}\n  - {instrument: tick, steps: \"A4 .\"}\n");
  EXPECT_FLOAT_EQ(sound.Seconds(), 1.0f);
  auto loudness = [&](float from, float to) {
    float peak = 0;
    for (size_t i = static_cast<size_t>(from * sound.rate); i < static_cast<size_t>(to * sound.rate); ++i)
      peak = std::max(peak, std::fabs(sound.At(i, 0)));
    return peak;
  };
  // Both tracks sound on the first step but just the short one on the second, hence the lower
  // bound for the second check. If the one-step track were not repeated, the second half would be
  // silent.
  EXPECT_GT(loudness(0.0f, 0.05f), 0.2f);
  EXPECT_LT(loudness(0.1f, 0.45f), 1e-3f) << "silent between the steps";
  EXPECT_GT(loudness(0.5f, 0.55f), 0.1f) << "the repeated tick";
}

TEST(SynthTest, BadRecipesNameTheLineAndTheKey) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each expected text is a fragment of the message. The first pins file, line and key together;
  // most others pin the key at fault. Unclosed YAML has no key to blame, so there the file name
  // must do. Three steps against two fail because neither track fits a whole number of times into
  // the other, unlike one against two above.
  const Case cases[] = {
      {"layers:\n  - {wave: sine, colour: red}\n", "test.yaml:2: colour"},
      {"layers:\n  - {wave: organ}\n", "wave"},
      {"layers:\n  - {note: H4}\n", "note"},
      {"layers:\n  - {volume: -1}\n", "volume"},
      {"loop: true\nlayers:\n  - {wave: sine}\n", "length"},
      {"instruments:\n  a: {}\ntracks:\n  - {instrument: b, steps: \"x\"}\n", "instrument"},
      {"instruments:\n  a: {}\ntracks:\n  - {instrument: a, steps: \"x x x\"}\n  - {instrument: a, steps: \"x x\"}\n",
       "do not divide"},
      {"layers: [\n", "test.yaml"},
  };
  for (const Case& c : cases) {
    try {
      ParseRecipe(c.text, "test.yaml");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(SynthTest, NotesAndEnvelopes) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
  // C4 is nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(NoteFrequency("C4"), 261.626f, 1e-3f);
  EXPECT_FLOAT_EQ(NoteFrequency("Eb4"), NoteFrequency("D#4"));
  EXPECT_NEAR(NoteFrequency("A5"), 880.0f, 1e-3f);
  // The values are attack time, decay time, sustain level and release time; Level takes the time
  // since the note began and then the length of the gate.
  const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.Level(0.05f, 1), 0.5f);   // half way up the attack
  EXPECT_FLOAT_EQ(e.Level(0.15f, 1), 0.75f);  // half way down the decay
  EXPECT_FLOAT_EQ(e.Level(0.5f, 1), 0.5f);    // sustained
  EXPECT_FLOAT_EQ(e.Level(1.1f, 1), 0.25f);   // half way through the release
  EXPECT_FLOAT_EQ(e.Level(1.25f, 1), 0.0f);
  // The gate closes at 0.05 s with the attack at 0.5. At 0.15 s half of the 0.2 s release has
  // passed, leaving 0.25. Releasing from the sustain level would give the same number only because
  // that is 0.5 too.
  EXPECT_FLOAT_EQ(e.Level(0.15f, 0.05f), 0.25f) << "a gate inside the attack releases from where it got to";
}

TEST(SynthTest, WavFilesReadBackInTheEngine) {
  Sound sound;
  sound.rate = 22050;
  sound.channels = 2;
  // Three stereo frames, with one value outside the range on purpose.
  sound.samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f, 0.25f};
  int channels = 0, rate = 0;
  const auto decoded = engine::AudioClip::DecodeWav(EncodeWav(sound), channels, rate);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 22050);
  // Samples are scaled by 32767 and rounded: 0.5 becomes 16383.5 and then 16384, and 0.25 becomes
  // 8192. The 1.5 is held at the maximum instead of wrapping to a negative value, and -1 maps to
  // -32767, not -32768.
  EXPECT_EQ(decoded, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 8192}));
}

}  // namespace
}  // namespace synth
