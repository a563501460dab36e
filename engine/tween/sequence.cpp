// Building a sequence's timeline. A timeline is fixed once the sequence has started: later additions are refused
// with a warning, since the children already placed have read their start values; so are additions to a
// sequence that is itself nested.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// Null when the sequence cannot take items (dead, or already started).
TweenRecord* Editable(TweenSystem* system, uint32_t index, uint32_t generation) {
  TweenRecord* s = system ? system->Resolve(index, generation) : nullptr;
  if (!s) return nullptr;
  if (s->started || s->parent != kNoRecord) {
    // A nested sequence's length is fixed in its parent (and this also rules out cycles).
    Log::Warning("a sequence cannot change once it has started or is nested");
    return nullptr;
  }
  return s;
}

void AddItem(TweenRecord& s, SequenceItem item) {
  auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                             [](float t, const SequenceItem& i) { return t < i.start; });
  s.duration = std::max(s.duration, item.start + item.length);
  s.lastItemStart = item.start;
  s.items.insert(at, std::move(item));
  s.boundariesDirty = true;
}

// Places a tween at `at` seconds (its own delay added). False (and nothing changes) for an unusable tween.
bool Place(TweenSystem* system, TweenRecord& s, Tween tween, float at) {
  TweenRecord* child = system->Resolve(tween.Index(), tween.Generation());
  if (!child || child->parent != kNoRecord || child == &s || child->started) return false;
  system->Nest(s, *child);
  SequenceItem item;
  item.start = std::max(0.0f, at) + child->delay;
  item.length = child->FullDuration();
  item.child = child->index;
  item.childGeneration = child->generation;
  AddItem(s, std::move(item));
  return true;
}

void Shift(TweenRecord& s, float by) {
  for (SequenceItem& item : s.items) item.start += by;
  s.duration += by;
  s.lastItemStart += by;
  s.boundariesDirty = true;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  TweenSystem* system = TweenSystem::Find();
  if (TweenRecord* s = Editable(system, index, generation)) Place(system, *s, tween, s->duration);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenSystem* system = TweenSystem::Find();
  if (TweenRecord* s = Editable(system, index, generation)) {
    float at = s->lastItemStart;
    if (Place(system, *s, tween, at)) s->lastItemStart = at;  // several joins share the same start
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  TweenSystem* system = TweenSystem::Find();
  if (TweenRecord* s = Editable(system, index, generation)) {
    float at = std::max(0.0f, atSeconds);
    if (Place(system, *s, tween, at)) s->lastItemStart = at;
  }
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  TweenSystem* system = TweenSystem::Find();
  TweenRecord* s = Editable(system, index, generation);
  if (!s) return *this;
  TweenRecord* child = system->Resolve(tween.Index(), tween.Generation());
  if (!child || child->parent != kNoRecord || child == s || child->started) return *this;
  Shift(*s, child->delay + child->FullDuration());
  Place(system, *s, tween, 0);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenRecord* s = Editable(TweenSystem::Find(), index, generation)) {
    s->lastItemStart = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenRecord* s = Editable(TweenSystem::Find(), index, generation)) Shift(*s, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenRecord* s = Editable(TweenSystem::Find(), index, generation)) {
    SequenceItem item;
    item.start = s->duration;
    item.callback = std::move(fn);
    AddItem(*s, std::move(item));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (TweenRecord* s = Editable(TweenSystem::Find(), index, generation)) {
    SequenceItem item;
    item.start = std::max(0.0f, atSeconds);
    item.callback = std::move(fn);
    AddItem(*s, std::move(item));
  }
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
  if (TweenRecord* s = Editable(TweenSystem::Find(), index, generation)) {
    SequenceItem item;
    item.start = s->lastItemStart;
    item.callback = std::move(fn);
    AddItem(*s, std::move(item));
  }
  return *this;
}

}  // namespace engine
