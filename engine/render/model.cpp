#include "engine/render/model.h"

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/render/primitives.h"

namespace engine {

VANTER_RECORD(engine::ModelPart, "Engine.ModelPart");
VANTER_TYPE(engine::Model, "Engine.Model", engine::Asset);

void ModelPart::Describe(Fields<ModelPart>& fields) {
  fields.Add("shape", &ModelPart::shape)
      .Add("size", &ModelPart::size)
      .Add("radius", &ModelPart::radius)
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

void ModelPart::Build(MeshData& out) const {
  namespace p = primitives;
  MeshData local;
  uint32_t c = PackColor(color.Vec());
  switch (shape) {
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
      p::Cylinder(local, radius, height, segments, c);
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
  glm::mat4 m = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
  out.Append(local, m);
}

namespace {
std::unordered_map<std::string, std::shared_ptr<Model>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<Model>> cache;
  static bool registered = [] {
    StaticState::OnReset([] { Cache().clear(); });
    return true;
  }();
  (void)registered;
  return cache;
}

class NoReferences : public ReadContext {
 public:
  Object* ResolveObject(const Data& path, std::string_view field) override {
    path.Fail(field, "a model cannot refer to scene objects");
  }
};

std::vector<ModelPart> ReadParts(const Data& file) {
  for (const auto& [key, value] : file.Entries())
    if (key != "parts") value.Fail(key, "unknown model key");
  const Data* parts = file.Find("parts");
  if (!parts || !parts->IsList() || parts->Items().empty()) file.Fail("parts", "a model lists its parts");
  std::vector<ModelPart> out;
  NoReferences context;
  for (const Data& item : parts->Items()) {
    if (!item.IsMap()) item.Fail("parts", "a part is a map of fields");
    ModelPart part;
    TypeRegistry::Of<ModelPart>().ReadFields(&part, item, context);
    if (part.shape == PrimitiveShape::Lathe && part.profile.size() < 2)
      item.Fail("profile", "a lathe needs at least two profile points");
    if (part.shape == PrimitiveShape::Extrusion && part.outline.size() < 3)
      item.Fail("outline", "an extrusion needs at least three outline points");
    out.push_back(std::move(part));
  }
  return out;
}
}  // namespace

void Model::SetMesh(MeshData data) {
  mesh = std::move(data);
  transparent = false;
  for (const MeshVertex& v : mesh.vertices)
    if ((v.color >> 24) < 255) transparent = true;
}

std::shared_ptr<Model> Model::FromMesh(MeshData data, std::string name) {
  auto model = std::make_shared<Model>();
  model->SetName(name);
  model->SetMesh(std::move(data));
  return model;
}

std::shared_ptr<Model> Model::FromParts(const std::vector<ModelPart>& parts, std::string name) {
  MeshData data;
  for (const ModelPart& part : parts) part.Build(data);
  return FromMesh(std::move(data), std::move(name));
}

Ref<Model> Model::Load(std::string_view path) {
  auto& cache = Cache();
  std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return Ref<Model>(it->second.get());
  try {
    if (!std::filesystem::exists(ContentLoader::ResolvePath(key))) return nullptr;
    const Data& file = ContentLoader::LoadFile(key);
    if (!file.IsMap()) file.Fail("parts", "a model file is a map with its parts");
    std::shared_ptr<Model> model = FromParts(ReadParts(file), std::filesystem::path(key).stem().string());
    cache[key] = model;
    return Ref<Model>(model.get());
  } catch (const ContentError& e) {
    Log::Error("{}", e.what());
    return nullptr;
  }
}

void FieldCodec<Ref<Model>>::Read(Ref<Model>& v, const Data& d, ReadContext&) {
  if (d.IsNull() || (d.IsString() && d.AsString().empty())) {
    v = nullptr;
    return;
  }
  v = Model::Load(d.AsString());
  if (!v) d.Fail("", "no model at \"" + d.AsString() + "\"");
}

Data FieldCodec<Ref<Model>>::Write(const Ref<Model>& v, WriteContext&) {
  if (!v) return Data();
  for (const auto& [path, model] : Cache())
    if (model.get() == v.Get()) return Data(path);
  return Data();
}

}  // namespace engine
