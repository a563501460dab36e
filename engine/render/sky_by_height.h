#pragma once
// Deepens the sky with height: beside a RenderSettings, it blends that component's authored values (the sky
// at ground level) toward a high-altitude sky as the main camera climbs from `lowHeight` to `highHeight`:
// a darker zenith, a thinner horizon, stars, and fog pushed out so the shrinking ground stays visible.

#include "engine/render/lighting.h"
#include "engine/scene/behaviour.h"

namespace engine {

class SkyByHeight : public Behaviour {
 public:
  static void Describe(Fields<SkyByHeight>& fields);

  float lowHeight = 100;    ///< World y where the change begins.
  float highHeight = 3000;  ///< World y where the high sky is complete.
  Color highTop{0.04f, 0.05f, 0.2f, 1};
  Color highHorizon{0.35f, 0.45f, 0.8f, 1};
  Color highBottom{0.55f, 0.65f, 0.85f, 1};
  Color highFog{0.6f, 0.7f, 0.9f, 1};
  float highStars = 1;
  float highFogStart = 600;
  float highFogEnd = 5000;

  /// 0 at or below lowHeight, 1 at or above highHeight, eased in between.
  float Blend(float height) const;
  /// Writes the blend for `height` into the RenderSettings beside it (the late-update hook uses the main
  /// camera's height).
  void ApplyHeight(float height);

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;

 private:
  Environment low;  // the authored ground-level sky
  bool captured = false;
};

}  // namespace engine
