#pragma once
// All class-wide state registers a reset here, so the engine can run twice in one process (tests, restarts).

#include <functional>

namespace engine {

class StaticState {
 public:
  /// Registers a function that returns some class-wide state to its start value. Call from a static initialiser
  /// or on first use; resets run in reverse order of registration.
  static void OnReset(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace engine
