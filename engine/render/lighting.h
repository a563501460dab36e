#pragma once
// The scene's light and air: one sun (a directional light that casts the shadows), ambient light from the
// sky and the ground, distance fog into the horizon, and the gradient sky with its stars. Game code may change
// any of it at run time (the sky deepens as the player climbs).

#include <glm/glm.hpp>

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  static void Describe(Fields<Light>& fields);
  Color color{1, 0.95f, 0.85f, 1};
  float intensity = 1.1f;
  bool shadows = true;
  float shadowStrength = 0.55f;
  /// Half size of the square around the camera's focus that the shadow map covers, world units.
  float shadowDistance = 45;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class RenderSettings : public Component {
 public:
  static void Describe(Fields<RenderSettings>& fields);
  Color skyTop{0.28f, 0.55f, 0.95f, 1};
  Color skyHorizon{0.75f, 0.88f, 1, 1};
  Color skyBottom{0.55f, 0.7f, 0.85f, 1};
  Color ambientSky{0.55f, 0.65f, 0.85f, 1};
  Color ambientGround{0.4f, 0.35f, 0.3f, 1};
  Color fogColor{0.75f, 0.88f, 1, 1};
  float fogStart = 60;
  float fogEnd = 600;
  float stars = 0;  ///< 0 no stars, 1 a full night sky.

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
