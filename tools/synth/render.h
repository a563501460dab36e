#pragma once
// Turns a recipe into finished samples: voices and sequenced notes mixed, effects applied, mastered.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/recipe.h"
#include "tools/synth/sound.h"

namespace synth {

/// Fades that keep a one-shot effect from clicking, in seconds.
constexpr float kFadeIn = 0.002f;
constexpr float kFadeOut = 0.01f;
/// Below this a one-shot's tail is cut.
constexpr float kTailFloor = 1e-4f;

Sound Render(const Recipe& recipe);

/// 16-bit PCM WAV bytes; samples are clamped to -1..1 and rounded.
std::vector<uint8_t> EncodeWav(const Sound& sound);

}  // namespace synth
