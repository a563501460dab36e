#pragma once
// A virtual camera that orbits its Follow target on three stacked rings (top, middle, bottom), each a height
// above the target and a radius around it. The horizontal axis turns round the target (degrees); the vertical
// axis slides over the rings (0 the bottom, 0.5 the middle, 1 the top, smoothly between). Axis inputs are
// speeds: each late frame adds input × max speed × frame time. The camera looks at its LookAt target (the Follow
// target when there is none).

#include <array>

#include "engine/camera/virtual_camera.h"

namespace engine {

struct CameraOrbit {
  float height = 0;
  float radius = 1;
};

/// One axis of a free-look camera.
struct CameraAxis {
  float Value = 0;
  float InputAxisValue = 0;  ///< -1..1, the player's push this frame.
  float maxSpeed = 300;      ///< Value per second at full input.
  float minValue = 0;
  float maxValue = 1;
  bool wrap = false;  ///< The horizontal axis wraps round; the vertical one clamps.
};

class FreeLookCamera : public VirtualCamera {
 public:
  static void Describe(Fields<FreeLookCamera>& fields);

  CameraAxis XAxis{0, 0, 300, -180, 180, true};
  CameraAxis YAxis{0.5f, 0, 2, 0, 1, false};
  /// Top, middle, bottom.
  std::array<CameraOrbit, 3> Orbits{{{4.5f, 1.75f}, {2.5f, 3}, {0.4f, 1.3f}}};
  /// Horizontal angle 0 looks along the target's forward (the camera behind it) when set; along world +z when not.
  bool headingFromTarget = false;

  /// The offset from the Follow target at the current axis values.
  glm::vec3 OrbitOffset() const;
  /// Sets both axes so the camera sits as close as the rings allow to `position`, then looks as asked.
  void ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation) override;

 protected:
  void ComputeState(float deltaTime, CameraState& state) override;

 private:
  /// The ring's height and radius at vertical value `y` (0..1).
  CameraOrbit OrbitAt(float y) const;
  /// Degrees added to the horizontal axis: the target's heading when headingFromTarget, else 0.
  float BaseHeading() const;
};

}  // namespace engine
