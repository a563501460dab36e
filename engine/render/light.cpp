/*
 * Keeps the sun and the scene's environment settings findable through lists in RenderRegistry,
 * which components join in OnEnable and leave in OnDisable. Sun and Current read those lists on
 * each call and hold no pointer of their own. Values and Apply carry the settings out and back as
 * one Environment.
 */
#include "engine/render/lighting.h"
#include "engine/render/render_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Light, "Engine.Light", engine::Component);
VANTER_TYPE(engine::RenderSettings, "Engine.RenderSettings", engine::Component);

void Light::Describe(Fields<Light>& fields) {
  fields.Add("color", &Light::color)
      .Add("intensity", &Light::intensity)
      .Add("shadows", &Light::shadows)
      .Add("shadowStrength", &Light::shadowStrength)
      .Add("shadowDistance", &Light::shadowDistance);
}

// List order decides between equals. With A unshadowed and B shadowed the result is B; if neither
// casts shadows it is A.
Light* Light::Sun() {
  Light* first = nullptr;
  for (Light* l : RenderRegistry::Get().lights) {
    if (l->shadows) return l;
    if (!first) first = l;
  }
  return first;
}

// This is the way the light travels, so the vector towards the sun is its negative.
glm::vec3 Light::Direction() const {
  return GetTransform().Forward();
}

void Light::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().lights, this);
}

void Light::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().lights, this);
}

void RenderSettings::Describe(Fields<RenderSettings>& fields) {
  fields.Add("skyTop", &RenderSettings::skyTop)
      .Add("skyHorizon", &RenderSettings::skyHorizon)
      .Add("skyBottom", &RenderSettings::skyBottom)
      .Add("ambientSky", &RenderSettings::ambientSky)
      .Add("ambientGround", &RenderSettings::ambientGround)
      .Add("fogColor", &RenderSettings::fogColor)
      .Add("fogStart", &RenderSettings::fogStart)
      .Add("fogEnd", &RenderSettings::fogEnd)
      .Add("stars", &RenderSettings::stars)
      .Add("sunGlow", &RenderSettings::sunGlow);
}

RenderSettings* RenderSettings::Current() {
  auto& list = RenderRegistry::Get().settings;
  return list.empty() ? nullptr : list.front();
}

Environment RenderSettings::Values() const {
  // Filled by position, so the order must match Environment's declaration; two swapped colours
  // would still compile.
  return {skyTop, skyHorizon, skyBottom, ambientSky, ambientGround, fogColor, fogStart, fogEnd, stars, sunGlow};
}

// Overwrites every authored value, so to change one, start from Values(). A field added to
// Environment needs a line here, in Values and in Describe.
void RenderSettings::Apply(const Environment& v) {
  skyTop = v.skyTop;
  skyHorizon = v.skyHorizon;
  skyBottom = v.skyBottom;
  ambientSky = v.ambientSky;
  ambientGround = v.ambientGround;
  fogColor = v.fogColor;
  fogStart = v.fogStart;
  fogEnd = v.fogEnd;
  stars = v.stars;
  sunGlow = v.sunGlow;
}

void RenderSettings::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().settings, this);
}

void RenderSettings::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().settings, this);
}

}  // namespace engine
