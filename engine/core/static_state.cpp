/*
 * Keeps a process-wide list of reset functions and runs it from newest to oldest, leaving them
 * registered for the next reset.
 */
#include "engine/core/static_state.h"

#include <vector>

namespace engine {

namespace {
// A function-local static, so static initialisers elsewhere can register in any order.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::OnReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void StaticState::ResetAll() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
