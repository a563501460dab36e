#pragma once
// Draws the particles of every enabled ParticleSystem as camera-facing quads (or streaks along their
// velocity): one vertex stream rebuilt each frame, one draw call for the covering systems and one for the
// additive ones, soft round sprites shaded in the fragment stage and fogged like the scene. Internal to the
// renderer; needs a current GLES 3 context.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class ParticleSystem;
class Camera;
struct RenderStats;

class ParticleBatch {
 public:
  ParticleBatch();
  ~ParticleBatch();
  /// `origin` is the camera's position (drawing is camera-relative); `fog` is (start, end), `fogColor` rgb.
  void Draw(const std::vector<ParticleSystem*>& systems, const Camera& camera, const glm::mat4& viewProjection,
            const glm::vec3& origin, const glm::vec2& fog, const glm::vec3& fogColor, RenderStats& stats);

  /// Quads drawn per frame at most; more particles than this are left out.
  static constexpr int kMaxQuads = 8192;

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu;
  std::vector<float> vertices[2];  // covering, additive: 9 floats a vertex (position, uv, colour)
};

}  // namespace engine
