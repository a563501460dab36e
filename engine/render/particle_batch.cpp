/*
 * Expands live particles into quads on the CPU and draws them with one shader and one fixed index
 * buffer. Draw sorts the quads of the visible systems into two vertex streams by blend mode, then
 * uploads and draws the covering stream before the additive one. Vertex positions are relative to
 * `origin`, so the view-projection passed in must expect camera-relative coordinates. The vertex
 * layout is shared by the shader, the attribute setup and the loop that fills the streams.
 */
#include "engine/render/particle_batch.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Position 3, uv 2, colour 4. The attribute offsets in Gpu (0, 3 and 5 floats) and the insert
// order in Draw must change together with it.
constexpr int kFloatsPerVertex = 9;

const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDistance = length(aPosition);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Additive particles have their colour multiplied by alpha here, because GL_ONE blending ignores
// the source alpha; covering ones leave that to GL_SRC_ALPHA. The quad's corners lie beyond r = 1,
// so they are discarded and the disc stays round.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  // A soft disc: full in the middle, fading to nothing at the rim.
  float r = length(vUv * 2.0 - 1.0);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (a <= 0.004) discard;
  float fog = smoothstep(uFog.x, uFog.y, vDistance);
  vec3 color = mix(vColor.rgb, uFogColor, fog * (1.0 - uAdditive));
  fragColor = vec4(color * mix(1.0, a, uAdditive), a * (1.0 - fog * uAdditive));
}
)";
}  // namespace

struct ParticleBatch::Gpu {
  GlProgram program{kParticleVertex, kParticleFragment, "particles"};
  unsigned vao = 0, vbo = 0, ibo = 0;
  Gpu() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
      // Four vertices a quad: the last of 8192 quads ends at index 32767, which fits 16 bits.
      // Raising kMaxQuads above 16384 would overflow this type.
      auto b = static_cast<uint16_t>(q * 4);
      indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                     static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
    }
    // Bound while the vertex array is bound, which records the index buffer; Draw then needs only
    // the vertex array to find it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  ~Gpu() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

ParticleBatch::ParticleBatch() : gpu(std::make_unique<Gpu>()) {}
// Defined here because unique_ptr can only delete Gpu where its type is complete.
ParticleBatch::~ParticleBatch() = default;

void ParticleBatch::Draw(const std::vector<ParticleSystem*>& systems, const Camera& camera,
                         const glm::mat4& viewProjection, const glm::vec3& origin, const glm::vec2& fog,
                         const glm::vec3& fogColor, RenderStats& stats) {
  // Clearing keeps the capacity, so later frames refill the streams without allocating again
  // unless they grow.
  vertices[0].clear();
  vertices[1].clear();
  glm::vec3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
  glm::vec3 forward = camera.GetTransform().Forward();
  int quads = 0;
  for (ParticleSystem* system : systems) {
    if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
    if (!(camera.cullingMask & (1u << system->Owner().Layer()))) continue;
    std::vector<float>& out = vertices[system->additive ? 1 : 0];
    float scale = system->ObjectScale();
    for (const ParticleSystem::Particle& p : system->Particles()) {
      // The budget is shared by both streams and taken in the order of `systems`: once it is
      // spent, the remaining particles of this system and of later ones are skipped.
      if (quads >= kMaxQuads) break;
      // Spawn keeps life at 0.01 or more, so this never divides by zero.
      float t = p.age / p.life;
      glm::vec4 c = system->ColorAt(t);
      float half = 0.5f * system->SizeAt(t) * p.size * scale;
      glm::vec3 center = system->WorldPosition(p) - origin;
      glm::vec3 a = right * half, b = up * half;
      if (system->stretch > 0) {
        // A streak: long along the velocity as seen on screen, `half` wide across it.
        glm::vec3 v = system->WorldVelocity(p);
        // Removes the part of the velocity along the view direction, leaving what shows on screen.
        // A particle flying straight at the camera has almost none left and keeps its plain square
        // quad.
        glm::vec3 along = v - forward * glm::dot(v, forward);
        float length = glm::length(along);
        if (length > 1e-4f) {
          // With half 0.1, on-screen speed 4 and stretch 0.05 the half length is 0.1 + 0.5 * 4 *
          // 0.05 = 0.2: a streak 0.4 long and 0.2 wide.
          b = along / length * (half + 0.5f * length * system->stretch);
          a = glm::normalize(glm::cross(forward, along)) * half;
        }
      }
      // Corners run round the quad's edge, as the index pattern 0, 1, 2 and 0, 2, 3 expects;
      // another order would fold the two triangles over each other.
      const glm::vec3 corners[4] = {center - a - b, center - a + b, center + a + b, center + a - b};
      const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (int k = 0; k < 4; ++k)
        out.insert(out.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
      ++quads;
    }
  }
  if (quads == 0) return;
  GlProgram& program = gpu->program;
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uFog", fog);
  program.Set("uFogColor", fogColor);
  glBindVertexArray(gpu->vao);
  // The array buffer binding is not part of the vertex array's state, so glBufferData below needs
  // it bound explicitly.
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  glEnable(GL_DEPTH_TEST);
  // Depth is still tested, so solid geometry hides particles, but not written: otherwise one
  // particle's faint rim would cut away others drawn later behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (int additive = 0; additive < 2; ++additive) {
    const std::vector<float>& v = vertices[additive];
    if (v.empty()) continue;
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program.Set("uAdditive", static_cast<float>(additive));
    // Each upload replaces the buffer's whole contents, so both streams can use the same buffer
    // and the quad indices start from 0 for each.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    auto count = static_cast<GLsizei>(v.size() / (kFloatsPerVertex * 4));
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    stats.triangles += count * 2;
  }
  glBindVertexArray(0);
  // Depth writes must be back on before the next depth clear, which the mask would otherwise
  // block.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
