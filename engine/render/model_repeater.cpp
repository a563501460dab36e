/*
 * On awake, spawns the repeated copies as child objects of the owner, each with its own
 * MeshRenderer pointing at the same model. Layer, static flag, shadow setting and draw distance
 * are copied once at that moment, so changing this component's fields afterwards does not alter
 * copies already made.
 */
#include "engine/render/model_repeater.h"

#include "engine/math/euler.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::ModelRepeater, "Engine.ModelRepeater", engine::Component);

void ModelRepeater::Describe(Fields<ModelRepeater>& f) {
  f.Add("model", &ModelRepeater::model)
      .Add("count", &ModelRepeater::count)
      .Add("step", &ModelRepeater::step)
      .Add("turn", &ModelRepeater::turn)
      .Add("tints", &ModelRepeater::tints)
      .Add("band", &ModelRepeater::band)
      .Add("castShadows", &ModelRepeater::castShadows)
      .Add("drawDistance", &ModelRepeater::drawDistance);
}

void ModelRepeater::OnAwake() {
  if (!model) return;
  SceneObject& owner = Owner();
  for (int i = 0; i < count; ++i) {
    auto* copy = new SceneObject(owner.Name() + "_" + std::to_string(i));
    copy->SetLayer(owner.Layer());
    copy->SetStatic(owner.IsStatic());
    copy->GetTransform().SetLocalPosition(step * static_cast<float>(i));
    copy->GetTransform().SetLocalRotation(EulerToQuat(turn * static_cast<float>(i)));
    auto& renderer = copy->AddComponent<MeshRenderer>();
    renderer.model = model;
    renderer.castShadows = castShadows;
    renderer.drawDistance = drawDistance;
    // Integer division gives each run of `band` copies one tint: with band 2 and three tints,
    // copies 0 to 6 take tints 0, 0, 1, 1, 2, 2, 0. A band below 1 counts as 1.
    if (!tints.empty()) renderer.tint = tints[static_cast<size_t>(i / std::max(1, band)) % tints.size()];
    copy->SetParent(&owner, false);
  }
}

}  // namespace engine
