/*
 * Enabled skies stand in a list in the render registry and leave it when disabled. Current reads
 * the front of that list, so with several enabled the one standing first is returned.
 */
#include "engine/render/sky.h"

#include "engine/render/render_registry.h"

namespace engine {

VANTER_TYPE(engine::Sky, "Engine.Sky", engine::Component);

void Sky::Describe(Fields<Sky>& fields) {
  fields.Add("zenith", &Sky::zenith)
      .Add("horizon", &Sky::horizon)
      .Add("ground", &Sky::ground)
      .Add("fogStart", &Sky::fogStart)
      .Add("fogEnd", &Sky::fogEnd)
      .Add("stars", &Sky::stars)
      .Add("sunGlow", &Sky::sunGlow);
}

// Copies field by field, so a setting added to SkySettings needs a line here as well as in
// Settings() and Describe.
void Sky::Apply(const SkySettings& s) {
  zenith = s.zenith;
  horizon = s.horizon;
  ground = s.ground;
  fogStart = s.fogStart;
  fogEnd = s.fogEnd;
  stars = s.stars;
  sunGlow = s.sunGlow;
}

Sky* Sky::Current() {
  auto& skies = RenderRegistry::Get().skies;
  return skies.empty() ? nullptr : skies.front();
}

void Sky::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().skies, this);
}

void Sky::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().skies, this);
}

}  // namespace engine
