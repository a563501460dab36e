#include "engine/render/model.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/content_loader.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {
constexpr int kLowDetailSegments = 8;  ///< Around the y axis for round shapes far away.
constexpr int kLowDetailRings = 4;
}  // namespace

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
      .Add("rings", &ModelPart::rings)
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

glm::mat4 ModelPart::Placement() const {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

bool ModelPart::BuildShape(MeshData& out, bool low) const {
  namespace p = primitives;
  MeshData local;
  uint32_t c = PackColor(color.Vec());
  // Far away a model covers a few pixels: rounding and smooth curves cost triangles nobody sees.
  // Never more than the full mesh: a small part (an eye's glint) keeps its own few segments (0: the shape's own
  // default, which is more).
  auto fewer = [low](int far, int own) { return !low ? own : own > 0 ? std::min(far, own) : far; };
  int segments = fewer(kLowDetailSegments, this->segments);
  int rings = fewer(kLowDetailRings, this->rings);
  float radius = low && shape == PrimitiveShape::RoundedBox ? 0.0f : this->radius;
  switch (shape) {
    case PrimitiveShape::None:
      return false;
    case PrimitiveShape::Box:
      p::RoundedBox(local, size, 0, 0, c);
      break;
    case PrimitiveShape::RoundedBox:
      p::RoundedBox(local, size, radius, segments, c);
      break;
    case PrimitiveShape::Sphere:
      p::Sphere(local, radius, segments, rings, c);
      break;
    case PrimitiveShape::Capsule:
      p::Capsule(local, radius, height, segments, c);
      break;
    case PrimitiveShape::Cylinder:
      p::Cylinder(local, radius, radiusTop < 0 ? radius : radiusTop, height, segments, c);
      break;
    case PrimitiveShape::Cone:
      p::Cone(local, radius, height, segments, c);
      break;
    case PrimitiveShape::Torus:
      p::Torus(local, radius, tube, segments, rings, c);
      break;
    case PrimitiveShape::Lathe:
      p::Lathe(local, profile, segments, c);
      break;
    case PrimitiveShape::Extrusion:
      p::Extrusion(local, outline, depth, c);
      break;
  }
  out.Append(local, Placement());
  return true;
}

void Model::SetMesh(MeshData data, MeshData low) {
  mesh = std::move(data);
  lowDetail = std::move(low);
  transparent = false;
  for (const MeshVertex& v : mesh.vertices)
    if ((v.color >> 24) < 255) transparent = true;
}

void Model::OnLoaded() {
  // Errors name the model's file; the part's own line is not known once its fields are read.
  auto fail = [&](const char* field, const std::string& message) {
    SourceLocation where;
    where.file = std::make_shared<const std::string>(ContentLoader::ResolvePath(ResourcePath() + ".yaml"));
    throw ContentError(where, field, message);
  };
  if (parts.empty()) fail("parts", "a model lists its parts");
  MeshData data, low;
  for (const ModelPart& p : parts) {
    if (!p.model.empty()) {
      if (p.model == ResourcePath()) fail("model", "a model cannot include itself");
      Ref<Model> inner = Load(p.model);
      if (!inner) fail("model", "no model at \"" + p.model + "\"");
      MeshData tinted = inner->Mesh();
      glm::vec4 tint = p.color.Vec();
      for (MeshVertex& v : tinted.vertices) v.color = PackColor(UnpackColor(v.color) * tint);
      data.Append(tinted, p.Placement());
      MeshData tintedLow = inner->LowDetailMesh();
      for (MeshVertex& v : tintedLow.vertices) v.color = PackColor(UnpackColor(v.color) * tint);
      low.Append(tintedLow, p.Placement());
      continue;
    }
    if (p.shape == PrimitiveShape::None) fail("shape", "a part needs a shape or a model");
    if (p.shape == PrimitiveShape::Lathe && p.profile.size() < 2)
      fail("profile", "a lathe needs at least two profile points");
    if (p.shape == PrimitiveShape::Extrusion && p.outline.size() < 3)
      fail("outline", "an extrusion needs at least three outline points");
    p.BuildShape(data);
    p.BuildShape(low, true);
  }
  SetMesh(std::move(data), std::move(low));
}

Ref<Model> Model::Load(std::string_view path) {
  constexpr std::string_view kExtension = ".yaml";
  if (path.size() > kExtension.size() && path.substr(path.size() - kExtension.size()) == kExtension)
    path.remove_suffix(kExtension.size());
  return Resources::Load<Model>(path);
}

std::shared_ptr<Model> Model::FromMesh(MeshData data, std::string name, MeshData low) {
  auto model = std::make_shared<Model>();
  model->SetName(name);
  model->SetMesh(std::move(data), std::move(low));
  return model;
}

std::shared_ptr<Model> Model::FromParts(std::vector<ModelPart> parts, std::string name) {
  MeshData data, low;
  for (const ModelPart& part : parts) {
    part.BuildShape(data);
    part.BuildShape(low, true);
  }
  return FromMesh(std::move(data), std::move(name), std::move(low));
}

}  // namespace engine
