/*
 * Tracks enabled mesh renderers in an unordered registry list, each remembering its slot for quick
 * removal, and caches world bounds until the transform or model changes.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::MeshRenderer, "Engine.MeshRenderer", engine::Component);

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
  fields.Add("model", &MeshRenderer::model)
      .Add("tint", &MeshRenderer::tint)
      .Add("castShadows", &MeshRenderer::castShadows)
      .Add("receiveShadows", &MeshRenderer::receiveShadows)
      .Add("drawDistance", &MeshRenderer::drawDistance);
}

bool MeshRenderer::IsTransparent() const {
  const Model* m = model.Get();
  // A missing model leaves the tint's alpha to decide alone.
  return tint.a < 1.0f || (m && m->HasTransparency());
}

Bounds MeshRenderer::WorldBounds() const {
  const Model* m = model.Get();
  if (!m) return {};
  const Transform& t = GetTransform();
  // Keyed on transform version and model id, so a change to a model's bounds under the same id
  // goes unnoticed.
  if (boundsVersion != t.Version() || boundsModel != m->Id()) {
    worldBounds = m->LocalBounds().Transformed(t.LocalToWorld());
    boundsVersion = t.Version();
    boundsModel = m->Id();
  }
  return worldBounds;
}

void MeshRenderer::OnEnable() {
  batched = false;
  auto& list = RenderRegistry::Get().meshRenderers;
  registryIndex = list.size();
  list.push_back(this);
}

void MeshRenderer::OnDisable() {
  auto& list = RenderRegistry::Get().meshRenderers;
  // The last entry fills the gap: removing A from [A, B, C] leaves [C, B] with C's index now 0.
  // The check keeps a stale index from evicting another renderer.
  if (registryIndex < list.size() && list[registryIndex] == this) {
    list[registryIndex] = list.back();
    list[registryIndex]->registryIndex = registryIndex;
    list.pop_back();
  } else {
    RenderRegistry::Remove(list, this);
  }
}

}  // namespace engine
