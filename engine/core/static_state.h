#pragma once
// All class-wide state registers a reset here, so the engine can run twice in one process (tests, restarts).

#include <functional>
#include <new>

namespace engine {

class StaticState {
 public:
  /// Registers a function that returns some class-wide state to its start value. Call from a static initialiser
  /// or on first use; resets run in reverse order of registration.
  static void OnReset(std::function<void()> reset);
  static void ResetAll();
};

/// Class-wide state of type T (a type of its own per use): made on first use, and made afresh in place when the
/// engine resets, so no listener or handle of the old run survives in it.
template <class T>
T& ResettableState() {
  static T state;
  static const bool registered = [] {
    StaticState::OnReset([] {
      state.~T();
      new (&state) T();
    });
    return true;
  }();
  (void)registered;
  return state;
}

}  // namespace engine
