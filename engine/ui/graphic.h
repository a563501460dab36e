#pragma once
// Base of everything the interface draws: a colour, a tint set by selectables, the grey-scale material switch and
// whether it catches pointer rays. A ray target catches rays inside its rectangle even when fully transparent.

#include <glm/glm.hpp>

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;
class UiMaterial;
class UiSystem;

/// What a graphic needs to know while it emits its vertices.
struct UiPopulateContext {
  UiSystem* system = nullptr;
  float pixelsPerUnit = 1;  ///< Screen pixels per local unit, so sprites and text pick a sharp raster.
};

class Graphic : public Component {
 public:
  static void Describe(Fields<Graphic>& fields);

  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float value) { color.a = value; }
  /// Multiplied onto the colour; selectables animate it for their states.
  const Color& Tint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  /// The grey-scale material (a locked or unaffordable item).
  bool Greyscale() const { return greyscale; }
  void SetGreyscale(bool value) { greyscale = value; }
  /// Draws with `value` in place of the authored look; none restores it (no grey-scale).
  void SetMaterial(UiMaterial* value);
  /// The material set last; none when the graphic draws as authored.
  UiMaterial* Material() const;

  RectTransform& Rect() const;
  /// Emits the vertices in local space (pivot at 0). Empty output draws nothing.
  virtual void Populate(UiMesh& mesh, const UiPopulateContext& context) = 0;
  /// Whether a local point of the rectangle catches the ray; the whole rectangle by default.
  virtual bool HitsLocalPoint(glm::vec2 local) const;
  /// The part of the rectangle drawn with fully opaque pixels, in local space, when there is one: what it hides
  /// need not be drawn. None by default.
  virtual bool OpaqueLocalRect(const UiPopulateContext& context, UiRect& out) const;

 protected:
  UiShade TextureShade() const { return greyscale ? UiShade::Grey : UiShade::Texture; }
  Color color;
  Color tint;
  bool raycastTarget = true;
  bool greyscale = false;
  Ref<UiMaterial> material;
};

}  // namespace engine
