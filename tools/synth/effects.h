#pragma once
// Whole-sound processing after the voices are mixed: echo, a short room reverb, and the mastering that keeps
// every file soft and click-free (peak normalisation with headroom, fades at the ends).
//
// `circular` treats the sound as a loop: tails that run past the end come back in at the start, so the file
// repeats without a seam.

#include "tools/synth/sound.h"

namespace synth {

/// Repeats of the sound `delay` seconds apart, each `feedback` times the last, mixed in at `mix`.
void Echo(Sound& sound, float delay, float feedback, float mix, bool circular);
/// A small Schroeder room: `size` scales the comb delays (1 is a room of about 40 ms), `decay` the ring-out.
void Reverb(Sound& sound, float size, float decay, float mix, bool circular);

float Peak(const Sound& sound);
/// Scales so the loudest sample is at `peak` (below 1: headroom). Silence stays silence.
void Normalise(Sound& sound, float peak);
/// Subtracts each channel's mean; for loops, where a filter's start-up would break the seam.
void RemoveOffset(Sound& sound);
/// Linear fades from and to zero over the first `in` and the last `out` seconds.
void FadeEnds(Sound& sound, float in, float out);
/// Drops trailing frames quieter than `floor`, keeping at least `minSeconds`.
void TrimTail(Sound& sound, float floor, float minSeconds);

}  // namespace synth
