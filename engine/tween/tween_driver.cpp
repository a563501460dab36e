/*
 * Moves tween records through time, forwards and backwards. Walk advances one record across its
 * loops, and Render turns each position into an applied value or, for a sequence, a move of its
 * timeline. SequenceGoto cuts that move at item boundaries, and the step methods hand each piece
 * to the children through ChildGoto, which calls Walk again, so nesting is recursion. Jump,
 * Complete, Restart and Rewind are built on the same Walk. A callback may kill or jump the record
 * being moved, so code that continues after one first compares the epoch; a false result tells the
 * caller to stop touching the record.
 */
#include "engine/tween/tween_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/runtime.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

void Fire(const std::function<void()>& fn) {
  if (fn) Runtime::Guard("tween callback", fn);
}

// The timeline time of a sequence at play fraction u, through the sequence's own ease (linear by default).
float TimelineTime(const TweenRecord& s, float u) {
  if (s.ease.ease == Ease::Linear) return u * s.duration;
  return EaseValue(s.ease, u) * s.duration;
}

// Collects the distinct times at which an item starts or ends. Items covering 0 to 2 and 1 to 3
// with a callback at 2 give 0, 1, 2, 3. Sorting must come first, as unique only drops neighbours.
void RebuildBoundaries(TweenRecord& s) {
  s.boundaries.clear();
  for (const SequenceItem& item : s.items) {
    s.boundaries.push_back(item.start);
    if (item.length > 0) s.boundaries.push_back(item.start + item.length);
  }
  std::sort(s.boundaries.begin(), s.boundaries.end());
  s.boundaries.erase(std::unique(s.boundaries.begin(), s.boundaries.end()), s.boundaries.end());
  s.boundariesDirty = false;
}

}  // namespace

// `own` lets this record's callbacks fire, `inner` those of its children and timeline. With
// duration 2, position 1.5 and delta 1 in the first of three loops, 0.5 finishes the loop and the
// other 0.5 becomes the position in the next.
bool TweenDriver::Walk(TweenRecord& r, float delta, bool own, bool inner) {
  const uint32_t epoch = r.epoch;
  auto ok = [&] { return r.IsAlive() && r.epoch == epoch; };
  const bool root = r.parent == kNoRecord;
  if (delta >= 0) {
    // An endless record has no end to reach, and an infinite delta would never be used up by the
    // loop below.
    if (r.completed || (r.Endless() && std::isinf(delta))) return true;
    float remaining = delta;
    for (;;) {
      float toEnd = r.duration - r.position;
      // Strictly less, so landing exactly on the end counts as finishing the loop. It also keeps a
      // zero duration away from the division below.
      if (remaining < toEnd) {
        r.position += remaining;
        r.atStart = false;
        if (!Render(r, r.position / r.duration, own, inner, false)) return false;
        break;
      }
      remaining -= toEnd;
      r.position = r.duration;
      r.atStart = false;
      if (!Render(r, 1, own, inner, false)) return false;
      if (!r.Endless() && r.loop >= r.LoopCount() - 1) {
        // Set before the callbacks, so they already see the tween as complete. The kill waits
        // until after them, and only for a root: a nested child is still needed when its sequence
        // loops or rewinds.
        r.completed = true;
        if (root) r.playing = false;
        if (own) {
          Fire(r.onUpdate);
          if (!ok()) return false;
          Fire(r.onStepComplete);
          if (!ok()) return false;
          Fire(r.onComplete);
          if (!ok()) return false;
        }
        if (root && r.completed && r.autoKill) system.Kill(r, false);
        return ok();
      }
      if (own) {
        Fire(r.onStepComplete);
        if (!ok()) return false;
      }
      ++r.loop;
      r.position = 0;
      // Yoyo needs no reset, because its next loop runs back from where the timeline stands.
      if (r.isSequence && r.loopType != LoopType::Yoyo) {
        // A new loop starts over: children go back to their starts (last first), silently.
        if (!SequenceGoto(r, TimelineTime(r, 0), false, true)) return false;
        // Set after the reset because SequenceGoto clears the flag. It lets items at the very
        // start of the timeline run again.
        r.freshLoop = true;
      }
      if (r.duration <= 0) break;  // an endless zero-length loop takes one loop per update
    }
  } else {
    if (r.atStart) return true;
    r.completed = false;
    float remaining = -delta;
    for (;;) {
      if (remaining < r.position) {
        r.position -= remaining;
        if (!Render(r, r.position / r.duration, own, inner, true)) return false;
        break;
      }
      remaining -= r.position;
      r.position = 0;
      if (!Render(r, 0, own, inner, true)) return false;
      if (r.loop == 0) {
        r.atStart = true;
        r.freshLoop = true;  // moving forward again fires the callbacks at the start
        if (root) r.playing = false;
        if (own) {
          Fire(r.onUpdate);
          if (!ok()) return false;
          Fire(r.onRewind);
        }
        return ok();
      }
      --r.loop;
      r.position = r.duration;
      // The previous loop is entered from its end, so the children are first put there silently.
      if (r.isSequence && r.loopType != LoopType::Yoyo) {
        if (!SequenceGoto(r, TimelineTime(r, 1), false, false)) return false;
      }
    }
  }
  if (own) Fire(r.onUpdate);
  return ok();
}

bool TweenDriver::Render(TweenRecord& r, float t, bool own, bool inner, bool backward) {
  const uint32_t epoch = r.epoch;
  auto ok = [&] { return r.IsAlive() && r.epoch == epoch; };
  if (r.TargetDead()) {
    system.Kill(r, false);
    return false;
  }
  if (!r.started) {
    r.started = true;
    if (r.isSequence) {
      if (r.boundariesDirty) RebuildBoundaries(r);
    } else if (r.value) {
      Runtime::Guard("tween start", [&] { r.value->Startup(); });
    }
  }
  // Kept apart from `started`, because a silent move can start a record without firing onStart;
  // the callback then waits for the first move that allows it.
  if (own && !r.startFired) {
    r.startFired = true;
    Fire(r.onStart);
    if (!ok()) return false;
  }
  // In the second Yoyo loop, t = 0.25 becomes u = 0.75. Playing forward there moves a sequence's
  // timeline backward, and the reverse, hence `backward != mirrored` below.
  const bool mirrored = r.loopType == LoopType::Yoyo && r.loop % 2 == 1;
  const float u = mirrored ? 1 - t : t;
  if (r.isSequence) return SequenceGoto(r, TimelineTime(r, u), inner, backward != mirrored) && ok();
  if (r.value) {
    const int loop = r.loopType == LoopType::Incremental ? r.loop : 0;
    Runtime::Guard("tween update", [&] { r.value->Apply(EaseValue(r.ease, u), loop); });
  }
  return ok();
}

// `backward` matters only when the time does not change; otherwise the direction follows from
// `from` and `to`.
bool TweenDriver::SequenceGoto(TweenRecord& s, float to, bool inner, bool backward) {
  const uint32_t epoch = s.epoch;
  if (s.boundariesDirty) RebuildBoundaries(s);
  const float from = s.sequenceTime;
  bool inclusive = s.freshLoop;
  s.freshLoop = false;
  const std::vector<float>& b = s.boundaries;
  // A timeline that does not move still steps when it starts a loop, or when it has no length at all.
  const bool still = to == from;
  if (to > from || (still && inclusive && !backward)) {
    float a = from;
    // With boundaries 0, 1, 3, a move from 0.5 to 3.5 is stepped as 0.5 to 1, 1 to 3 and 3 to 3.5,
    // so one child finishes before the next one starts.
    for (auto it = std::upper_bound(b.begin(), b.end(), from); it != b.end() && *it < to; ++it) {
      const float next = *it;  // copy: a callback may not change the timeline, but be safe about the vector
      // Returning at once matters: a callback may have jumped the sequence, and the sequenceTime
      // set by that jump must not be overwritten.
      if (!StepForward(s, a, next, inner, inclusive)) return false;
      inclusive = false;
      a = next;
      s.sequenceTime = a;
    }
    if (!StepForward(s, a, to, inner, inclusive)) return false;
  } else if (to < from || (still && backward && s.duration <= 0)) {
    float a = from;
    auto it = std::lower_bound(b.begin(), b.end(), from);
    while (it != b.begin()) {
      --it;
      const float next = *it;
      if (next <= to) break;
      if (!StepBackward(s, a, next, inner)) return false;
      a = next;
      s.sequenceTime = a;
    }
    if (!StepBackward(s, a, to, inner)) return false;
  }
  s.sequenceTime = to;
  return s.IsAlive() && s.epoch == epoch;
}

// Callbacks fire for starts after `from` up to and including `to`, so one on a boundary fires in
// just one of the two steps that meet there. `inclusive` adds `from` itself at the start of a
// loop.
bool TweenDriver::StepForward(TweenRecord& s, float from, float to, bool inner, bool inclusive) {
  const uint32_t epoch = s.epoch;
  for (size_t i = 0; i < s.items.size(); ++i) {
    const SequenceItem& item = s.items[i];
    if (item.start > to) break;  // items are sorted by start
    if (item.child == kNoRecord) {
      if (inner && item.callback && (item.start > from || (inclusive && item.start == from))) {
        Fire(item.callback);
        if (!s.IsAlive() || s.epoch != epoch) return false;
      }
      continue;
    }
    const float end = item.start + item.length;
    if (end < from || (end == from && !inclusive)) continue;  // finished in an earlier step
    TweenRecord* child = system.Resolve(item.child, item.childGeneration);
    // A child killed on its own is skipped and the rest of the timeline goes on.
    if (!child) continue;
    ChildGoto(*child, item, to, inner, false);
    if (!s.IsAlive() || s.epoch != epoch) return false;
  }
  return true;
}

// Goes through the items last first and fires callbacks from `to` up to but not including `from`.
// One that fired on arriving at a time is therefore not repeated when play turns back there.
bool TweenDriver::StepBackward(TweenRecord& s, float from, float to, bool inner) {
  const uint32_t epoch = s.epoch;
  for (size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.start > from) continue;
    if (item.child == kNoRecord) {
      if (inner && item.callback && item.start >= to && item.start < from) {
        Fire(item.callback);
        if (!s.IsAlive() || s.epoch != epoch) return false;
      }
      continue;
    }
    if (item.start + item.length < to) continue;  // stays at its end
    TweenRecord* child = system.Resolve(item.child, item.childGeneration);
    if (!child) continue;
    ChildGoto(*child, item, to, inner, true);
    if (!s.IsAlive() || s.epoch != epoch) return false;
  }
  return true;
}

bool TweenDriver::ChildGoto(TweenRecord& c, const SequenceItem& item, float time, bool inner, bool backward) {
  if (c.TargetDead()) {
    system.Kill(c, false);
    return true;
  }
  // The ends are tested in timeline time, with the same sums as the step boundaries, so a child that a step
  // ends on always completes (or rewinds) however the subtraction below rounds.
  const bool atItemStart = time <= item.start;
  const bool atItemEnd = time >= item.start + item.length;
  time -= item.start;
  float delta;
  // A zero-length item is at its start and its end at once; the direction decides, so backward
  // rewinds it and forward completes it.
  if (backward && atItemStart) {
    delta = -kInfinity;
  } else if (atItemEnd) {
    delta = kInfinity;
  } else if (atItemStart) {
    // A zero delta still renders, which makes the child read its start values and apply them now.
    delta = c.atStart ? 0.0f : -kInfinity;
  } else {
    // Measured from the child's real position, so rounding does not build up over steps. For an
    // item starting at 2, time 3.5 and 1 second elapsed give 0.5.
    delta = time - c.Elapsed();
  }
  return Walk(c, delta, inner, inner);
}

// The new epoch makes a Walk already under way on this record stop, as when onStepComplete calls
// Goto. Both ends use infinity so that rounding cannot leave the record just short of them.
void TweenDriver::Jump(TweenRecord& r, float elapsed, bool own, bool inner) {
  r.delayDone = true;
  ++r.epoch;
  float delta;
  if (elapsed >= r.FullDuration())
    delta = kInfinity;
  else if (elapsed <= 0)
    delta = -kInfinity;
  else
    delta = elapsed - r.Elapsed();
  Walk(r, delta, own, inner);
}

void TweenDriver::Complete(TweenRecord& r, bool withCallbacks) {
  if (!r.IsAlive() || r.Endless() || r.parent != kNoRecord) return;
  Jump(r, kInfinity, true, withCallbacks);
}

void TweenDriver::Restart(TweenRecord& r, bool includeDelay) {
  if (!r.IsAlive() || r.parent != kNoRecord) return;
  Jump(r, -kInfinity, false, false);
  if (!r.IsAlive()) return;
  r.loop = 0;
  r.position = 0;
  r.completed = false;
  r.atStart = true;
  r.playing = true;
  r.backwards = false;
  r.freshLoop = true;
  r.delayElapsed = 0;
  // Overrides the delayDone set by Jump, so the delay is waited for again when asked.
  r.delayDone = !includeDelay || r.delay <= 0;
}

void TweenDriver::Rewind(TweenRecord& r, bool includeDelay) {
  if (!r.IsAlive() || r.parent != kNoRecord) return;
  // Read before the jump, which sets atStart. The jump is silent, so onRewind is fired by hand,
  // last, and a Play call inside it is not undone by the resets above.
  const bool wasAtStart = r.atStart;
  Jump(r, -kInfinity, false, false);
  if (!r.IsAlive()) return;
  r.playing = false;
  r.backwards = false;
  r.freshLoop = true;
  r.delayElapsed = 0;
  r.delayDone = !includeDelay || r.delay <= 0;
  if (!wasAtStart) Fire(r.onRewind);
}

}  // namespace engine
