#pragma once
// Objects that face the main camera or sway. LookAtCamera turns its front to the camera after the frame's
// updates, optionally only about one axis (Y: upright signs), and keeps its rotation when the camera is almost
// on that axis. UILookAtCamera does the same without constraint in the ordinary update. Both take the main
// camera before their first frame and do nothing without one. Oscillator moves its object along a sine wave
// around where it started, in the physics steps.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/field_codec.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

class LookAtCamera : public MonoCached {
 public:
  enum class Direction { XYZ = 0, Y = 1, XY = 2, YZ = 3 };
  static void Describe(engine::Fields<LookAtCamera>& fields);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Direction _direction = Direction::XYZ;
  engine::Ref<engine::Transform> _trans;  ///< The camera's.
  glm::vec3 _dir{0};
  glm::quat _rotation{1, 0, 0, 0};
};

class UILookAtCamera : public MonoCached {
 public:
  static void Describe(engine::Fields<UILookAtCamera>& fields) {}

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Transform> _trans;
  glm::vec3 _direction{0};
  glm::quat _rotation{1, 0, 0, 0};
};

class Oscillator : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<Oscillator>& fields);

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  float m_Amplitude = 1;
  float m_Period = 1;  ///< Seconds of one swing there and back.
  glm::vec3 m_Direction{0, 1, 0};
  glm::vec3 m_StartPosition{0};
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::LookAtCamera::Direction> {
  static constexpr std::pair<ostrel::LookAtCamera::Direction, const char*> values[] = {
      {ostrel::LookAtCamera::Direction::XYZ, "XYZ"},
      {ostrel::LookAtCamera::Direction::Y, "Y"},
      {ostrel::LookAtCamera::Direction::XY, "XY"},
      {ostrel::LookAtCamera::Direction::YZ, "YZ"}};
};
}  // namespace engine
