#pragma once
// The state of one tween or sequence, owned by the TweenSystem's pool. Handles name a record by index and
// generation; killing bumps the generation, so every handle to it reads as dead at once, while the memory stays
// valid until the end of the current update (a callback may kill the tween that is running it).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/object/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

inline constexpr uint32_t kNoRecord = std::numeric_limits<uint32_t>::max();

/// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct SequenceItem {
  float start = 0;
  float length = 0;  ///< Full length of the nested tween (its loops included); 0 for a callback.
  uint32_t child = kNoRecord;
  uint32_t childGeneration = 0;
  std::function<void()> callback;
};

struct TweenRecord {
  enum class State : uint8_t { Free, Alive, Dead };

  uint32_t index = 0;
  uint32_t generation = 0;
  State state = State::Free;
  bool isSequence = false;
  uint32_t ticket = 0;  // matches its update-list entry
  uint32_t epoch = 0;   // bumped by every jump and kill; a move in progress stops when it changes
  uint32_t parent = kNoRecord;

  // Hot while updating: kept together at the front.
  UpdatePhase phase = UpdatePhase::Normal;
  bool unscaled = false;
  bool autoKill = true;
  LoopType loopType = LoopType::Restart;
  // Play state. Position is within loop `loop` (0-based); a completed tween rests at the end of its last loop.
  bool playing = true;
  bool backwards = false;
  bool started = false;  // start values read
  bool startFired = false;
  bool delayDone = false;
  bool completed = false;
  bool atStart = true;  // at the very start with no pending rewind callback
  float timeScale = 1;
  float duration = 0;  // one loop
  float delay = 0;
  float delayElapsed = 0;
  float position = 0;
  int loop = 0;
  int loops = 1;  // -1: endless
  std::shared_ptr<ObjectHandle> target;
  EaseSpec ease;
  std::shared_ptr<ObjectHandle> targetOwner;  // the scene object of a component target

  std::unique_ptr<TweenValue> value;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onRewind;

  // Sequence timeline.
  std::vector<SequenceItem> items;  // kept sorted by start time (stable)
  std::vector<float> boundaries;    // sorted item starts, ends and callback times
  bool boundariesDirty = true;
  bool freshLoop = true;    // callbacks at exactly the current time fire on the next move
  float sequenceTime = 0;   // the timeline time last applied
  float lastItemStart = 0;  // where Join places the next item

  bool IsAlive() const { return state == State::Alive; }
  bool Endless() const { return loops < 0; }
  int LoopCount() const { return loops < 0 ? 1 : (loops == 0 ? 1 : loops); }
  float FullDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(LoopCount());
  }
  float Elapsed() const { return duration * static_cast<float>(loop) + position; }
  bool TargetDead() const { return target && (!target->object || !target->object->IsAlive()); }
};

}  // namespace engine
