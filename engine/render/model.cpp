#include "engine/render/model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/content/content_loader.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {
/// How far, in pixels, a coarser mesh's round outline may lie inside the true one where it is drawn.
constexpr float kOutlinePixels = 1.0f;
/// Radius on screen below which a part is left out of a coarser mesh: an eye's glint or a button that would
/// cover less than a pixel where that mesh is drawn.
constexpr float kUnseenPartPixels = 0.5f;
/// Radius on screen of a rounded box's edge below which it is drawn sharp.
constexpr float kRoundingPixels = 1.0f;
constexpr int kFewestAround = 4;
constexpr float kPi = 3.14159265358979f;

/// Segments around a full turn that keep a circle of radius `pixels` on screen within kOutlinePixels of its
/// outline (a chord's sagitta is r (1 - cos(pi / n))); huge for an unbounded size.
int AroundFor(float pixels) {
  if (!(pixels < 1e6f)) return std::numeric_limits<int>::max();
  float sagitta = kOutlinePixels / pixels;
  if (sagitta >= 1) return kFewestAround;
  return std::max(kFewestAround, static_cast<int>(std::ceil(kPi / std::acos(1 - sagitta))));
}

/// The largest half extent of the vertices from `first` on: a part's size once placed.
float PartSize(const MeshData& mesh, size_t first) {
  Bounds b;
  for (size_t i = first; i < mesh.vertices.size(); ++i) b.Encapsulate(mesh.vertices[i].position);
  glm::vec3 e = b.Extents();
  return std::max({e.x, e.y, e.z});
}
/// The radius of the circle a round part revolves, as a share of the part's largest half extent: a long
/// capsule's or cylinder's outline across is smaller than the part, and needs fewer segments.
float RoundShare(const ModelPart& part) {
  const glm::vec3 s = glm::abs(part.scale);
  const float across = std::max(s.x, s.z);
  float round = 0, along = 0;  // the circle's radius and the half length along y, both scaled
  switch (part.shape) {
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cone:
      round = part.radius * across;
      along = 0.5f * part.height * s.y;
      break;
    case PrimitiveShape::Cylinder:
      round = std::max(part.radius, part.radiusTop) * across;
      along = 0.5f * part.height * s.y;
      break;
    case PrimitiveShape::Lathe:
      for (glm::vec2 point : part.profile) {
        round = std::max(round, std::abs(point.x) * across);
        along = std::max(along, 0.5f * std::abs(point.y) * s.y);
      }
      break;
    default:
      return 1;
  }
  const float extent = std::max(round, along);
  return extent > 0 ? round / extent : 1;
}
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

bool ModelPart::BuildShape(MeshData& out, float pixels) const {
  namespace p = primitives;
  MeshData local;
  uint32_t c = PackColor(color.Vec());
  // Small on screen a part covers few pixels: smooth curves and rounding cost triangles nobody sees. Never more
  // segments than the part's own (0: the shape's default).
  const int ownAround = segments > 0 ? segments : p::kDefaultAround;
  const int ownRings = rings > 0 ? rings : p::kDefaultRings;
  const int wanted = AroundFor(pixels * RoundShare(*this));
  const int around = std::min(ownAround, wanted);
  const int halfTurn = std::min(ownRings, std::max(2, wanted / 2 + wanted % 2));  // pole to pole of a sphere
  const float boxHalf = 0.5f * std::max({size.x, size.y, size.z, 1e-6f});
  const float radius =
      shape == PrimitiveShape::RoundedBox && pixels * this->radius / boxHalf < kRoundingPixels ? 0.0f : this->radius;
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
      p::Sphere(local, radius, around, halfTurn, c);
      break;
    case PrimitiveShape::Capsule:
      p::Capsule(local, radius, height, around, c);
      break;
    case PrimitiveShape::Cylinder:
      p::Cylinder(local, radius, radiusTop < 0 ? radius : radiusTop, height, around, c);
      break;
    case PrimitiveShape::Cone:
      p::Cone(local, radius, height, around, c);
      break;
    case PrimitiveShape::Torus: {
      // Around the tube the circle is the tube's, a share of the part's size.
      const float share = tube / std::max(radius + tube, 1e-6f);
      p::Torus(local, radius, tube, around, std::min(ownRings, AroundFor(pixels * share)), c);
      break;
    }
    case PrimitiveShape::Lathe:
      p::Lathe(local, profile, around, c);
      break;
    case PrimitiveShape::Extrusion:
      p::Extrusion(local, outline, depth, c);
      break;
  }
  out.Append(local, Placement());
  return true;
}

Detail Model::BuiltLevel(Detail detail) const {
  int level = static_cast<int>(detail);
  while (level > 0 && meshes[static_cast<size_t>(level)].indices.empty()) --level;
  return static_cast<Detail>(level);
}

const MeshData& Model::Mesh(Detail detail) const {
  return meshes[static_cast<size_t>(BuiltLevel(detail))];
}

void Model::SetMeshes(std::array<MeshData, kDetailLevels> levels) {
  meshes = std::move(levels);
  // A level that came out as its finer neighbour (a model already simple) is not kept twice.
  for (size_t level = kDetailLevels - 1; level > 0; --level)
    if (meshes[level].TriangleCount() == Mesh(static_cast<Detail>(level - 1)).TriangleCount()) meshes[level] = {};
  for (MeshData& mesh : meshes) {  // built by appending: kept without the room they grew by
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
  }
  transparent = false;
  for (const MeshVertex& v : meshes[0].vertices)
    if ((v.color >> 24) < 255) transparent = true;
}

namespace {
/// Every level's mesh of `parts`, whose models are `inner` (none for a shape). A part's size on screen where a
/// level is drawn follows from its share of the whole model's: that decides its segments, and whether it is
/// drawn at all.
std::array<MeshData, kDetailLevels> BuildLevels(const std::vector<ModelPart>& parts,
                                                const std::vector<const Model*>& inner) {
  std::array<MeshData, kDetailLevels> levels;
  auto build = [&](size_t i, Detail detail, float pixels) {
    const ModelPart& part = parts[i];
    MeshData& out = levels[static_cast<size_t>(detail)];
    if (inner[i])
      out.Append(inner[i]->Mesh(detail), part.Placement(), part.color.Vec());
    else
      part.BuildShape(out, pixels);
  };
  std::vector<float> sizes;
  for (size_t i = 0; i < parts.size(); ++i) {
    size_t first = levels[0].vertices.size();
    build(i, Detail::Full, std::numeric_limits<float>::infinity());
    sizes.push_back(PartSize(levels[0], first));
  }
  // Sizes on screen are measured as the renderer measures the model: the half diagonal of its bounds.
  const float whole = std::max(glm::length(levels[0].bounds.Extents()), 1e-6f);
  for (int level = 1; level < kDetailLevels; ++level)
    for (size_t i = 0; i < parts.size(); ++i) {
      float pixels = sizes[i] / whole * kDetailPixels[static_cast<size_t>(level)];
      if (pixels >= kUnseenPartPixels) build(i, static_cast<Detail>(level), pixels);
    }
  return levels;
}
}  // namespace

void Model::OnLoaded() {
  // Errors name the model's file; the part's own line is not known once its fields are read.
  auto fail = [&](const char* field, const std::string& message) {
    SourceLocation where;
    where.file = std::make_shared<const std::string>(ContentLoader::ResolvePath(ResourcePath() + ".yaml"));
    throw ContentError(where, field, message);
  };
  if (parts.empty()) fail("parts", "a model lists its parts");
  std::vector<const Model*> inner;
  for (const ModelPart& p : parts) {
    inner.push_back(nullptr);
    if (!p.model.empty()) {
      if (p.model == ResourcePath()) fail("model", "a model cannot include itself");
      Ref<Model> model = Load(p.model);
      if (!model) fail("model", "no model at \"" + p.model + "\"");
      inner.back() = model.Get();
      continue;
    }
    if (p.shape == PrimitiveShape::None) fail("shape", "a part needs a shape or a model");
    if (p.shape == PrimitiveShape::Lathe && p.profile.size() < 2)
      fail("profile", "a lathe needs at least two profile points");
    if (p.shape == PrimitiveShape::Extrusion && p.outline.size() < 3)
      fail("outline", "an extrusion needs at least three outline points");
  }
  SetMeshes(BuildLevels(parts, inner));
}

Ref<Model> Model::Load(std::string_view path) {
  constexpr std::string_view kExtension = ".yaml";
  if (path.size() > kExtension.size() && path.substr(path.size() - kExtension.size()) == kExtension)
    path.remove_suffix(kExtension.size());
  return Resources::Load<Model>(path);
}

std::shared_ptr<Model> Model::FromMesh(MeshData data, std::string name, std::vector<MeshData> coarser) {
  auto model = std::make_shared<Model>();
  model->SetName(name);
  std::array<MeshData, kDetailLevels> levels;
  levels[0] = std::move(data);
  for (size_t i = 0; i < coarser.size() && i + 1 < levels.size(); ++i) levels[i + 1] = std::move(coarser[i]);
  model->SetMeshes(std::move(levels));
  return model;
}

std::shared_ptr<Model> Model::FromParts(std::vector<ModelPart> parts, std::string name) {
  auto model = std::make_shared<Model>();
  model->SetName(name);
  model->SetMeshes(BuildLevels(parts, std::vector<const Model*>(parts.size(), nullptr)));
  return model;
}

}  // namespace engine
