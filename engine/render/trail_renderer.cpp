#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/render_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::TrailRenderer, "Engine.TrailRenderer", engine::Behaviour);

namespace {
constexpr size_t kMaxPoints = 256;  // bounds the ribbon however fast the object moves
}

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
  fields.Add("time", &TrailRenderer::time)
      .Add("startWidth", &TrailRenderer::startWidth)
      .Add("endWidth", &TrailRenderer::endWidth)
      .Add("startColor", &TrailRenderer::startColor)
      .Add("endColor", &TrailRenderer::endColor)
      .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Add("emitting", &TrailRenderer::emitting)
      .Add("unscaledTime", &TrailRenderer::unscaledTime);
}

void TrailRenderer::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().trails, this);
}

void TrailRenderer::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().trails, this);
  points.clear();  // re-enabled somewhere else, it must not draw a streak from the old place
}

void TrailRenderer::Advance(float seconds) {
  for (Point& p : points) p.age += seconds;
  while (!points.empty() && points.front().age >= time) points.pop_front();
  if (!emitting) return;
  glm::vec3 here = GetTransform().Position();
  // The newest point rides with the object; once it is far enough from the last one that stays, it stays
  // too, and a new riding point starts there.
  if (points.size() < 2) {
    points.push_back({here, 0});
    return;
  }
  points.back() = {here, 0};
  if (glm::distance(points[points.size() - 2].position, here) >= minVertexDistance) {
    points.push_back({here, 0});
    if (points.size() > kMaxPoints) points.pop_front();
  }
}

void TrailRenderer::OnLateUpdate() {
  const Time& t = Runtime::Current().GetTime();
  Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace engine
