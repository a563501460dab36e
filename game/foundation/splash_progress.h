#pragma once
// Fills the splash's loading bar over the splash's loading time, so the wait reads as progress.

#include "engine/scene/behaviour.h"

namespace engine {
class Image;
}

namespace game {

class SplashProgress : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SplashProgress>& fields);
  engine::Ref<engine::Image> fill;
  float duration = 3;  ///< Seconds of game time, the splash's loading time.

 protected:
  void OnUpdate() override;

 private:
  float elapsed = 0;
};

}  // namespace game
