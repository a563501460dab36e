#pragma once
// A navigation mesh for one question: the nearest walkable point to a place (NPCs snap there after a push or a
// teleport). It is built from the static colliders of a layer mask when first asked after the scene's static
// geometry changed, or from an explicit list of boxes. No path finding.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/runtime.h"

namespace engine {

/// An oriented box of walkable geometry: its top faces become floor.
struct NavBox {
  glm::vec3 center{0};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1, 0, 0, 0};
};

struct NavMeshSettings {
  float agentRadius = 0.4f;  ///< Floor closer than this to a wall is not walkable.
  float agentHeight = 1.8f;  ///< Clearance needed above the floor.
  float agentClimb = 0.4f;   ///< Highest ledge between two floor cells that stays connected.
  float maxSlope = 45;       ///< Degrees.
  float cellSize = 0.5f;     ///< Horizontal resolution, units; grown for floors over 250,000 cells.
  float cellHeight = 0.2f;   ///< Vertical resolution; grown automatically for very tall scenes.
};

class NavMesh : public RuntimeModule {
 public:
  static constexpr float kDefaultSampleDistance = 10;

  NavMesh();
  ~NavMesh() override;
  /// The running engine's mesh, added on first use.
  static NavMesh& Get();

  /// Which static colliders the automatic build uses (all layers by default).
  void SetLayerMask(LayerMask mask);
  void SetSettings(const NavMeshSettings& value) { settings = value; }
  const NavMeshSettings& Settings() const { return settings; }

  /// Builds from boxes, replacing any mesh (the automatic build from colliders stops). False, with an error
  /// logged, when the geometry gives no walkable surface.
  bool Build(const std::vector<NavBox>& boxes);
  /// Builds from the physics world's static, non-trigger colliders on the layer mask.
  bool BuildFromColliders();
  bool IsBuilt() const;

  /// The nearest point on the mesh within `maxDistance` units of `point`, or nothing.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance = kDefaultSampleDistance);

  void OnSceneUnloaded(Scene& scene) override;

 private:
  struct Detour;
  bool BuildTriangles(const std::vector<float>& vertices, const std::vector<int>& triangles);

  std::unique_ptr<Detour> detour;
  NavMeshSettings settings;
  LayerMask layerMask = kAllLayers;
  bool automatic = true;  // rebuild from colliders when the static geometry changes
  uint64_t builtGeneration = 0;
};

}  // namespace engine
