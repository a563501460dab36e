/*
 * Both camera-facing components take the main camera's transform once, in OnStart, and turn their
 * own object by the difference of the two positions each frame. Oscillator derives its position
 * afresh from the start position and the fixed clock, so no error builds up over the steps.
 */
#include "framework/presentation/animated/billboards.h"

#include <cmath>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"

namespace ostrel {

VANTER_TYPE(ostrel::LookAtCamera, "Ostrel.LookAtCamera", engine::Behaviour);
VANTER_TYPE(ostrel::UILookAtCamera, "Ostrel.UILookAtCamera", engine::Behaviour);
VANTER_TYPE(ostrel::Oscillator, "Ostrel.Oscillator", engine::Behaviour);

namespace {
engine::Ref<engine::Transform> MainCameraTransform() {
  engine::Camera* camera = engine::Camera::Main();
  return engine::Ref<engine::Transform>(camera ? &camera->GetTransform() : nullptr);
}
}  // namespace

void LookAtCamera::Describe(engine::Fields<LookAtCamera>& fields) {
  fields.Add("_direction", &LookAtCamera::_direction);
}

void LookAtCamera::OnStart() {
  _trans = MainCameraTransform();
}

void LookAtCamera::OnLateUpdate() {
  if (!_trans) return;
  engine::Transform& own = *transformCached();
  glm::vec3 dir = _trans->Position() - own.Position();
  // Zeroing a component flattens the direction: with Y, an offset of (3, 4, 0) becomes (3, 0, 0),
  // and the object only turns about the vertical.
  switch (_direction) {
    case Direction::Y:
      dir.y = 0;
      break;
    case Direction::XY:
      dir.z = 0;
      break;
    case Direction::YZ:
      dir.x = 0;
      break;
    case Direction::XYZ:
      break;
  }
  _dir = dir;
  // The length is squared, so this stops below 0.01 units, where normalizing could divide by zero.
  if (glm::dot(dir, dir) < 0.0001f) return;
  // Forward points away from the camera, so the front faces it.
  _rotation = engine::LookRotation(-glm::normalize(dir), {0, 1, 0});
  own.SetRotation(_rotation);
}

void UILookAtCamera::OnStart() {
  _trans = MainCameraTransform();
}

void UILookAtCamera::OnUpdate() {
  if (!_trans) return;
  engine::Transform& own = *transformCached();
  // Taken from camera to object, this already points away and needs no negation.
  _direction = own.Position() - _trans->Position();
  _rotation = engine::LookRotation(_direction, {0, 1, 0});
  own.SetRotation(_rotation);
}

void Oscillator::Describe(engine::Fields<Oscillator>& fields) {
  fields.Add("m_Amplitude", &Oscillator::m_Amplitude)
      .Add("m_Period", &Oscillator::m_Period)
      .Add("m_Direction", &Oscillator::m_Direction);
}

void Oscillator::OnStart() {
  m_StartPosition = GetTransform().Position();
}

void Oscillator::OnFixedUpdate() {
  if (m_Period <= 0) return;
  const double t = engine::GameTime().fixedTime;
  // With a period of 2, the wave is 1 at 0.5 s and back to 0 at 1 s. The length of m_Direction
  // scales the swing too.
  const float wave = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * t / m_Period));
  GetTransform().SetPosition(m_StartPosition + m_Direction * m_Amplitude * wave);
}

}  // namespace ostrel
