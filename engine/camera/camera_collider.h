#pragma once
// An extension of the virtual camera on the same object: it keeps the line from the look-at point to the camera
// free of level geometry, pulling the camera in front of what would hide the target. Switched off, the camera
// goes where its rig puts it.

#include "engine/physics/physics_types.h"
#include "engine/scene/behaviour.h"

namespace engine {

struct CameraState;

class CameraCollider : public Behaviour {
 public:
  static void Describe(Fields<CameraCollider>& fields);

  LayerMask collideAgainst = kAllLayers;
  float cameraRadius = 0.2f;     ///< The camera stays this far from any surface.
  float minimumDistance = 0.5f;  ///< Never closer to the look-at point than this.
  float smoothing = 0.15f;       ///< Seconds to ease back out once the way is clear; pulling in is immediate.

  /// Adjusts `state` in place; the virtual camera calls it after computing its pose.
  void Adjust(CameraState& state, float deltaTime);
  /// How far the last adjustment pulled the camera in (0: not at all).
  float Correction() const { return correction; }

 protected:
  void OnDisable() override { correction = 0; }

 private:
  float correction = 0;
  float correctionSpeed = 0;  // of the ease back out
};

}  // namespace engine
