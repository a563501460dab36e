#pragma once
// A widget's event: listeners bound in content (authored) and listeners added by code (run time). Invoke calls the
// authored ones first, then the run-time ones, each in order. RemoveAllListeners removes the run-time listeners
// only, as a view that rebinds a button must not cut what the content wired.

#include <functional>

#include "engine/content/field_codec.h"
#include "engine/object/event.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  /// Listeners from content; the loader adds them.
  Event<Args...> authored;

  uint64_t AddListener(std::function<void(Args...)> fn) { return runtime.Add(std::move(fn)); }
  uint64_t AddListener(const Object& owner, std::function<void(Args...)> fn) {
    return runtime.Add(owner, std::move(fn));
  }
  template <class Owner, class Method>
  void AddListener(Owner* owner, Method method) {
    runtime.Add(owner, method);
  }
  bool RemoveListener(uint64_t token) { return runtime.Remove(token); }
  template <class Owner, class Method>
  bool RemoveListener(Owner* owner, Method method) {
    return runtime.Remove(owner, method);
  }
  void RemoveAllListeners() { runtime.Clear(); }
  size_t ListenerCount() const { return authored.Count() + runtime.Count(); }
  void Invoke(Args... args) const {
    authored.Raise(args...);
    runtime.Raise(args...);
  }

 private:
  Event<Args...> runtime;
};

}  // namespace engine

namespace engine {

/// Authored listeners of an event: a list of {object: PATH, method: Type.Method}, called with no arguments.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static void Read(UiEvent<Args...>& v, const Data& d, ReadContext& c) {
    v.authored.Clear();
    if (d.IsNull()) return;
    if (!d.IsList()) d.Fail("", "expected a list of listeners");
    for (const Data& item : d.Items()) {
      BoundMethod bound = BoundMethod::Resolve(item, c);
      v.authored.Add([bound](Args...) { bound.Call(); });
    }
  }
  static Data Write(const UiEvent<Args...>& v, WriteContext&) { return Data(static_cast<int64_t>(v.ListenerCount())); }
};

}  // namespace engine
