#pragma once
// A model: coloured primitives merged into one mesh when it loads, authored in content/models/NAME.yaml:
//
//   parts:
//     - {shape: roundedBox, size: [2, 1, 2], radius: 0.2, color: "#FFB347", position: [0, 0.5, 0]}
//     - {shape: sphere, radius: 0.5, color: "#FFFFFF", position: [0, 1.5, 0]}
//     - {model: models/props/flower, position: [1, 0, 0], scale: [0.5, 0.5, 0.5]}   # another model, placed
//
// Shapes: roundedBox (size, radius), sphere (radius), capsule (height, radius), cylinder (height, radius,
// radiusTop), cone (height, radius), torus (radius, tube), lathe (profile), extrusion (outline, depth).

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveShape { RoundedBox, Sphere, Capsule, Cylinder, Cone, Torus, Lathe, Extrusion, None };

struct ModelPart {
  static void Describe(Fields<ModelPart>& fields);
  PrimitiveShape shape = PrimitiveShape::None;
  std::string model;  ///< Another model to place instead of a shape.
  glm::vec3 size{1};
  float radius = 0.5f;
  float radiusTop = -1;  ///< Cylinder: negative means the same as radius.
  float height = 1;
  float tube = 0.1f;
  float depth = 0.2f;
  int segments = 0;  ///< 0 picks the shape's default.
  std::vector<glm::vec2> profile;
  std::vector<glm::vec2> outline;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  Color color;
};

class Model : public Asset {
 public:
  static void Describe(Fields<Model>& fields);
  /// Loads content/<path>.yaml once ("models/tower_segment").
  static Ref<Model> Load(std::string_view path) { return Resources::Load<Model>(path); }

  Mesh& GetMesh() { return *mesh; }
  const Mesh& GetMesh() const { return *mesh; }
  bool IsTransparent() const { return transparent; }

 protected:
  void OnLoaded() override;

 private:
  std::vector<ModelPart> parts;
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
  bool transparent = false;
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::pair<PrimitiveShape, const char*> values[] = {{PrimitiveShape::RoundedBox, "roundedBox"},
                                                                      {PrimitiveShape::Sphere, "sphere"},
                                                                      {PrimitiveShape::Capsule, "capsule"},
                                                                      {PrimitiveShape::Cylinder, "cylinder"},
                                                                      {PrimitiveShape::Cone, "cone"},
                                                                      {PrimitiveShape::Torus, "torus"},
                                                                      {PrimitiveShape::Lathe, "lathe"},
                                                                      {PrimitiveShape::Extrusion, "extrusion"},
                                                                      {PrimitiveShape::None, "none"}};
};
}  // namespace engine
