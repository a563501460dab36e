/*
 * Keeps the values the neighbouring RenderSettings held at awake as the low end, and in late
 * update writes a mix of them and the high fields back into that component, weighted by the main
 * camera's height. Mixing from the kept copy, not the live values, stops the blend from
 * compounding frame after frame.
 */
#include "engine/render/sky_by_height.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::SkyByHeight, "Engine.SkyByHeight", engine::Behaviour);

void SkyByHeight::Describe(Fields<SkyByHeight>& fields) {
  fields.Add("lowHeight", &SkyByHeight::lowHeight)
      .Add("highHeight", &SkyByHeight::highHeight)
      .Add("highTop", &SkyByHeight::highTop)
      .Add("highHorizon", &SkyByHeight::highHorizon)
      .Add("highBottom", &SkyByHeight::highBottom)
      .Add("highFog", &SkyByHeight::highFog)
      .Add("highStars", &SkyByHeight::highStars)
      .Add("highFogStart", &SkyByHeight::highFogStart)
      .Add("highFogEnd", &SkyByHeight::highFogEnd);
}

void SkyByHeight::OnAwake() {
  if (RenderSettings* s = GetComponent<RenderSettings>()) {
    low = s->Values();
    captured = true;
  }
}

float SkyByHeight::Blend(float height) const {
  // The floor keeps the division finite when both heights are equal.
  float span = std::max(highHeight - lowHeight, 1e-3f);
  float t = std::clamp((height - lowHeight) / span, 0.0f, 1.0f);
  // Smoothstep: with the default heights, 825 gives t = 725 / 2900 = 0.25 and a result of 0.0625 *
  // 2.5 = 0.15625.
  return t * t * (3 - 2 * t);
}

void SkyByHeight::ApplyHeight(float height) {
  RenderSettings* s = GetComponent<RenderSettings>();
  if (!s || !captured) return;
  float t = Blend(height);
  auto mix = [t](const Color& a, const Color& b) { return Color::FromVec(glm::mix(a.Vec(), b.Vec(), t)); };
  // Whatever is not blended below keeps its value from awake.
  Environment v = low;
  v.skyTop = mix(low.skyTop, highTop);
  v.skyHorizon = mix(low.skyHorizon, highHorizon);
  v.skyBottom = mix(low.skyBottom, highBottom);
  v.fogColor = mix(low.fogColor, highFog);
  v.stars = low.stars + (highStars - low.stars) * t;
  v.fogStart = low.fogStart + (highFogStart - low.fogStart) * t;
  v.fogEnd = low.fogEnd + (highFogEnd - low.fogEnd) * t;
  s->Apply(v);
}

void SkyByHeight::OnLateUpdate() {
  if (Camera* camera = Camera::Main()) ApplyHeight(camera->GetTransform().Position().y);
}

}  // namespace engine
