#pragma once
// A handle to one playback of a pooled player. Players go back to the pool when their sound ends and are
// handed out again for other sounds, so a kept player pointer may stop, mute or move someone else's sound.
// This handle reads as none once its own playback has ended (stopped, played out, or the player reused or
// destroyed); stopping it then does nothing.

#include <cstdint>

#include "engine/object/object.h"

namespace ostrel {

class AudioScript;

class AudioPlayback {
 public:
  AudioPlayback() = default;
  /// The playback `player` is playing now; none for a null player.
  explicit AudioPlayback(AudioScript* player);

  /// The player while it still plays this playback, else null.
  AudioScript* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  /// Stops this playback (the player goes back to the pool) and forgets it; nothing when it has ended.
  void Stop();
  void Reset() { *this = AudioPlayback(); }

 private:
  engine::Ref<AudioScript> _player;
  uint64_t _playback = 0;
};

}  // namespace ostrel
