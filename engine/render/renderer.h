#pragma once
// The 3D renderer: every enabled camera in order of depth, a shadow map from the sun around the main camera's
// focus, lit instanced models with ambient light and distance fog, the gradient sky, then transparent models
// back to front. It draws relative to each camera's position, so nothing jitters at the top of the tower.
// The interface is drawn after it by the application. Needs a current GLES 3 context.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/scene/runtime.h"

namespace engine {

class Camera;
class Light;
class RenderSettings;
class MeshRenderer;
class Mesh;
class ParticleSystem;
class ParticleBatch;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int visibleRenderers = 0;
};

class Renderer : public RuntimeModule {
 public:
  Renderer();
  ~Renderer() override;
  static Renderer* Find();

  void SetScreenSize(glm::ivec2 size) { screenSize = glm::max(size, glm::ivec2(1)); }
  glm::ivec2 ScreenSize() const { return screenSize; }
  const RenderStats& Stats() const { return stats; }

  void Render() override;
  /// Off: frames skip drawing (the headless driver draws only when it takes a screenshot).
  void SetDrawing(bool value) { drawing = value; }
  /// Draws the current state now, whatever SetDrawing says.
  void DrawNow();

  // Registration (components call these when enabled and disabled).
  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Light* light);
  void Remove(Light* light);
  void Add(RenderSettings* settings);
  void Remove(RenderSettings* settings);
  void Add(MeshRenderer* renderer);
  void Remove(MeshRenderer* renderer);
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  const std::vector<Camera*>& Cameras() const { return cameras; }

 private:
  struct Gpu;
  struct Batch;
  void RenderCamera(Camera& camera, bool drawShadowMap);
  void DrawShadowMap(const Camera& camera, const glm::vec3& cameraPosition);
  void DrawSky(const Camera& camera, const RenderSettings& settings);
  void Collect(const Camera& camera, const glm::vec3& cameraPosition, bool shadowCasters,
               const glm::mat4& viewProjection);
  void DrawBatches(bool transparent, unsigned program);

  std::unique_ptr<Gpu> gpu;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<RenderSettings*> settings;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::unique_ptr<ParticleBatch> particles;
  std::vector<Batch> batches;
  glm::ivec2 screenSize{1280, 720};
  RenderStats stats;
  glm::mat4 shadowMatrix{1};
  bool drawing = true;
};

}  // namespace engine
