#pragma once
// Shakes the camera it sits on for a moment (a big landing), after the orbit camera has placed it: a decaying
// random offset across the view. The orbit camera sets the pose afresh every frame, so nothing accumulates.
// It runs after the orbit camera (a later execution order).

#include <glm/glm.hpp>

#include "engine/math/random.h"
#include "engine/scene/behaviour.h"

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CameraShake>& fields);
  /// The main camera's shake, or none.
  static CameraShake* Main();

  /// Starts a shake of `amplitude` world units fading out over `duration` seconds; a weaker shake does not
  /// cut a stronger one short.
  void Shake(float amplitude, float duration);
  bool IsShaking() const { return remaining > 0; }
  float Amplitude() const { return amplitude; }

  float frequency = 24;  ///< New offsets a second.
  float maxAmplitude = 1.2f;

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;

 private:
  engine::Random random;
  float amplitude = 0;
  float duration = 0;
  float remaining = 0;
  float phase = 0;
  glm::vec2 from{0}, to{0};
};

}  // namespace game
