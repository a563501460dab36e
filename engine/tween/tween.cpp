/*
 * Carries out the calls made on tween and sequence handles. Each call looks up the TweenSystem and
 * resolves the handle's index and generation to a record; when that fails, setters and controls do
 * nothing and queries answer false or 0. Settings are written straight into the record, while
 * moves through time go to a temporary TweenDriver and kills go to the system. Timing and playback
 * of a nested record belong to its sequence, so the calls that would disturb them leave such a
 * record alone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace engine {

// Null when there is no system or the handle is stale. The lookup is repeated on each call because
// the handle keeps no pointer to its record.
template <class Self>
TweenRecord* TweenControls<Self>::Record() const {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->Resolve(index, generation) : nullptr;
}

// Runs `fn(record, system)` when the handle names a live record.
#define VANTER_WITH_RECORD(body)                                            \
  do {                                                                      \
    TweenSystem* system = TweenSystem::Find();                              \
    TweenRecord* r = system ? system->Resolve(index, generation) : nullptr; \
    if (r) {                                                                \
      body;                                                                 \
    }                                                                       \
  } while (false)

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshoot, float period) {
  VANTER_WITH_RECORD({
    r->ease.ease = ease == Ease::Unset ? kDefaultEase : ease;
    r->ease.overshoot = overshoot;
    r->ease.period = period;
    r->ease.curve.reset();
  });
  return Me();
}

// The shared copy is const and independent of the caller's curve, so later edits to that curve do
// not reach the tween. Overshoot and period keep their earlier values.
template <class Self>
Self& TweenControls<Self>::SetEase(const Curve& curve) {
  VANTER_WITH_RECORD({
    r->ease.ease = Ease::Custom;
    r->ease.curve = std::make_shared<const Curve>(curve);
  });
  return Me();
}

// A nested tween's delay was already added to its item's start when it was placed, so changing it
// afterwards would have no effect on the timeline.
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  VANTER_WITH_RECORD(if (r->parent == kNoRecord) r->delay = std::max(0.0f, seconds));
  return Me();
}

// Any negative count is stored as -1, and 0 becomes 1. The return inside the macro body leaves the
// whole method, not just the block.
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  VANTER_WITH_RECORD({
    if (r->parent != kNoRecord) return Me();  // a nested tween's length is fixed in its sequence
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  });
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
  VANTER_WITH_RECORD(r->autoKill = autoKill);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(UpdatePhase phase, bool unscaled) {
  VANTER_WITH_RECORD({
    r->unscaled = unscaled;
    if (r->phase != phase) {
      // The new phase must be in the record before Relist, which is handed nothing else. A nested
      // record only stores it, as its sequence moves it.
      r->phase = phase;
      if (r->parent == kNoRecord) system->Relist(*r);
    }
  });
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
  VANTER_WITH_RECORD(r->unscaled = unscaled);
  return Me();
}

// Negative scales become 0, so a scale can freeze a tween but not reverse it; direction is the
// separate backwards flag.
template <class Self>
Self& TweenControls<Self>::SetTimeScale(float scale) {
  VANTER_WITH_RECORD(r->timeScale = std::max(0.0f, scale));
  return Me();
}

// A component's owner is remembered along with the component. For any other object targetOwner
// becomes null, which also clears the owner left by an earlier target.
template <class Self>
Self& TweenControls<Self>::SetTarget(const Object& target) {
  VANTER_WITH_RECORD({
    r->target = target.Handle();
    auto* component = dynamic_cast<const Component*>(&target);
    r->targetOwner = component && component->HasOwner() ? component->Owner().Handle() : nullptr;
  });
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
  VANTER_WITH_RECORD(if (r->value) r->value->relative = relative);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetSnapping(bool snapping) {
  VANTER_WITH_RECORD(if (r->value) r->value->snapping = snapping);
  return Me();
}

// `value` must point to an object of exactly `type`, since the type is all SetFrom has to
// interpret the pointer. `done` stays false unless SetFrom reports success, so an exception caught
// by the guard also gives false.
template <class Self>
bool TweenControls<Self>::SetFromImpl(const void* value, const std::type_info& type) {
  TweenRecord* r = Record();
  if (!r || !r->value || r->TargetDead()) return false;
  bool done = false;
  Runtime::Guard("tween from", [&] { done = r->value->SetFrom(value, type); });
  if (!done) Log::Warning("tween From: the value type does not match the tween");
  return done;
}

// One function is kept per event: setting it again replaces the earlier one, and an empty function
// removes it.
#define VANTER_CALLBACK_SETTER(Name, field)                   \
  template <class Self>                                       \
  Self& TweenControls<Self>::Name(std::function<void()> fn) { \
    VANTER_WITH_RECORD(r->field = std::move(fn));             \
    return Me();                                              \
  }
VANTER_CALLBACK_SETTER(OnStart, onStart)
VANTER_CALLBACK_SETTER(OnUpdate, onUpdate)
VANTER_CALLBACK_SETTER(OnStepComplete, onStepComplete)
VANTER_CALLBACK_SETTER(OnComplete, onComplete)
VANTER_CALLBACK_SETTER(OnRewind, onRewind)
#undef VANTER_CALLBACK_SETTER

template <class Self>
Self& TweenControls<Self>::Play() {
  VANTER_WITH_RECORD(if (r->parent == kNoRecord) r->playing = true);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
  VANTER_WITH_RECORD(if (r->parent == kNoRecord) r->playing = false);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::TogglePause() {
  VANTER_WITH_RECORD(if (r->parent == kNoRecord) r->playing = !r->playing);
  return Me();
}

// A completed tween has nothing left ahead, so it stays stopped; only the direction changes.
template <class Self>
Self& TweenControls<Self>::PlayForward() {
  VANTER_WITH_RECORD({
    if (r->parent != kNoRecord) return Me();
    r->backwards = false;
    r->playing = !r->completed;
  });
  return Me();
}

// A completed tween that was kept alive plays back from its end, as only atStart stops it here.
// The driver clears the completed flag on the first backward step.
template <class Self>
Self& TweenControls<Self>::PlayBackwards() {
  VANTER_WITH_RECORD({
    if (r->parent != kNoRecord) return Me();
    r->backwards = true;
    r->playing = !r->atStart;
  });
  return Me();
}

template <class Self>
Self& TweenControls<Self>::Restart(bool includeDelay) {
  VANTER_WITH_RECORD(TweenDriver{*system}.Restart(*r, includeDelay));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::Rewind(bool includeDelay) {
  VANTER_WITH_RECORD(TweenDriver{*system}.Rewind(*r, includeDelay));
  return Me();
}

template <class Self>
void TweenControls<Self>::Complete(bool withCallbacks) {
  VANTER_WITH_RECORD(TweenDriver{*system}.Complete(*r, withCallbacks));
}

// The jump fires this tween's own callbacks and may complete and kill it, so the record is checked
// before `playing` is written. With autoKill off, a jump past the end leaves it stopped even when
// andPlay is true.
template <class Self>
Self& TweenControls<Self>::Goto(float seconds, bool andPlay) {
  VANTER_WITH_RECORD({
    if (r->parent != kNoRecord) return Me();
    TweenDriver{*system}.Jump(*r, seconds, true, false);
    if (r->IsAlive()) r->playing = andPlay && !r->completed;
  });
  return Me();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  VANTER_WITH_RECORD(system->Kill(*r, complete));
}

template <class Self>
bool TweenControls<Self>::IsAlive() const {
  return Record() != nullptr;
}

// Play sets the flag even on a completed tween, so the flag alone does not mean that time is
// passing.
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  TweenRecord* r = Record();
  return r && r->playing && !r->completed;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
  TweenRecord* r = Record();
  return r && r->completed;
}

template <class Self>
bool TweenControls<Self>::IsBackwards() const {
  TweenRecord* r = Record();
  return r && r->backwards;
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  TweenRecord* r = Record();
  if (!r) return 0;
  return includeLoops ? r->FullDuration() : r->duration;
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
  TweenRecord* r = Record();
  return r ? r->Elapsed() : 0;
}

// The loop index counts from 0 and stays on the last loop at completion. With 3 loops this gives 2
// during the third and 3 once done.
template <class Self>
int TweenControls<Self>::CompletedLoops() const {
  TweenRecord* r = Record();
  if (!r) return 0;
  return r->completed ? r->LoopCount() : r->loop;
}

// These match the extern declarations in the header. The method bodies are visible only here, so a
// further handle type would need its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

#undef VANTER_WITH_RECORD

}  // namespace engine
