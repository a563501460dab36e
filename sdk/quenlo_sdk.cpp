#include "sdk/quenlo_sdk.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace quenlo {

namespace {
struct State {
  int64_t timeFirstOpen = 0;
  bool isInitialized = false;
  int32_t countPlay = 0;
};
State& GetState() {
  static State state;
  static bool registered = [] {
    engine::StaticState::OnReset([] { state = State(); });
    return true;
  }();
  (void)registered;
  return state;
}
constexpr const char* kPrefTimeFirstOpen = "pref_time_first_open";
constexpr const char* kPrefCountPlay = "pref_count_play";
}  // namespace

int64_t QuenloSdk::timeFirstOpen() {
  return GetState().timeFirstOpen;
}
bool QuenloSdk::isInitialized() {
  return GetState().isInitialized;
}
int32_t QuenloSdk::countPlay() {
  return GetState().countPlay;
}

void QuenloSdk::InitOnStartup() {
  State& s = GetState();
  engine::Log::Info("Quenlo SDK RuntimeInit");
  std::string stored = engine::Preferences::GetString(kPrefTimeFirstOpen, "0");
  int64_t first = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), first);
  if (error != std::errc() || end != stored.data() + stored.size())
    throw std::runtime_error("the stored first-open time is not a number");
  if (first == 0) {
    first = engine::Engine().GetClock().NowUnixMs() / 1000;
    engine::Preferences::SetString(kPrefTimeFirstOpen, std::to_string(first));
  }
  s.timeFirstOpen = first;
  s.countPlay = static_cast<int32_t>(engine::Preferences::GetInt(kPrefCountPlay, 0));
  s.isInitialized = true;
}

}  // namespace quenlo
