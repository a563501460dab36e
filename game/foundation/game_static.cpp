#include "game/foundation/game_static.h"

#include "engine/audio/audio_system.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace game {

GameStatic::State& GameStatic::Get() {
  static State state;
  static bool registered = [] {
    // Rebuilt in place: assigning would keep the observable values' listeners.
    engine::StaticState::OnReset([] {
      state.~State();
      new (&state) State();
    });
    return true;
  }();
  (void)registered;
  return state;
}

bool GameStatic::IsSplash() {
  return engine::Engine().ActiveScene().BuildIndex() == 0;
}

void GameStatic::Pause() {
  engine::Engine().GetTime().timeScale = 0;
  if (auto* audio = engine::Engine().FindModule<engine::AudioSystem>()) audio->SetPaused(true);
}

void GameStatic::Unpause() {
  engine::Engine().GetTime().timeScale = 1;
  if (auto* audio = engine::Engine().FindModule<engine::AudioSystem>()) audio->SetPaused(false);
}

}  // namespace game
