#pragma once
// Makes height felt: blends the scene's sky, fog, ambient light, stars and sun between authored stops by the
// main camera's height, from a bright day at the hub to a deep starry sky at the top of the tower, and closes
// the fog round the camera while it passes through a cloud band.
//
// Stops are sorted by height when the component wakes; below the first or above the last the end stop holds.
// Between two stops every value follows a smoothstep of the height, so no band edge shows. Without a
// RenderSettings or a sun the missing part is left alone (logged once when the component wakes).

#include <vector>

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Light;
class RenderSettings;
}  // namespace engine

namespace game {

/// The air at one height (world units).
struct SkyStop {
  static void Describe(engine::Fields<SkyStop>& fields);
  float height = 0;
  engine::Color skyTop{0.28f, 0.55f, 0.95f, 1};
  engine::Color skyHorizon{0.75f, 0.88f, 1, 1};
  engine::Color skyBottom{0.55f, 0.7f, 0.85f, 1};
  engine::Color ambientSky{0.55f, 0.65f, 0.85f, 1};
  engine::Color ambientGround{0.4f, 0.35f, 0.3f, 1};
  engine::Color fogColor{0.75f, 0.88f, 1, 1};
  float fogStart = 60;  ///< World units from the camera.
  float fogEnd = 600;
  float stars = 0;  ///< 0 none, 1 a full night sky.
  engine::Color sunColor{1, 0.95f, 0.85f, 1};
  float sunIntensity = 1.1f;
};

/// A layer of cloud the climber passes through: while the camera is within half `thickness` of `height`, the
/// fog closes in towards `fogEnd` in the band's colour, most at its middle.
struct CloudBand {
  static void Describe(engine::Fields<CloudBand>& fields);
  float height = 0;
  float thickness = 20;
  engine::Color color{1, 1, 1, 1};
  float fogEnd = 60;
};

class SkyByHeight : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SkyByHeight>& fields);

  /// The air at `height` over stops sorted by height; a default stop when there are none.
  static SkyStop Blend(const std::vector<SkyStop>& sortedStops, float height);
  /// 0 outside every band, rising to 1 at a band's middle (the strongest band wins).
  static float CloudDensity(const std::vector<CloudBand>& bands, float height, const CloudBand** band = nullptr);
  /// Writes the air at `height` into the settings and the sun now.
  void Apply(float height);
  /// The height last applied.
  float AppliedHeight() const { return appliedHeight; }

  engine::Ref<engine::RenderSettings> settings;
  engine::Ref<engine::Light> sun;
  std::vector<SkyStop> stops;
  std::vector<CloudBand> cloudBands;

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;

 private:
  float appliedHeight = 0;
};

}  // namespace game
