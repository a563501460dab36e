#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

VANTER_TYPE(engine::Selectable, "Engine.Selectable", engine::Behaviour);

void Selectable::Describe(Fields<Selectable>& fields) {
  fields.Add("interactable", &Selectable::interactable)
      .Add("transition", &Selectable::transition)
      .Add("targetGraphic", &Selectable::targetGraphic)
      .Add("normalColor", &Selectable::normalColor)
      .Add("highlightedColor", &Selectable::highlightedColor)
      .Add("pressedColor", &Selectable::pressedColor)
      .Add("disabledColor", &Selectable::disabledColor)
      .Add("fadeDuration", &Selectable::fadeDuration)
      .Add("pressScale", &Selectable::pressScale);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Owner());
}

void Selectable::SetColors(const Color& normal, const Color& highlighted, const Color& pressedValue,
                           const Color& disabled) {
  normalColor = normal;
  highlightedColor = highlighted;
  pressedColor = pressedValue;
  disabledColor = disabled;
}

Graphic* Selectable::TargetGraphic() const {
  return targetGraphic.Get();
}
void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic = graphic;
  ApplyStateInstantly();
}

void Selectable::OnAwake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() {
  ApplyStateInstantly();
}
void Selectable::OnDisable() {
  pressed = false;
  hovered = false;
  ApplyStateInstantly();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered = false;
}

Color Selectable::TargetColor() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed) return pressedColor;
  if (hovered) return highlightedColor;
  return normalColor;
}

float Selectable::TargetScale() const {
  return IsPressed() ? std::max(pressScale, 0.01f) : 1.0f;
}

void Selectable::ApplyStateInstantly() {
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) g->SetTint(TargetColor());
  float target = TargetScale();
  if (target != appliedScale) {
    Transform& t = GetTransform();
    t.SetLocalScale(t.LocalScale() / appliedScale * target);
    appliedScale = target;
  }
}

void Selectable::OnUpdate() {
  float dt = GameTime().unscaledDeltaTime;
  float k = fadeDuration > 0 ? std::clamp(dt / fadeDuration, 0.0f, 1.0f) : 1.0f;
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) {
    glm::vec4 now = g->Tint().Vec(), target = TargetColor().Vec();
    if (now != target)
      g->SetTint(Color::FromVec(glm::distance(now, target) < 1e-3f ? target : now + (target - now) * k));
  }
  float target = TargetScale();
  if (appliedScale != target) {
    // The factor is divided out first, so scale tweens on the same object keep their own value.
    float next = std::abs(target - appliedScale) < 1e-3f
                     ? target
                     : appliedScale + (target - appliedScale) * std::min(1.0f, k * 1.5f);
    Transform& t = GetTransform();
    t.SetLocalScale(t.LocalScale() / appliedScale * next);
    appliedScale = next;
  }
}

}  // namespace engine
