#include "engine/render/model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"

namespace engine {

VANTER_RECORD(engine::ModelPart, "Engine.ModelPart");
VANTER_TYPE(engine::Model, "Engine.Model", engine::Asset);

void ModelPart::Describe(Fields<ModelPart>& fields) {
  fields.Add("shape", &ModelPart::shape)
      .Add("model", &ModelPart::model)
      .Add("size", &ModelPart::size)
      .Add("radius", &ModelPart::radius)
      .Add("radiusTop", &ModelPart::radiusTop)
      .Add("height", &ModelPart::height)
      .Add("tube", &ModelPart::tube)
      .Add("depth", &ModelPart::depth)
      .Add("segments", &ModelPart::segments)
      .Add("profile", &ModelPart::profile)
      .Add("outline", &ModelPart::outline)
      .Add("position", &ModelPart::position)
      .Add("rotation", &ModelPart::rotation)
      .Add("scale", &ModelPart::scale)
      .Add("color", &ModelPart::color);
}

void Model::Describe(Fields<Model>& fields) {
  fields.Add("parts", &Model::parts);
}

namespace {
Mesh BuildShape(const ModelPart& p) {
  glm::vec4 c = p.color.Vec();
  auto seg = [&](int fallback) { return p.segments > 0 ? p.segments : fallback; };
  switch (p.shape) {
    case PrimitiveShape::RoundedBox:
      return primitives::RoundedBox(p.size, p.radius, c, seg(2));
    case PrimitiveShape::Sphere:
      return primitives::Sphere(p.radius, c, seg(14));
    case PrimitiveShape::Capsule:
      return primitives::Capsule(p.height, p.radius, c, seg(12));
    case PrimitiveShape::Cylinder:
      return primitives::Cylinder(p.height, p.radius, p.radiusTop < 0 ? p.radius : p.radiusTop, c, seg(14));
    case PrimitiveShape::Cone:
      return primitives::Cylinder(p.height, p.radius, 0, c, seg(12));
    case PrimitiveShape::Torus:
      return primitives::Torus(p.radius, p.tube, c, seg(16), 8);
    case PrimitiveShape::Lathe:
      return primitives::Lathe(p.profile, c, seg(14));
    case PrimitiveShape::Extrusion:
      return primitives::Extrusion(p.outline, p.depth, c);
    case PrimitiveShape::None:
      break;
  }
  return Mesh();
}
}  // namespace

void Model::OnLoaded() {
  for (const ModelPart& p : parts) {
    glm::mat4 t =
        glm::translate(glm::mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1), p.scale);
    if (!p.model.empty()) {
      if (p.model == ResourcePath()) throw ContentError({}, "model", "a model cannot include itself");
      Ref<Model> inner = Load(p.model);
      if (!inner) throw ContentError({}, "model", "no model at \"" + p.model + "\"");
      mesh->Append(inner->GetMesh(), t, p.color.Vec());
      transparent = transparent || inner->transparent;
      continue;
    }
    if (p.shape == PrimitiveShape::None) throw ContentError({}, "shape", "a part needs a shape or a model");
    mesh->Append(BuildShape(p), t);
    transparent = transparent || p.color.a < 0.999f;
  }
}

}  // namespace engine
