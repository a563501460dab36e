#pragma once
// The transform of every interface object: a rectangle placed relative to its parent's rectangle by anchors, an
// anchored position, a size delta and a pivot. Units are canvas units (screen pixels divided by the canvas scale).
//
// The anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top right). When both anchors of an
// axis are equal the size on that axis is sizeDelta; otherwise it is the anchored span plus sizeDelta. The pivot
// (fractions of the own rectangle) is the point placed at the anchored position and the centre of rotation and
// scale. The local position of the underlying Transform is derived from these values and kept in step on every
// change and on every read, so sizes and corners are right at once, also straight after SetParent and inside
// creation hooks. A direct write of the local position (a tween, SetPosition) moves the anchored position.

#include <array>
#include <glm/glm.hpp>

#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  static void Describe(Fields<RectTransform>& fields);
  RectTransform* AsRect() override { return this; }

  glm::vec2 AnchorMin() const { return anchorMin; }
  glm::vec2 AnchorMax() const { return anchorMax; }
  glm::vec2 AnchoredPosition() const;
  glm::vec3 AnchoredPosition3D() const;
  glm::vec2 SizeDelta() const { return sizeDelta; }
  glm::vec2 Pivot() const { return pivot; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetAnchoredPosition(glm::vec2 value);
  void SetAnchoredPosition3D(glm::vec3 value);
  void SetSizeDelta(glm::vec2 value);
  /// Changes the pivot; the anchored position is kept, so the rectangle moves around the pivot point.
  void SetPivot(glm::vec2 value);

  /// Lower-left corner relative to the lower-left anchor, and upper-right corner relative to the upper-right one.
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);

  /// The rectangle in local units, relative to the pivot: min = -pivot * size.
  UiRect Rect() const;
  glm::vec2 Size() const { return Rect().Size(); }
  /// Sets the size along one axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(glm::vec2 size);

  /// Corners in world space, in the order bottom-left, top-left, top-right, bottom-right. On an overlay canvas
  /// world space is screen pixels with the origin at the bottom left and y up.
  std::array<glm::vec3, 4> WorldCorners() const;
  /// The world corners' bounding rectangle projected on the screen (overlay and camera canvases; world canvases
  /// through the interface's world camera). Empty when the object has no canvas.
  UiRect ScreenRect() const;
  /// Converts a screen point (pixels, origin bottom left) into this rectangle's local space (pivot at 0). False when
  /// the point cannot be mapped (no canvas, a degenerate scale, or a ray parallel to a world canvas).
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
  /// True when the screen point is inside the rectangle (edges included); false for a zero-scale rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;

  /// The rectangle of the parent in its local space, or an empty rectangle at the origin for a non-interface parent.
  UiRect ParentRect() const;
  RectTransform* ParentRectTransform() const;
  /// The nearest enabled Canvas on this object or above it; nullptr outside any canvas.
  Canvas* FindCanvas() const;

  /// Brings the local position in step with the anchors and the parent's current size. Reads do this for
  /// themselves; the interface calls it top-down once a frame before drawing.
  void Sync() const;

 private:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0};
  glm::vec2 sizeDelta{100};
  glm::vec2 pivot{0.5f};
  // The local x and y this transform last wrote; a differing local position was written from outside.
  mutable glm::vec2 syncedLocal{0};
  mutable bool synced = false;
};

}  // namespace engine
