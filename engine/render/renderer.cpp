#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_batch.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
constexpr int kShadowMapSize = 2048;
constexpr float kShadowDepthRange = 400;

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec3 vRelative;
out vec4 vShadow;
void main() {
  mat4 model = transpose(mat4(aRow0, aRow1, aRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  vec4 relative = model * vec4(aPosition, 1.0);
  vRelative = relative.xyz;
  vNormal = mat3(model) * aNormal;
  vColor = aColor * aTint;
  vShadow = uShadowMatrix * relative;
  gl_Position = uViewProjection * relative;
}
)";

const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vRelative;
in vec4 vShadow;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Shadow() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
  return s * 0.25;
}
void main() {
  vec3 n = normalize(vNormal);
  float facing = dot(n, uSunDirection);
  // Wrapped diffuse keeps the shadow side soft and the shapes round, as toys are.
  float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
  float lit = mix(1.0 - uShadowStrength, 1.0, Shadow() * step(0.0, facing));
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 viewDir = normalize(-vRelative);
  float rim = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0) * 0.25;
  vec3 color = vColor.rgb * (ambient * 0.6 + uSunColor * (diffuse * lit * 0.75)) + rim * uAmbientSky;
  float fog = smoothstep(uFog.x, uFog.y, length(vRelative));
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
uniform mat4 uViewProjection;
void main() {
  mat4 model = transpose(mat4(aRow0, aRow1, aRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uStars;
out vec4 fragColor;
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec3 d = normalize(vDirection);
  vec3 color = d.y >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.75, d.y), 0.6))
                          : mix(uHorizon, uBottom, smoothstep(0.0, -0.3, d.y));
  float sun = max(dot(d, uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.15);
  if (uStars > 0.0) {
    vec3 cell = floor(d * 220.0);
    float h = Hash(cell);
    float star = step(0.985, h) * smoothstep(0.0, 0.25, d.y + 0.05);
    color += vec3(star * uStars * (0.6 + 0.4 * fract(h * 91.0)));
  }
  fragColor = vec4(color, 1.0);
}
)";

glm::vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

RenderSettings& DefaultSettings() {
  static RenderSettings defaults;
  return defaults;
}
}  // namespace

struct Renderer::Gpu {
  GlProgram lit{kLitVertex, kLitFragment, "lit"};
  GlProgram shadow{kShadowVertex, kShadowFragment, "shadow"};
  GlProgram sky{kSkyVertex, kSkyFragment, "sky"};
  unsigned shadowTexture = 0, shadowFramebuffer = 0, emptyVao = 0;
  Gpu() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &emptyVao);
  }
  ~Gpu() {
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteVertexArrays(1, &emptyVao);
  }
};

/// Every visible instance of one mesh, drawn with one instanced call.
struct Renderer::Batch {
  Mesh* mesh = nullptr;
  bool transparent = false;
  float nearest = 0;
  std::vector<float> instances;  // 16 floats each: three rows of the camera-relative matrix, then the tint
};

Renderer::Renderer() : gpu(std::make_unique<Gpu>()), particles(std::make_unique<ParticleBatch>()) {}
Renderer::~Renderer() = default;

Renderer* Renderer::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<Renderer>() : nullptr;
}

template <class T>
static void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
void Renderer::Add(Camera* c) {
  AddOnce(cameras, c);
}
void Renderer::Remove(Camera* c) {
  std::erase(cameras, c);
}
void Renderer::Add(Light* l) {
  AddOnce(lights, l);
}
void Renderer::Remove(Light* l) {
  std::erase(lights, l);
}
void Renderer::Add(RenderSettings* s) {
  AddOnce(settings, s);
}
void Renderer::Remove(RenderSettings* s) {
  std::erase(settings, s);
}
void Renderer::Add(MeshRenderer* r) {
  AddOnce(renderers, r);
}
void Renderer::Remove(MeshRenderer* r) {
  std::erase(renderers, r);
}
void Renderer::Add(ParticleSystem* p) {
  AddOnce(particleSystems, p);
}
void Renderer::Remove(ParticleSystem* p) {
  std::erase(particleSystems, p);
}

void Renderer::Render() {
  if (drawing) DrawNow();
}

void Renderer::DrawNow() {
  stats = RenderStats();
  glViewport(0, 0, screenSize.x, screenSize.y);
  glFrontFace(GL_CW);  // outward faces wind clockwise on screen in the left-handed view
  // By depth; cameras of equal depth keep the order in which they were enabled.
  std::vector<Camera*> order = cameras;
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t j = i; j > 0 && order[j]->depth < order[j - 1]->depth; --j) std::swap(order[j], order[j - 1]);
  if (order.empty()) {
    glClearColor(0.1f, 0.12f, 0.18f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  Camera* main = Camera::Main();
  for (Camera* camera : order) RenderCamera(*camera, camera == main);
}

void Renderer::Collect(const Camera& camera, const glm::vec3& origin, bool shadowCasters,
                       const glm::mat4& viewProjection) {
  for (Batch& b : batches) b.instances.clear();
  std::unordered_map<Mesh*, size_t> index;
  for (size_t i = 0; i < batches.size(); ++i) index[batches[i].mesh] = i;
  // Frustum planes of the camera-relative view-projection.
  glm::mat4 m = glm::transpose(viewProjection);
  glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (MeshRenderer* r : renderers) {
    if (!r->model || !r->IsActiveAndEnabled()) continue;
    if (shadowCasters && !r->castShadows) continue;
    if (!(camera.cullingMask & (1u << r->Owner().Layer()))) continue;
    Mesh& mesh = r->model->GetMesh();
    if (mesh.indices.empty()) continue;
    glm::mat4 world = r->GetTransform().LocalToWorld();
    world[3] -= glm::vec4(origin, 0);
    Bounds b = mesh.GetBounds().Transformed(world);
    glm::vec3 c = b.Center(), e = b.Extents();
    if (r->drawDistance > 0 && glm::length(glm::max(glm::abs(c) - e, glm::vec3(0))) > r->drawDistance) continue;
    bool visible = true;
    for (const glm::vec4& p : planes) {
      float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
      if (glm::dot(glm::vec3(p), c) + p.w < -reach) {
        visible = false;
        break;
      }
    }
    if (!visible) continue;
    auto it = index.find(&mesh);
    if (it == index.end()) {
      it = index.emplace(&mesh, batches.size()).first;
      batches.push_back({&mesh, r->model->IsTransparent() || r->tint.a < 0.999f, 0, {}});
    }
    Batch& batch = batches[it->second];
    glm::mat4 rows = glm::transpose(world);
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 4; ++k) batch.instances.push_back(rows[row][k]);
    batch.instances.insert(batch.instances.end(), {r->tint.r, r->tint.g, r->tint.b, r->tint.a});
    float distance = glm::length(c);
    batch.nearest = batch.instances.size() == 16 ? distance : std::min(batch.nearest, distance);
    ++stats.visibleRenderers;
  }
}

void Renderer::DrawBatches(bool transparent, unsigned program) {
  std::vector<Batch*> list;
  for (Batch& b : batches)
    if (!b.instances.empty() && b.transparent == transparent) list.push_back(&b);
  if (transparent) std::sort(list.begin(), list.end(), [](Batch* a, Batch* b) { return a->nearest > b->nearest; });
  for (Batch* b : list) {
    glBindVertexArray(b->mesh->VertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, b->mesh->InstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b->instances.size() * sizeof(float)), b->instances.data(),
                 GL_STREAM_DRAW);
    GLsizei count = static_cast<GLsizei>(b->instances.size() / 16);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b->mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                            count);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(b->mesh->TriangleCount()) * count;
  }
  (void)program;
  glBindVertexArray(0);
}

void Renderer::DrawShadowMap(const Camera& camera, const glm::vec3& origin) {
  Light* sun = lights.empty() ? nullptr : lights.front();
  shadowMatrix = glm::mat4(0);  // nothing in shadow unless the sun casts
  if (!sun || !sun->shadows) return;
  glm::vec3 toSun = -sun->GetTransform().Forward();
  // The square covers the ground in front of the camera; its centre snaps to whole texels so edges stay still.
  float half = sun->shadowDistance;
  glm::vec3 focus = camera.GetTransform().Forward() * (half * 0.6f);
  glm::mat4 lightView =
      glm::lookAtLH(glm::vec3(0), -toSun, std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
  glm::vec3 focusLight = glm::vec3(lightView * glm::vec4(focus + origin, 1));
  float texel = 2 * half / kShadowMapSize;
  focusLight = glm::floor(focusLight / texel) * texel;
  glm::vec3 originLight = glm::vec3(lightView * glm::vec4(origin, 1));
  glm::vec3 center = focusLight - originLight;  // the focus in light space relative to the camera
  glm::mat4 projection = glm::orthoLH_NO(center.x - half, center.x + half, center.y - half, center.y + half,
                                         center.z - kShadowDepthRange, center.z + kShadowDepthRange);
  glm::mat4 lightViewProjection = projection * glm::mat4(glm::mat3(lightView));
  // From clip space (-1..1) to texture and depth space (0..1), with a little depth bias against acne.
  constexpr float kDepthBias = 0.0008f;
  glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f, 0.5f, 0.5f - kDepthBias)) *
                   glm::scale(glm::mat4(1), glm::vec3(0.5f));
  shadowMatrix = bias * lightViewProjection;

  Collect(camera, origin, true, lightViewProjection);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadowFramebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);  // back faces in the map: no acne on lit faces
  gpu->shadow.Use();
  gpu->shadow.Set("uViewProjection", lightViewProjection);
  DrawBatches(false, gpu->shadow.Id());
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenSize.x, screenSize.y);
}

void Renderer::DrawSky(const Camera& camera, const RenderSettings& s) {
  Light* sun = lights.empty() ? nullptr : lights.front();
  glm::mat4 vp = camera.Projection() * camera.RotationView();
  gpu->sky.Use();
  gpu->sky.Set("uInverseViewProjection", glm::inverse(vp));
  gpu->sky.Set("uTop", Rgb(s.skyTop));
  gpu->sky.Set("uHorizon", Rgb(s.skyHorizon));
  gpu->sky.Set("uBottom", Rgb(s.skyBottom));
  gpu->sky.Set("uSunDirection", sun ? -sun->GetTransform().Forward() : glm::vec3(0, 1, 0));
  gpu->sky.Set("uSunColor", sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0));
  gpu->sky.Set("uStars", s.stars);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(gpu->emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glBindVertexArray(0);
}

void Renderer::RenderCamera(Camera& camera, bool drawShadowMap) {
  const RenderSettings& s = settings.empty() ? DefaultSettings() : *settings.front();
  glm::vec3 origin = camera.GetTransform().Position();
  if (drawShadowMap) DrawShadowMap(camera, origin);

  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      DrawSky(camera, s);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                   camera.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  glm::mat4 viewProjection = camera.Projection() * camera.RotationView();
  Collect(camera, origin, false, viewProjection);
  Light* sun = lights.empty() ? nullptr : lights.front();
  GlProgram& lit = gpu->lit;
  lit.Use();
  lit.Set("uViewProjection", viewProjection);
  lit.Set("uShadowMatrix", shadowMatrix);
  lit.Set("uSunDirection", sun ? -sun->GetTransform().Forward() : glm::vec3(0, 1, 0));
  lit.Set("uSunColor", sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0));
  lit.Set("uAmbientSky", Rgb(s.ambientSky));
  lit.Set("uAmbientGround", Rgb(s.ambientGround));
  lit.Set("uFogColor", Rgb(s.fogColor));
  lit.Set("uFog", glm::vec2(s.fogStart, std::max(s.fogEnd, s.fogStart + 1)));
  lit.Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
  lit.Set("uShadowTexel", 1.0f / kShadowMapSize);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu->shadowTexture);
  lit.Set("uShadowMap", 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawBatches(false, lit.Id());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(true, lit.Id());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  particles->Draw(particleSystems, camera, viewProjection, origin,
                  glm::vec2(s.fogStart, std::max(s.fogEnd, s.fogStart + 1)), Rgb(s.fogColor), stats);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine
