/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and screen. Enabled cameras are listed in the RenderRegistry, where Main looks them up.
 * The screen versions go through PixelRect to viewport fractions, and the viewport versions do the
 * projection work.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Camera, "Engine.Camera", engine::Component);

namespace {
constexpr float kMinNear = 0.01f;
}

void Camera::Describe(Fields<Camera>& fields) {
  fields.Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("orthographic", &Camera::orthographic)
      .Add("orthographicSize", &Camera::orthographicSize)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("cullingMask", &Camera::cullingMask)
      .Add("depth", &Camera::depth)
      .Add("viewport", &Camera::viewport)
      .Add("depthTexture", &Camera::depthTexture)
      .Add("depthTextureMode", &Camera::depthTextureMode);
}

// The first listed camera with the tag wins; otherwise the first one listed, or null when none is
// enabled.
Camera* Camera::Main() {
  auto& cameras = RenderRegistry::Get().cameras;
  for (Camera* c : cameras)
    if (c->Owner().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().cameras, this);
}

void Camera::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().cameras, this);
}

// The viewport holds fractions of the screen: (0.5, 0, 0.5, 1) on 1280 x 720 gives (640, 0, 640,
// 720). The minimum of 1 keeps Aspect and the screen conversions from dividing by zero.
glm::ivec4 Camera::PixelRect() const {
  Renderer* renderer = Renderer::Find();
  glm::vec2 screen(renderer ? renderer->ScreenSize() : Screen::Size());
  glm::ivec2 origin(glm::round(glm::vec2(viewport.x, viewport.y) * screen));
  glm::ivec2 size(glm::round(glm::vec2(viewport.z, viewport.w) * screen));
  return {origin, glm::max(size, glm::ivec2(1))};
}

float Camera::Aspect() const {
  glm::ivec4 r = PixelRect();
  return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::RotationViewMatrix() const {
  return glm::mat4_cast(glm::inverse(GetTransform().Rotation()));
}

glm::mat4 Camera::ViewMatrix() const {
  // glm::translate multiplies on the right, so a point is first moved relative to the camera and
  // then rotated.
  return glm::translate(RotationViewMatrix(), -GetTransform().Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
  float n = std::max(nearClipPlane, kMinNear);
  // Keeps the depth range from being empty or inverted: near 0.3 with far 0.1 gives far 0.6.
  float f = std::max(farClipPlane, n * 2);
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), Aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = ProjectionMatrix() * view;
  // A point in the camera's own plane has w near 0 under perspective; it lands at the viewport
  // centre instead of dividing by zero.
  glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0);
  // The z is the distance along the camera's own z axis, not a depth-buffer value.
  // ViewportToWorldPoint takes z in the same sense.
  return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::ivec4 r = PixelRect();
  return {static_cast<float>(r.x) + v.x * static_cast<float>(r.z),
          static_cast<float>(r.y) + v.y * static_cast<float>(r.w), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const {
  glm::vec2 ndc = glm::vec2(p) * 2.0f - 1.0f;
  glm::vec3 view;
  if (orthographic) {
    view = {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, p.z};
  } else {
    // Half the view height at distance 1, so it scales with p.z. With a 60 degree field and aspect
    // 1, viewport (1, 0.5) at distance 10 gives x = 0.577 * 10 = 5.77 and y = 0.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    view = {ndc.x * t * Aspect() * p.z, ndc.y * t * p.z, p.z};
  }
  const Transform& tr = GetTransform();
  return tr.Position() + tr.Rotation() * view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
  glm::ivec4 r = PixelRect();
  return ViewportToWorldPoint({(p.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
                               (p.y - static_cast<float>(r.y)) / static_cast<float>(r.w), p.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& p) const {
  // Built in the camera's own space and turned once: subtracting two far-from-origin points would lose the
  // direction's precision at the top of the tower.
  float n = std::max(nearClipPlane, kMinNear);
  glm::vec2 ndc = p * 2.0f - 1.0f;
  const Transform& tr = GetTransform();
  if (orthographic) {
    // Parallel projection: the pixel shifts the ray's origin, and the direction is the same for
    // the whole view.
    glm::vec3 offset(ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, n);
    return {tr.Position() + tr.Rotation() * offset, tr.Forward()};
  }
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec3 view(ndc.x * t * Aspect(), ndc.y * t, 1);
  glm::vec3 direction = glm::normalize(tr.Rotation() * view);
  // view lies at depth 1, so multiplying by n starts the ray on the near plane. The unnormalised
  // vector is needed for this; the unit one would fall short away from the centre.
  return {tr.Position() + tr.Rotation() * (view * n), direction};
}

// Pixels are taken relative to this camera's rectangle, so positions outside it give fractions
// below 0 or above 1 and still produce a ray.
Ray Camera::ScreenPointToRay(const glm::vec2& p) const {
  glm::ivec4 r = PixelRect();
  return ViewportPointToRay({(p.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
                             (p.y - static_cast<float>(r.y)) / static_cast<float>(r.w)});
}

}  // namespace engine
