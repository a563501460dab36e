#pragma once
// A camera: perspective or orthographic, drawn in order of depth (lower first), clearing to the sky, a colour,
// depth only or nothing, showing the layers of its culling mask. The main camera is the enabled camera tagged
// "MainCamera", else the first enabled one.

#include <glm/glm.hpp>

#include <optional>

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& fields);
  static Camera* Main();

  float fieldOfView = 55;  ///< Vertical, degrees.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1500;
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the view's height in world units.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.2f, 0.3f, 0.5f, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0;

  /// Width over height of the screen it draws to.
  float Aspect() const;
  /// View matrix that leaves out the camera's position: the renderer draws relative to the camera.
  glm::mat4 RotationView() const;
  glm::mat4 Projection() const;
  /// Full view-projection in world space.
  glm::mat4 ViewProjection() const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;  ///< Pixels from bottom left, z = distance.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;  ///< z = distance from the camera.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, const char*> values[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                        {CameraClearFlags::SolidColor, "SolidColor"},
                                                                        {CameraClearFlags::Depth, "Depth"},
                                                                        {CameraClearFlags::Nothing, "Nothing"}};
};
}  // namespace engine
