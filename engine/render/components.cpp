/*
 * Names the fields of four render components, has them join and leave the renderer as they are
 * enabled and disabled, and does the camera's view maths. World points are taken relative to the
 * camera, rotated into view space and projected; picking runs the same matrices inverted. The
 * renderer is looked up on each call, with a fallback when there is none.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Camera, "Engine.Camera", engine::Component);
VANTER_TYPE(engine::Light, "Engine.Light", engine::Component);
VANTER_TYPE(engine::RenderSettings, "Engine.RenderSettings", engine::Component);
VANTER_TYPE(engine::MeshRenderer, "Engine.MeshRenderer", engine::Component);

void Camera::Describe(Fields<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("orthographic", &Camera::orthographic)
      .Add("orthographicSize", &Camera::orthographicSize)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("cullingMask", &Camera::cullingMask)
      .Add("depth", &Camera::depth);
}

void Light::Describe(Fields<Light>& f) {
  f.Add("color", &Light::color)
      .Add("intensity", &Light::intensity)
      .Add("shadows", &Light::shadows)
      .Add("shadowStrength", &Light::shadowStrength)
      .Add("shadowDistance", &Light::shadowDistance);
}

void RenderSettings::Describe(Fields<RenderSettings>& f) {
  f.Add("skyTop", &RenderSettings::skyTop)
      .Add("skyHorizon", &RenderSettings::skyHorizon)
      .Add("skyBottom", &RenderSettings::skyBottom)
      .Add("ambientSky", &RenderSettings::ambientSky)
      .Add("ambientGround", &RenderSettings::ambientGround)
      .Add("fogColor", &RenderSettings::fogColor)
      .Add("fogStart", &RenderSettings::fogStart)
      .Add("fogEnd", &RenderSettings::fogEnd)
      .Add("stars", &RenderSettings::stars);
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
  f.Add("model", &MeshRenderer::model)
      .Add("tint", &MeshRenderer::tint)
      .Add("castShadows", &MeshRenderer::castShadows)
      .Add("receiveShadows", &MeshRenderer::receiveShadows)
      .Add("drawDistance", &MeshRenderer::drawDistance);
}

// In each expansion `this` has the concrete type, which picks the matching Add and Remove. Without
// a renderer both calls are skipped, and nothing here repeats the Add once one exists.
#define VANTER_REGISTERS_WITH_RENDERER(Type)             \
  void Type::OnEnable() {                                \
    if (Renderer* r = Renderer::Find()) r->Add(this);    \
  }                                                      \
  void Type::OnDisable() {                               \
    if (Renderer* r = Renderer::Find()) r->Remove(this); \
  }
VANTER_REGISTERS_WITH_RENDERER(Camera)
VANTER_REGISTERS_WITH_RENDERER(Light)
VANTER_REGISTERS_WITH_RENDERER(RenderSettings)
VANTER_REGISTERS_WITH_RENDERER(MeshRenderer)
#undef VANTER_REGISTERS_WITH_RENDERER

Bounds MeshRenderer::WorldBounds() const {
  // No model gives a default Bounds; otherwise the box is transformed anew on every call.
  if (!model) return {};
  return model->GetMesh().GetBounds().Transformed(GetTransform().LocalToWorld());
}

// A tagged camera wins wherever it stands in the list, so the first active one is only remembered
// until the loop ends. With untagged A, disabled B and tagged C the result is C; without C it is
// A.
Camera* Camera::Main() {
  Renderer* r = Renderer::Find();
  if (!r) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : r->Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Owner().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::Aspect() const {
  Renderer* r = Renderer::Find();
  glm::ivec2 size = r ? r->ScreenSize() : glm::ivec2(16, 9);
  // A height of 0 counts as 1 to keep the division finite; 1920 x 1080 gives about 1.78, as does
  // the 16 x 9 fallback.
  return static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
}

glm::mat4 Camera::RotationView() const {
  // The transpose of a rotation matrix is its inverse, which holds only while the quaternion has
  // unit length.
  return glm::mat4(glm::transpose(glm::mat3_cast(GetTransform().Rotation())));
}

// Both branches map near to clip z -1 and far to 1, which ScreenPointToRay relies on. An
// orthographicSize of 5 at aspect 2 shows 10 units up and 20 across.
glm::mat4 Camera::Projection() const {
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewProjection() const {
  return Projection() * RotationView() * glm::translate(glm::mat4(1), -GetTransform().Position());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 relative = world - GetTransform().Position();
  glm::vec4 clip = Projection() * RotationView() * glm::vec4(relative, 1);
  glm::vec3 view = glm::vec3(RotationView() * glm::vec4(relative, 1));
  // In perspective w is the view depth, 0 for a point level with the camera, so tiny values are
  // replaced before the divide. Points behind the camera still get an x and y, mirrored; a
  // negative z tells them apart.
  if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  Renderer* r = Renderer::Find();
  // A 1 x 1 size makes the result equal the viewport point.
  glm::ivec2 size = r ? r->ScreenSize() : glm::ivec2(1);
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(size.x), v.y * static_cast<float>(size.y), v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  Renderer* r = Renderer::Find();
  glm::ivec2 size = r ? r->ScreenSize() : glm::ivec2(1);
  // Pixels to -1..1: x = 600 on a screen 800 wide gives 0.5.
  glm::vec2 ndc = screen / glm::vec2(size) * 2.0f - 1.0f;
  glm::mat4 inverse = glm::inverse(Projection() * RotationView());
  // The same pixel on the near and far clip planes. The matrix holds no translation, so both
  // points come out relative to the camera, and the ray starts on the near plane once its position
  // is added.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1), farPoint = inverse * glm::vec4(ndc, 1, 1);
  glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
  glm::vec3 origin = GetTransform().Position();
  return {origin + a, glm::normalize(b - a)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  Ray ray = ScreenPointToRay(glm::vec2(screen));
  glm::vec3 forward = GetTransform().Forward();
  float along = glm::dot(ray.direction, forward);
  // screen.z is depth along forward, not length along the ray. At 60 degrees off axis `along` is
  // 0.5, so a depth of 10 needs 20 units of ray.
  return GetTransform().Position() + ray.direction * (screen.z / std::max(along, 1e-6f));
}

}  // namespace engine
