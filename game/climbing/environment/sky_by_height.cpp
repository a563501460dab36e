/*
 * On each late update the main camera's world height selects a blended SkyStop, a cloud band may
 * then tint it and draw its fog in, and the result goes to the render settings and the light.
 * Blend and CloudDensity are pure functions of their arguments; Apply joins them and remembers the
 * height it used. Blend relies on stops in ascending order, which OnAwake establishes once, so
 * code that changes the stops later must keep them sorted. Cloud bands need no order, because the
 * whole list is scanned.
 */
#include "game/climbing/environment/sky_by_height.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_RECORD(game::SkyStop, "Game.SkyStop");
VANTER_RECORD(game::CloudBand, "Game.CloudBand");
VANTER_TYPE(game::SkyByHeight, "Game.SkyByHeight", engine::Behaviour);

void SkyStop::Describe(engine::Fields<SkyStop>& fields) {
  fields.Add("height", &SkyStop::height)
      .Add("skyTop", &SkyStop::skyTop)
      .Add("skyHorizon", &SkyStop::skyHorizon)
      .Add("skyBottom", &SkyStop::skyBottom)
      .Add("ambientSky", &SkyStop::ambientSky)
      .Add("ambientGround", &SkyStop::ambientGround)
      .Add("fogColor", &SkyStop::fogColor)
      .Add("fogStart", &SkyStop::fogStart)
      .Add("fogEnd", &SkyStop::fogEnd)
      .Add("stars", &SkyStop::stars)
      .Add("sunColor", &SkyStop::sunColor)
      .Add("sunIntensity", &SkyStop::sunIntensity);
}

void CloudBand::Describe(engine::Fields<CloudBand>& fields) {
  fields.Add("height", &CloudBand::height)
      .Add("thickness", &CloudBand::thickness)
      .Add("color", &CloudBand::color)
      .Add("fogEnd", &CloudBand::fogEnd);
}

void SkyByHeight::Describe(engine::Fields<SkyByHeight>& fields) {
  fields.Add("settings", &SkyByHeight::settings)
      .Add("sun", &SkyByHeight::sun)
      .Add("stops", &SkyByHeight::stops)
      .Add("cloudBands", &SkyByHeight::cloudBands);
}

namespace {
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return engine::Color::FromVec(glm::mix(a.Vec(), b.Vec(), t));
}
}  // namespace

SkyStop SkyByHeight::Blend(const std::vector<SkyStop>& s, float height) {
  // With no stops, Apply still writes this default air over the scene's settings and sun.
  if (s.empty()) return SkyStop();
  if (height <= s.front().height) return s.front();
  if (height >= s.back().height) return s.back();
  // Finds the first stop strictly above the height. The two returns above guarantee that it exists
  // and has a predecessor, so both dereferences below are valid. With stops at 0, 100 and 300 and
  // a height of 150, a is the stop at 100, b the one at 300, and the raw fraction 0.25 becomes t =
  // 0.15625 after the smoothstep.
  auto upper = std::upper_bound(s.begin(), s.end(), height, [](float h, const SkyStop& x) { return h < x.height; });
  const SkyStop& a = *(upper - 1);
  const SkyStop& b = *upper;
  float span = b.height - a.height;
  float t = span > 0 ? glm::smoothstep(0.0f, 1.0f, (height - a.height) / span) : 1.0f;
  SkyStop out;
  out.height = height;
  out.skyTop = Mix(a.skyTop, b.skyTop, t);
  out.skyHorizon = Mix(a.skyHorizon, b.skyHorizon, t);
  out.skyBottom = Mix(a.skyBottom, b.skyBottom, t);
  out.ambientSky = Mix(a.ambientSky, b.ambientSky, t);
  out.ambientGround = Mix(a.ambientGround, b.ambientGround, t);
  out.fogColor = Mix(a.fogColor, b.fogColor, t);
  out.fogStart = glm::mix(a.fogStart, b.fogStart, t);
  out.fogEnd = glm::mix(a.fogEnd, b.fogEnd, t);
  out.stars = glm::mix(a.stars, b.stars, t);
  out.sunColor = Mix(a.sunColor, b.sunColor, t);
  out.sunIntensity = glm::mix(a.sunIntensity, b.sunIntensity, t);
  return out;
}

// Density falls linearly from 1 at a band's middle to 0 at half its thickness and is smoothed at
// the end. A band at 100 with thickness 20, seen from 108, gives d = 1 - 8/10 = 0.2 and a density
// of 0.104.
float SkyByHeight::CloudDensity(const std::vector<CloudBand>& bands, float height, const CloudBand** band) {
  float best = 0;
  for (const CloudBand& b : bands) {
    // The floor prevents a division by zero for a band without thickness.
    float half = std::max(b.thickness * 0.5f, 0.001f);
    float d = 1 - std::abs(height - b.height) / half;
    // Starting from 0, this also skips bands out of reach, whose d is negative, and on a tie the
    // earlier band stays. When no band qualifies, *band is not written, so the caller must
    // initialise it.
    if (d <= best) continue;
    best = d;
    if (band) *band = &b;
  }
  return best > 0 ? glm::smoothstep(0.0f, 1.0f, best) : 0.0f;
}

void SkyByHeight::OnAwake() {
  // Stops that share a height make a hard step there, and this sort does not fix which of them
  // comes first.
  std::sort(stops.begin(), stops.end(), [](const SkyStop& a, const SkyStop& b) { return a.height < b.height; });
  if (!settings) engine::Log::Error("{}: SkyByHeight has no RenderSettings to blend", Owner().Name());
  if (!sun) engine::Log::Warning("{}: SkyByHeight has no sun; the light stays as authored", Owner().Name());
}

// Without a main camera nothing is written, so the air last applied stays.
void SkyByHeight::OnLateUpdate() {
  engine::Camera* camera = engine::Camera::Main();
  if (camera) Apply(camera->GetTransform().Position().y);
}

void SkyByHeight::Apply(float height) {
  appliedHeight = height;
  SkyStop air = Blend(stops, height);
  const CloudBand* band = nullptr;
  float cloud = CloudDensity(cloudBands, height, &band);
  if (cloud > 0 && band) {
    air.fogColor = Mix(air.fogColor, band->color, cloud);
    // The horizon takes only four fifths of the band's colour, so some of the sky's own shade
    // remains even at full density.
    air.skyHorizon = Mix(air.skyHorizon, band->color, cloud * 0.8f);
    air.fogStart = glm::mix(air.fogStart, 0.0f, cloud);
    // At density 0.5, a fog range of 60 to 600 inside a band whose fogEnd is 60 becomes 30 to 330.
    air.fogEnd = glm::mix(air.fogEnd, band->fogEnd, cloud);
  }
  if (engine::RenderSettings* s = settings.Get()) {
    s->skyTop = air.skyTop;
    s->skyHorizon = air.skyHorizon;
    s->skyBottom = air.skyBottom;
    s->ambientSky = air.ambientSky;
    s->ambientGround = air.ambientGround;
    s->fogColor = air.fogColor;
    s->fogStart = air.fogStart;
    s->fogEnd = air.fogEnd;
    s->stars = air.stars;
  }
  if (engine::Light* light = sun.Get()) {
    light->color = air.sunColor;
    light->intensity = air.sunIntensity;
  }
}

}  // namespace game
