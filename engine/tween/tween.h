#pragma once
// Tween and Sequence: weak handles to animations run by the TweenSystem.
//
// A handle is two integers; copying it is free and it never owns anything. Every call on a handle whose tween
// was killed or has finished and been cleaned up is harmless and does nothing (queries answer false or 0).
// A new tween starts playing by itself at the next tween update, so it can be configured right after creation.
// Settings (ease, loops, delay, update phase) are meant to be made before that first update.
//
//   tween::Scale(panel, 1, 0.3f).From(0).SetEase(Ease::OutBack).SetUpdate(true);
//   Sequence s = tween::NewSequence();
//   s.Append(tween::LocalMoveY(coin, 2, 0.4f)).Join(tween::Fade(label, 0, 0.4f)).AppendCallback([this] { Pay(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/tween/ease.h"

namespace engine {

class Object;
class Curve;
class TweenSystem;
struct TweenRecord;

enum class LoopType : uint8_t {
  Restart,      ///< Every loop starts over from the start value.
  Yoyo,         ///< Odd loops play backwards.
  Incremental,  ///< Every loop continues from where the last one ended (sequences: as Restart).
};

enum class UpdatePhase : uint8_t {
  Normal,  ///< After behaviours' frame hooks and routines.
  Late,    ///< After the late frame hooks.
  Fixed,   ///< In every physics step, with the fixed step.
  Manual,  ///< Only through TweenSystem::ManualUpdate.
};

/// Handle operations shared by tweens and sequences; setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  // Settings.
  Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
  /// The curve, evaluated over its own length, as the ease. The curve is copied.
  Self& SetEase(const Curve& curve);
  /// Seconds before the first start; also waited again by Restart(true).
  Self& SetDelay(float seconds);
  /// 0 and 1 play once; a negative count loops forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// When true (the default) a completed tween is killed; when false it stays, paused at its end, for rewinds.
  Self& SetAutoKill(bool autoKill);
  Self& SetUpdate(UpdatePhase phase, bool unscaled = false);
  /// Real time instead of game time (keeps running at time scale 0) in the current phase.
  Self& SetUpdate(bool unscaled);
  /// Multiplies this tween's own time; 0 freezes it.
  Self& SetTimeScale(float scale);
  /// Binds the tween to an object: it dies silently (no callbacks) when the object dies; KillTarget finds it.
  Self& SetTarget(const Object& target);
  /// The end value is an offset from the start value (read when the tween starts).
  Self& SetRelative(bool relative = true);
  /// Rounds applied values to whole numbers (pixels).
  Self& SetSnapping(bool snapping = true);
  /// Forces the start value and applies it at once (so a popup does not flash at full size first).
  /// `T` is the tween's value type (float, glm::vec2/3/4, glm::quat; Euler glm::vec3 or a quat for rotations);
  /// a plain number sets every component of a vector. A mismatch is logged and ignored.
  template <class T>
  Self& From(const T& start);

  // Callbacks. Each runs guarded: an exception is logged and the tweens go on.
  Self& OnStart(std::function<void()> fn);         ///< Once, when the tween first starts (after its delay).
  Self& OnUpdate(std::function<void()> fn);        ///< After every update that moved it.
  Self& OnStepComplete(std::function<void()> fn);  ///< At the end of every loop.
  Self& OnComplete(std::function<void()> fn);      ///< Once all loops are done; never on Kill.
  Self& OnRewind(std::function<void()> fn);        ///< On Rewind, or when backwards play reaches the start.

  // Controls.
  Self& Play();
  Self& Pause();
  Self& TogglePause();
  Self& PlayForward();
  Self& PlayBackwards();
  /// Back to the start (children in reverse order) and plays again; no rewind callback.
  Self& Restart(bool includeDelay = true);
  /// Back to the start and paused; fires the rewind callback.
  Self& Rewind(bool includeDelay = true);
  /// Jumps to the end and completes (endless loops: ignored). `withCallbacks`: fire a sequence's inner callbacks.
  void Complete(bool withCallbacks = false);
  /// Jumps to `seconds` of the whole length (loops included, delay not); inner callbacks do not fire.
  Self& Goto(float seconds, bool andPlay = false);
  /// Stops the tween for good; it never completes unless `complete` is set.
  void Kill(bool complete = false);

  // Queries.
  bool IsAlive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  /// Length of one loop, or of all loops (infinity when endless).
  float Duration(bool includeLoops = true) const;
  /// Seconds played, loops included, delay not.
  float Elapsed() const;
  int CompletedLoops() const;
  bool IsNone() const { return !IsAlive(); }
  explicit operator bool() const { return IsAlive(); }

  uint32_t Index() const { return index; }
  uint32_t Generation() const { return generation; }

 protected:
  TweenControls() = default;
  TweenControls(uint32_t i, uint32_t g) : index(i), generation(g) {}
  TweenRecord* Record() const;
  Self& Me() { return static_cast<Self&>(*this); }
  bool SetFromImpl(const void* value, const std::type_info& type);

  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live record
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  Tween(uint32_t i, uint32_t g) : TweenControls(i, g) {}
  bool operator==(const Tween& other) const { return index == other.index && generation == other.generation; }
};

/// A timeline of tweens, intervals and callbacks. Its own ease is linear unless set.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  Sequence(uint32_t i, uint32_t g) : TweenControls(i, g) {}
  operator Tween() const { return Tween(index, generation); }

  /// After the longest content so far (inserts included). A dead or empty handle, or a tween that is already
  /// nested, is ignored.
  Sequence& Append(Tween tween);
  /// Starts together with the most recently appended (or inserted) item.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& Prepend(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& JoinCallback(std::function<void()> fn);
};

template <class T>
template <class V>
T& TweenControls<T>::From(const V& start) {
  if constexpr (std::is_arithmetic_v<V>) {
    const float value = static_cast<float>(start);
    SetFromImpl(&value, typeid(float));
  } else {
    SetFromImpl(&start, typeid(V));
  }
  return Me();
}

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace engine
