#pragma once
// The root of a drawn interface. An overlay canvas covers the screen: its world space is screen pixels, origin at
// the bottom left, y up, and its rectangle is the screen divided by the scale factor. A camera canvas is laid out
// the same way and drawn under every overlay canvas. A world canvas is a rectangle placed in the 3D world and
// drawn with the world camera. Canvases draw by sort order, then scene order; inside one, later siblings draw on
// top. Only active and enabled canvases are listed, drawn or hit.

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { Overlay, Camera, World };

class Canvas : public Component {
 public:
  static void Describe(Fields<Canvas>& fields);

  CanvasRenderMode RenderMode() const { return renderMode; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode = mode; }
  bool IsScreenSpace() const { return renderMode != CanvasRenderMode::World; }
  int SortOrder() const { return sortOrder; }
  void SetSortOrder(int value) { sortOrder = value; }
  /// Canvas units to screen pixels; set by a CanvasScaler, 1 otherwise. World canvases ignore it.
  float ScaleFactor() const { return scaleFactor; }
  void SetScaleFactor(float value);
  /// True for a canvas with no enabled canvas above it.
  bool IsRoot() const;
  Canvas* RootCanvas();
  RectTransform& Rect() const;

  /// Fits a screen-space root canvas to the screen (pixels). Called on awake and by the interface every frame.
  void FitToScreen(glm::vec2 screenSize);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fit();
  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
  int sortOrder = 0;
  float scaleFactor = 1;
};

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::pair<CanvasRenderMode, const char*> values[] = {
      {CanvasRenderMode::Overlay, "Overlay"}, {CanvasRenderMode::Camera, "Camera"}, {CanvasRenderMode::World, "World"}};
};

}  // namespace engine
