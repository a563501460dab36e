#include "engine/render/light.h"

#include "engine/render/render_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Light, "Engine.Light", engine::Component);

void Light::Describe(Fields<Light>& fields) {
  fields.Add("color", &Light::color)
      .Add("intensity", &Light::intensity)
      .Add("ambientSky", &Light::ambientSky)
      .Add("ambientGround", &Light::ambientGround)
      .Add("ambientIntensity", &Light::ambientIntensity)
      .Add("shadows", &Light::shadows)
      .Add("shadowStrength", &Light::shadowStrength)
      .Add("shadowDistance", &Light::shadowDistance);
}

Light* Light::Sun() {
  Light* first = nullptr;
  for (Light* l : RenderRegistry::Get().lights) {
    if (l->shadows) return l;
    if (!first) first = l;
  }
  return first;
}

glm::vec3 Light::Direction() const {
  return GetTransform().Forward();
}

void Light::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().lights, this);
}

void Light::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().lights, this);
}

}  // namespace engine
