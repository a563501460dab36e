#pragma once
// The scene's light and air. Light: the sun, a directional light shining along its transform's +z; the first
// enabled light with shadows casts them. RenderSettings: ambient light from sky and ground, the gradient sky
// with its stars, and distance fog into it. Game code may change any of it at run time (the sky deepens to a
// starry night as the player climbs). Colours are display (gamma) values; intensities multiply them.

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  static void Describe(Fields<Light>& fields);
  /// The first enabled light, preferring one that casts shadows; nullptr when none.
  static Light* Sun();

  Color color{1, 0.95f, 0.85f, 1};  ///< Warm.
  float intensity = 1.1f;
  bool shadows = true;
  float shadowStrength = 0.55f;  ///< 1: no sunlight at all in shadow; 0: no shadow.
  float shadowDistance = 45;     ///< World units in front of the main camera that receive shadows.

  /// Unit vector the light travels along.
  glm::vec3 Direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The values RenderSettings authors; the renderer's default stands in when a scene has none.
struct Environment {
  Color skyTop{0.28f, 0.55f, 0.95f, 1};       ///< Straight up.
  Color skyHorizon{0.75f, 0.88f, 1, 1};       ///< At eye level.
  Color skyBottom{0.55f, 0.7f, 0.85f, 1};     ///< Below the horizon, seen from high up.
  Color ambientSky{0.55f, 0.65f, 0.85f, 1};   ///< Cool light from above.
  Color ambientGround{0.4f, 0.35f, 0.3f, 1};  ///< Warm light bounced from below.
  Color fogColor{0.75f, 0.88f, 1, 1};         ///< Takes the horizon's place in the gradient distant things fade to.
  float fogStart = 60;                        ///< World units from the camera.
  float fogEnd = 600;
  float stars = 0;    ///< 0: no stars; 1: a full night sky.
  float sunGlow = 1;  ///< Brightness of the sun's disc and halo in the sky.
};

class RenderSettings : public Component {
 public:
  static void Describe(Fields<RenderSettings>& fields);
  /// The first enabled settings; nullptr when none.
  static RenderSettings* Current();

  Color skyTop = Environment{}.skyTop;
  Color skyHorizon = Environment{}.skyHorizon;
  Color skyBottom = Environment{}.skyBottom;
  Color ambientSky = Environment{}.ambientSky;
  Color ambientGround = Environment{}.ambientGround;
  Color fogColor = Environment{}.fogColor;
  float fogStart = Environment{}.fogStart;
  float fogEnd = Environment{}.fogEnd;
  float stars = Environment{}.stars;
  float sunGlow = Environment{}.sunGlow;

  Environment Values() const;
  void Apply(const Environment& values);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
