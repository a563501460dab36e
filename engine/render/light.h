#pragma once
// The sun: a directional light shining along its transform's +z, with the ambient light of sky and ground
// that fills what it does not reach. One sun casts shadows: the first enabled light with shadows on.
// Colours are in display (gamma) space; intensities multiply them.

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  static void Describe(Fields<Light>& fields);
  /// The first enabled light, preferring one that casts shadows; nullptr when none.
  static Light* Sun();

  Color color{1.0f, 0.93f, 0.8f, 1};  ///< Warm.
  float intensity = 0.78f;
  Color ambientSky{0.52f, 0.6f, 0.78f, 1};     ///< Light from above: cool.
  Color ambientGround{0.4f, 0.36f, 0.32f, 1};  ///< Light bounced from below.
  float ambientIntensity = 0.85f;
  bool shadows = true;
  float shadowStrength = 0.8f;  ///< 1: no sun at all in shadow; 0: no shadow.
  float shadowDistance = 45;    ///< World units in front of the camera that receive shadows.

  /// Unit vector the light travels along.
  glm::vec3 Direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
