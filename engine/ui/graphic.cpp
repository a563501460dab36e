/*
 * Holds what graphics share: the registered fields, the material switch, and defaults that catch
 * rays over the whole rectangle and claim no opaque part.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_material.h"

namespace engine {

VANTER_TYPE(engine::Graphic, "Engine.Graphic", engine::Component);

void Graphic::Describe(Fields<Graphic>& fields) {
  fields.Add("color", &Graphic::color)
      .Add("raycastTarget", &Graphic::raycastTarget)
      .Add("greyscale", &Graphic::greyscale);
}

// Overwrites the flag from an earlier SetGreyscale as well; null clears both.
void Graphic::SetMaterial(UiMaterial* value) {
  material = Ref<UiMaterial>(value);
  greyscale = value && value->Greyscale();
}

UiMaterial* Graphic::Material() const {
  return material.Get();
}

RectTransform& Graphic::Rect() const {
  auto* rect = GetTransform().AsRect();
  // Throwing here lets callers use the returned reference without a check.
  if (!rect) throw NoneReferenceError("an interface graphic needs a RectTransform: " + Owner().Path());
  return *rect;
}

bool Graphic::HitsLocalPoint(glm::vec2 local) const {
  return Rect().Rect().Contains(local);
}

bool Graphic::OpaqueLocalRect(const UiPopulateContext&, UiRect&) const {
  return false;
}

}  // namespace engine
