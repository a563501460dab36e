/*
 * Runs tweens out of a pool of records kept in fixed-size chunks. Creating one takes a free index,
 * stamps a new generation and queues an entry in `pending`; the next run of its phase moves the
 * entry to `lists`, advances the record through TweenDriver and drops entries that no longer
 * match. Kill only marks a record Dead and notes its index. FreeDead recycles it when the
 * outermost phase run ends, so references held by a running callback still point at the same tween
 * until then.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_value.h"

namespace engine {

namespace {
/// The delay runs before the first start only (and again after Restart(true)).
void Advance(TweenSystem& system, TweenRecord& r, float dt) {
  // Time left over when the delay ends goes into the move: with a delay of 1, 0.75 already elapsed
  // and dt 0.5, the sum is 1.25 and the tween walks 0.25. A tween set backwards before its delay
  // is done stays put.
  if (!r.delayDone) {
    if (r.backwards) return;
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay) return;
    dt = r.delayElapsed - r.delay;
    r.delayDone = true;
  }
  TweenDriver{system}.Walk(r, r.backwards ? -dt : dt, true, true);
}
}  // namespace

// Index 300 is slot 44 of chunk 1. Growing `chunks` moves only the pointers, so a TweenRecord&
// survives AddChunk.
inline TweenRecord& TweenSystem::At(uint32_t index) {
  return chunks[index / kChunkSize][index % kChunkSize];
}
inline const TweenRecord& TweenSystem::At(uint32_t index) const {
  return chunks[index / kChunkSize][index % kChunkSize];
}

TweenSystem::TweenSystem() {
  for (auto& list : lists) list.reserve(kInitialCapacity);
  for (auto& list : pending) list.reserve(kInitialCapacity);
  dead.reserve(kInitialCapacity);
  AddChunk();
}

void TweenSystem::AddChunk() {
  chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  const uint32_t first = recordCount;
  recordCount += kChunkSize;
  freeList.reserve(recordCount);
  for (uint32_t i = 0; i < kChunkSize; ++i) {
    At(first + i).index = first + i;
    freeList.push_back(recordCount - 1 - i);  // lowest index on top: records fill in order
  }
}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
  if (!Runtime::Exists()) return nullptr;
  return Runtime::Current().FindModule<TweenSystem>();
}

TweenSystem& TweenSystem::Instance() {
  Runtime& runtime = Runtime::Current();
  if (TweenSystem* found = runtime.FindModule<TweenSystem>()) return *found;
  return runtime.AddModule(std::make_unique<TweenSystem>());
}

TweenRecord& TweenSystem::Allocate() {
  if (freeList.empty()) AddChunk();
  const uint32_t index = freeList.back();
  freeList.pop_back();
  TweenRecord& r = At(index);
  r.state = TweenRecord::State::Alive;
  r.generation = nextGeneration++;
  // Zero is skipped on wrap-around, because Resolve takes generation 0 as no record.
  if (nextGeneration == 0) nextGeneration = 1;
  Relist(r);
  return r;
}

// A new ticket makes older entries of this record stale in whichever phase list they sit; RunPhase
// skips and erases them. The entry waits in `pending`, so relisting from a callback does not grow
// the list being walked.
void TweenSystem::Relist(TweenRecord& r) {
  r.ticket = nextTicket++;
  pending[static_cast<int>(r.phase)].push_back({r.index, r.ticket});
}

// kNoRecord fails the range check, so the callback items of a sequence resolve to nullptr just as
// dead children do.
TweenRecord* TweenSystem::Resolve(uint32_t index, uint32_t generation) {
  if (index >= recordCount || generation == 0) return nullptr;
  TweenRecord& r = At(index);
  return r.IsAlive() && r.generation == generation ? &r : nullptr;
}

Tween TweenSystem::Create(std::unique_ptr<TweenValue> value, float duration) {
  TweenRecord& r = Allocate();
  r.value = std::move(value);
  r.duration = std::max(0.0f, duration);
  return Tween(r.index, r.generation);
}

Sequence TweenSystem::CreateSequence() {
  TweenRecord& r = Allocate();
  r.isSequence = true;
  r.ease.ease = Ease::Linear;
  return Sequence(r.index, r.generation);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  TweenRecord& r = Allocate();
  r.duration = std::max(0.0f, seconds);
  r.ease.ease = Ease::Linear;
  r.unscaled = unscaled;
  r.onComplete = std::move(fn);
  return Tween(r.index, r.generation);
}

// The state makes handles read as dead at once, and the raised epoch stops a move in progress.
// Only a top-level record is completed first; children die without completing.
void TweenSystem::Kill(TweenRecord& r, bool complete) {
  if (!r.IsAlive()) return;
  if (complete && r.parent == kNoRecord) TweenDriver{*this}.Complete(r, false);
  if (!r.IsAlive()) return;  // completed and auto-killed
  r.state = TweenRecord::State::Dead;
  ++r.epoch;
  dead.push_back(r.index);
  for (SequenceItem& item : r.items)
    if (TweenRecord* child = Resolve(item.child, item.childGeneration)) Kill(*child, false);
}

void TweenSystem::Nest(TweenRecord& parent, TweenRecord& child) {
  child.parent = parent.index;
  child.ticket = 0;  // leaves its update list
  child.playing = true;
  child.backwards = false;
  child.delayDone = true;
  if (child.loops < 0) child.loops = 1;  // an endless loop inside a timeline would never let it end
}

// Scans the whole pool, nested records included. A child that already died with its sequence is
// passed over and not counted.
int TweenSystem::KillTarget(const Object& target, bool complete) {
  int count = 0;
  uint64_t id = target.Id();
  for (uint32_t i = 0; i < recordCount; ++i) {
    TweenRecord& r = At(i);
    if (!r.IsAlive()) continue;
    bool match = (r.target && r.target->id == id) || (r.targetOwner && r.targetOwner->id == id);
    if (!match) continue;
    Kill(r, complete);
    ++count;
  }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  for (uint32_t i = 0; i < recordCount; ++i) {
    TweenRecord& r = At(i);
    if (!r.IsAlive() || r.parent != kNoRecord) continue;
    Kill(r, complete);
    ++count;
  }
  return count;
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (uint32_t i = 0; i < recordCount; ++i) count += At(i).IsAlive() && At(i).parent == kNoRecord;
  return count;
}

void TweenSystem::RunPhase(UpdatePhase phase, float dt, float unscaledDt) {
  const int p = static_cast<int>(phase);
  std::vector<Entry>& list = lists[p];
  // Tweens listed since the last update join now; those made during this update wait for the next one.
  list.insert(list.end(), pending[p].begin(), pending[p].end());
  pending[p].clear();
  // A depth count: a phase run started from a callback must not free records that the outer run is
  // still using.
  ++updating;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = At(list[i].index);
    if (r.ticket != list[i].ticket || !r.IsAlive() || r.parent != kNoRecord || r.phase != phase) continue;
    // Tested before `playing`, so a paused tween also dies with its target.
    if (r.TargetDead()) {
      Kill(r, false);  // silently: no completion
      continue;
    }
    if (!r.playing) continue;
    Advance(*this, r, (r.unscaled ? unscaledDt : dt) * r.timeScale);
  }
  // Repeats the loop's test, since callbacks may have killed, nested or relisted records
  // meanwhile. Paused tweens keep their entries.
  std::erase_if(list, [&](const Entry& e) {
    const TweenRecord& r = At(e.index);
    return r.ticket != e.ticket || !r.IsAlive() || r.parent != kNoRecord || r.phase != phase;
  });
  --updating;
  if (updating == 0) FreeDead();
}

void TweenSystem::FreeDead() {
  // Freeing may run callbacks' destructors, which may kill more tweens: loop until none is left.
  while (!dead.empty()) {
    uint32_t index = dead.back();
    dead.pop_back();
    TweenRecord& r = At(index);
    if (r.state != TweenRecord::State::Dead) continue;
    TweenRecord fresh;
    fresh.index = r.index;
    // The epoch carries on instead of restarting at 0, so a move that remembers the old value sees
    // the change.
    fresh.epoch = r.epoch + 1;
    // Handing the vectors over keeps their capacity for the record's next use.
    fresh.items = std::move(r.items);
    fresh.boundaries = std::move(r.boundaries);
    fresh.items.clear();
    fresh.boundaries.clear();
    std::swap(r, fresh);  // the old contents die with `fresh`, after the record is reusable again
    r.state = TweenRecord::State::Free;
    freeList.push_back(index);
  }
}

void TweenSystem::ManualUpdate(float seconds, float unscaledSeconds) {
  RunPhase(UpdatePhase::Manual, seconds, unscaledSeconds < 0 ? seconds : unscaledSeconds);
}

// Both clocks get the same step, so the unscaled flag makes no difference here.
void TweenSystem::FixedStep(float dt) {
  RunPhase(UpdatePhase::Fixed, dt, dt);
}

void TweenSystem::AfterUpdate() {
  const Time& time = Runtime::Current().GetTime();
  RunPhase(UpdatePhase::Normal, time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::AfterLateUpdate() {
  const Time& time = Runtime::Current().GetTime();
  RunPhase(UpdatePhase::Late, time.deltaTime, time.unscaledDeltaTime);
}

}  // namespace engine
