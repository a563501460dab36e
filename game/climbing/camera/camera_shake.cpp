/*
 * Offsets the camera within its view plane by gliding between random points of the unit circle
 * while a timer runs down. Shake sets the strength and the timer, and the late update spends them.
 */
#include "game/climbing/camera/camera_shake.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::CameraShake, "Game.CameraShake", engine::Behaviour);

void CameraShake::Describe(engine::Fields<CameraShake>& fields) {
  fields.Add("frequency", &CameraShake::frequency)
      .Add("maxAmplitude", &CameraShake::maxAmplitude)
      .ExecutionOrder(60);  // after the orbit camera (50) has placed the camera
}

CameraShake* CameraShake::Main() {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->GetComponent<CameraShake>() : nullptr;
}

void CameraShake::OnAwake() {
  random.Seed(engine::Random::Shared().NextUInt());
}

void CameraShake::Shake(float newAmplitude, float newDuration) {
  newAmplitude = std::clamp(newAmplitude, 0.0f, maxAmplitude);
  // What is left of the running shake on a linear fade: amplitude 1 at half time counts as 0.5, so
  // a new 0.4 is ignored and 0.6 takes over.
  float current = duration > 0 ? amplitude * remaining / duration : 0;
  if (newAmplitude < current || newDuration <= 0) return;
  amplitude = newAmplitude;
  duration = remaining = newDuration;
}

void CameraShake::OnLateUpdate() {
  if (remaining <= 0) return;
  float dt = engine::GameTime().deltaTime;
  remaining = std::max(0.0f, remaining - dt);
  phase += dt * frequency;
  // A loop, because a long frame can pass several points: 0.1 s at 24 a second adds 2.4. Moving
  // `to` into `from` keeps the path unbroken.
  while (phase >= 1) {
    phase -= 1;
    from = to;
    to = random.InsideUnitCircle();
  }
  float fade = duration > 0 ? remaining / duration : 0;
  // Squaring the fade leaves a quarter of the amplitude at half time and zero on the last frame.
  glm::vec2 offset = glm::mix(from, to, phase) * amplitude * fade * fade;
  engine::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Right() * offset.x + t.Up() * offset.y);
}

}  // namespace game
