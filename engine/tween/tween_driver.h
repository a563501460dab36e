#pragma once
// Moves tween records through time: loops, directions, sequence timelines and their callbacks.
//
// A move is cut into steps at every start and end of a sequence's items, so one long frame fires every crossed
// callback and finishes every crossed tween in time order. Forwards, items go in timeline order; backwards, in
// reverse, so children are restored last to first. Every callback may kill or restart anything: after each one
// the move checks that its record still lives and was not jumped (the record's epoch), and stops otherwise.

#include <cstdint>

namespace engine {

class TweenSystem;
struct TweenRecord;
struct SequenceItem;

struct TweenDriver {
  TweenSystem& system;

  /// Moves `r` by `delta` seconds (negative: backwards; infinite: to the end or the start). `own` fires r's own
  /// callbacks, `inner` the callbacks of its timeline and children. False when the move was cut short.
  bool Walk(TweenRecord& r, float delta, bool own, bool inner);
  /// Jumps to `elapsed` seconds of the whole length; stops any move of `r` in progress.
  void Jump(TweenRecord& r, float elapsed, bool own, bool inner);
  void Complete(TweenRecord& r, bool withCallbacks);
  void Restart(TweenRecord& r, bool includeDelay);
  void Rewind(TweenRecord& r, bool includeDelay);

 private:
  // `backward` tells the direction when a zero-length timeline does not move.
  bool Render(TweenRecord& r, float t, bool own, bool inner, bool backward);
  bool SequenceGoto(TweenRecord& s, float to, bool inner, bool backward);
  bool StepForward(TweenRecord& s, float from, float to, bool inner, bool inclusive);
  bool StepBackward(TweenRecord& s, float from, float to, bool inner);
  bool ChildGoto(TweenRecord& child, const SequenceItem& item, float time, bool inner, bool backward);
};

}  // namespace engine
