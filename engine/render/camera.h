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

enum class CameraClearFlags {
  Skybox,      ///< The gradient sky behind everything.
  SolidColor,  ///< A flat background colour.
  Depth,       ///< Keeps the colour of the cameras below, clears depth: drawn over them.
  Nothing,     ///< Clears nothing.
};

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, const char*> values[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                        {CameraClearFlags::SolidColor, "SolidColor"},
                                                                        {CameraClearFlags::Depth, "Depth"},
                                                                        {CameraClearFlags::Nothing, "Nothing"}};
};

/// Which depth textures a camera is asked to keep (flags). The renderer keeps none of its own; the value is
/// there for the components that set it.
enum class DepthTextureMode : uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(DepthTextureMode flags, DepthTextureMode flag) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

template <>
struct EnumNames<DepthTextureMode> {
  static constexpr std::pair<DepthTextureMode, const char*> values[] = {
      {DepthTextureMode::None, "None"},
      {DepthTextureMode::Depth, "Depth"},
      {DepthTextureMode::DepthNormals, "DepthNormals"},
      {DepthTextureMode::MotionVectors, "MotionVectors"}};
};

class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& fields);
  /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
  static Camera* Main();

  float fieldOfView = 55;  ///< Vertical, degrees.
  float nearClipPlane = 0.3f;
  float farClipPlane = 2500;
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the view's height in world units.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.2f, 0.3f, 0.5f, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;  ///< Bit n draws layer n.
  float depth = 0;                     ///< Lower depths draw first.
  glm::vec4 viewport{0, 0, 1, 1};      ///< (x, y, width, height) in 0..1 of the screen.
  bool depthTexture = false;           ///< Kept for content that asks; the renderer needs no depth texture.
  DepthTextureMode depthTextureMode = DepthTextureMode::None;  ///< Flags; combinations are authored as numbers.

  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }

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
};

}  // namespace engine
