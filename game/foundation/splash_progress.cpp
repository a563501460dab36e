#include "game/foundation/splash_progress.h"

#include "engine/scene/runtime.h"
#include "engine/ui/image.h"

namespace game {

VANTER_TYPE(game::SplashProgress, "Game.SplashProgress", engine::Behaviour);

void SplashProgress::Describe(engine::Fields<SplashProgress>& fields) {
  fields.Add("fill", &SplashProgress::fill).Add("duration", &SplashProgress::duration);
}

void SplashProgress::OnUpdate() {
  elapsed += engine::GameTime().deltaTime;
  // Eases out so the bar looks busy early and settles as it fills.
  float t = duration > 0 ? glm::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  if (engine::Image* image = fill.Get()) image->SetFillAmount(1 - (1 - t) * (1 - t));
}

}  // namespace game
