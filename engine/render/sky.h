#pragma once
// The sky and the distance fog that fades the world into it. One per scene (the first enabled wins; the
// renderer's default sky stands in when there is none). Game code may change the colours every frame, for
// instance deepening them to a starry night as the camera climbs.

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

struct SkySettings {
  Color zenith{0.25f, 0.52f, 0.95f, 1};  ///< Straight up.
  Color horizon{0.75f, 0.88f, 1.0f, 1};  ///< At eye level; distant objects fade to the sky behind them.
  Color ground{0.62f, 0.74f, 0.86f, 1};  ///< Below the horizon (seen from high up).
  float fogStart = 60;                   ///< World units from the camera where fog begins.
  float fogEnd = 420;                    ///< Where it is complete.
  float stars = 0;                       ///< 0: none; 1: a full starry night.
  float sunGlow = 1;                     ///< Brightness of the sun's disc and halo.
};

class Sky : public Component {
 public:
  static void Describe(Fields<Sky>& fields);
  /// The first enabled sky; nullptr when none.
  static Sky* Current();

  Color zenith = SkySettings{}.zenith;
  Color horizon = SkySettings{}.horizon;
  Color ground = SkySettings{}.ground;
  float fogStart = SkySettings{}.fogStart;
  float fogEnd = SkySettings{}.fogEnd;
  float stars = SkySettings{}.stars;
  float sunGlow = SkySettings{}.sunGlow;

  SkySettings Settings() const { return {zenith, horizon, ground, fogStart, fogEnd, stars, sunGlow}; }
  void Apply(const SkySettings& s);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
