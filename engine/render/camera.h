#pragma once
// A camera draws the objects whose layer is in its culling mask into its viewport, after the cameras of lower
// depth. Left-handed: it looks along its transform's +z with +y up. Screen points are pixels from the bottom
// left of the whole screen; viewport points are 0..1 across the camera's viewport. z of a screen or viewport
// point is the distance in front of the camera along its forward axis.

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/content/field_codec.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClear {
  Sky,    ///< The gradient sky behind everything.
  Color,  ///< A flat background colour.
  Depth,  ///< Keeps the colour of the cameras below, clears depth: drawn over them.
  None,   ///< Clears nothing.
};

template <>
struct EnumNames<CameraClear> {
  static constexpr std::pair<CameraClear, const char*> values[] = {{CameraClear::Sky, "Sky"},
                                                                   {CameraClear::Color, "Color"},
                                                                   {CameraClear::Depth, "Depth"},
                                                                   {CameraClear::None, "None"}};
};

class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& fields);
  /// The enabled camera tagged "MainCamera" (first enabled), else the enabled camera of lowest depth; nullptr
  /// when there is none.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView; }  ///< Vertical, degrees.
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float NearClip() const { return nearClip; }
  float FarClip() const { return farClip; }
  void SetClipPlanes(float nearPlane, float farPlane);
  bool Orthographic() const { return orthographic; }
  void SetOrthographic(bool value) { orthographic = value; }
  float OrthographicSize() const { return orthographicSize; }  ///< Half the view's height in world units.
  void SetOrthographicSize(float value) { orthographicSize = value; }
  CameraClear ClearMode() const { return clearMode; }
  void SetClearMode(CameraClear mode) { clearMode = mode; }
  const Color& Background() const { return background; }
  void SetBackground(const Color& c) { background = c; }
  uint32_t CullingMask() const { return cullingMask; }  ///< Bit n draws layer n.
  void SetCullingMask(uint32_t mask) { cullingMask = mask; }
  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }
  float Depth() const { return depth; }
  void SetDepth(float value) { depth = value; }
  /// (x, y, width, height) in 0..1 of the screen.
  const glm::vec4& Viewport() const { return viewport; }
  void SetViewport(const glm::vec4& rect) { viewport = rect; }
  /// Kept for content that asks for it; the renderer needs no depth texture.
  bool depthTexture = false;

  /// The viewport in pixels (x, y, width, height) of the current screen; never smaller than 1 x 1.
  glm::ivec4 PixelRect() const;
  float Aspect() const;

  /// World to view (camera at the origin looking along +z).
  glm::mat4 ViewMatrix() const;
  /// View without translation: the renderer draws relative to the camera so nothing jitters far from the origin.
  glm::mat4 RotationViewMatrix() const;
  /// Clip z in -1..1 (GL).
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 4000;
  bool orthographic = false;
  float orthographicSize = 5;
  CameraClear clearMode = CameraClear::Sky;
  Color background{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = -1;
  glm::vec4 viewport{0, 0, 1, 1};
};

}  // namespace engine
