#pragma once
// A model: coloured primitives merged at load into one mesh with vertex colours, authored as
// content/models/NAME.yaml and loaded by its path without ".yaml" ("models/world/tree"):
//
//   parts:
//     - {shape: cylinder, radius: 0.1, height: 2, position: [0, 1, 0], color: "#5A4632"}
//     - {shape: sphere, radius: 0.35, position: [0, 2.1, 0], color: "#FFE9A0", segments: 12, rings: 8}
//     - shape: lathe                  # (radius, height) from bottom to top, revolved around y
//       profile: [[0, 0], [0.5, 0], [0.3, 0.4], [0, 0.45]]
//     - shape: extrusion              # an xy outline (any simple polygon) pushed `depth` along z
//       outline: [[0, 0], [1, 0], [0.5, 1]]
//       depth: 0.2
//     - {model: models/props/flower, position: [1, 0, 0], scale: [0.5, 0.5, 0.5]}   # another model, tinted by color
//
// Shapes: box, roundedBox (size, radius, segments), sphere (radius, segments, rings), capsule (radius, height),
// cylinder (radius, radiusTop, height, segments), cone (radius, height, segments), torus (radius, tube,
// segments, rings), lathe (profile), extrusion (outline, depth). Every part takes position, rotation (Euler
// degrees), scale and color. A model loads once per path (Resources); an unknown shape or field, or a model
// that includes itself, is a content error naming file, line and field.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveShape { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Torus, Lathe, Extrusion };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::pair<PrimitiveShape, const char*> values[] = {{PrimitiveShape::None, "none"},
                                                                      {PrimitiveShape::Box, "box"},
                                                                      {PrimitiveShape::RoundedBox, "roundedBox"},
                                                                      {PrimitiveShape::Sphere, "sphere"},
                                                                      {PrimitiveShape::Capsule, "capsule"},
                                                                      {PrimitiveShape::Cylinder, "cylinder"},
                                                                      {PrimitiveShape::Cone, "cone"},
                                                                      {PrimitiveShape::Torus, "torus"},
                                                                      {PrimitiveShape::Lathe, "lathe"},
                                                                      {PrimitiveShape::Extrusion, "extrusion"}};
};

/// The levels of detail a model is drawn at. A model small on screen is drawn with a coarser mesh of the same
/// parts: fewer segments around its round shapes, sharp boxes, and no part too small to see.
inline constexpr int kDetailLevels = 10;
/// A level of detail, finest first: Full is the mesh as authored, and each level after it coarser, down to
/// Coarsest. The levels between have no names: static_cast<Detail>(level).
enum class Detail : uint8_t { Full = 0, Coarsest = kDetailLevels - 1 };

/// Radius on screen, in pixels (or shadow-map texels), below which each level is drawn; its mesh is built for a
/// model of that size. Each is smaller than the one before by a square root of two, so a mesh is drawn at no
/// less than about 70% of the size it was built for (the coarsest aside): the crowds of small models that the
/// software rasteriser must set up triangle by triangle keep near the fewest triangles their outlines need.
inline constexpr std::array<float, kDetailLevels> kDetailPixels = {
    std::numeric_limits<float>::infinity(), 120, 85, 60, 42, 30, 21, 15, 10.6f, 7.5f};

/// The coarsest level for a model whose radius on screen is `pixels`.
constexpr Detail DetailFor(float pixels) {
  int level = 0;
  while (level + 1 < kDetailLevels && pixels < kDetailPixels[level + 1]) ++level;
  return static_cast<Detail>(level);
}

/// One authored part of a model. Sizes in world units; segment counts 0 take the shape's default.
struct ModelPart {
  static void Describe(Fields<ModelPart>& fields);

  PrimitiveShape shape = PrimitiveShape::None;
  std::string model;               ///< Another model placed instead of a shape, its colours multiplied by `color`.
  glm::vec3 size{1};               ///< box, roundedBox
  float radius = 0.5f;             ///< roundedBox: edge radius; round shapes: radius; torus: to the tube's centre
  float radiusTop = -1;            ///< cylinder: the top's radius; negative for the same as `radius`
  float height = 1;                ///< capsule (caps included), cylinder, cone
  float tube = 0.15f;              ///< torus
  float depth = 0.2f;              ///< extrusion
  int segments = 0;                ///< around the y axis; roundedBox: per quarter turn of an edge
  int rings = 0;                   ///< sphere: pole to pole; torus: around the tube
  std::vector<glm::vec2> profile;  ///< lathe
  std::vector<glm::vec2> outline;  ///< extrusion
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  Color color;

  /// Appends this part's shape, placed, to `mesh`; false for a part that names a model instead. `pixels` is the
  /// part's largest radius on screen where the mesh is drawn: a smaller part gets fewer segments (never more
  /// than its own) and, once its rounding is under a pixel, sharp box edges. Unbounded: as authored.
  bool BuildShape(MeshData& mesh, float pixels = std::numeric_limits<float>::infinity()) const;
  glm::mat4 Placement() const;
};

class Model : public Asset {
 public:
  static void Describe(Fields<Model>& fields);
  /// The model at a content path ("models/world/tree"; a trailing ".yaml" is allowed), loaded once.
  /// None when the file is missing; a malformed file logs its error and gives none.
  static Ref<Model> Load(std::string_view path);
  /// A model made in code (particles, tests, generated props); the caller owns it.
  static std::shared_ptr<Model> FromParts(std::vector<ModelPart> parts, std::string name = "model");
  /// `coarser` holds the meshes of the levels after Full, in order; a missing or empty one draws the next finer.
  static std::shared_ptr<Model> FromMesh(MeshData mesh, std::string name = "model", std::vector<MeshData> coarser = {});

  /// The mesh of a level (see Detail): the finest one built at or above it, the full mesh for a model made
  /// from a single mesh. A coarser level never has more triangles than a finer one.
  const MeshData& Mesh(Detail detail = Detail::Full) const;
  /// The level whose mesh Mesh(detail) is: a level no simpler than the finer one is not kept.
  Detail BuiltLevel(Detail detail) const;
  const Bounds& LocalBounds() const { return Mesh().bounds; }
  size_t TriangleCount() const { return Mesh().TriangleCount(); }
  /// True when a colour is not opaque: the model is then drawn in the transparent pass.
  bool HasTransparency() const { return transparent; }

 protected:
  void OnLoaded() override;

 private:
  void SetMeshes(std::array<MeshData, kDetailLevels> levels);
  std::vector<ModelPart> parts;
  std::array<MeshData, kDetailLevels> meshes;  ///< By level; an empty one falls back to the finer.
  bool transparent = false;
};

}  // namespace engine
