/*
 * Keeps a widget's pressed and hovered flags and turns them, together with interactability, into a
 * tint, a sprite and a scale. Pointer handlers set a flag and swap the sprite at once; tint and
 * scale wait for OnUpdate, which compares the wanted values with fadeTo and appliedScale and moves
 * towards them. Changes that come without an event, such as a canvas group turning off, are caught
 * by the same per-frame comparison. ApplyStateInstantly takes the same targets without easing, on
 * enable, on disable and for a new target graphic.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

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
      .Add("pressScale", &Selectable::pressScale)
      .Add("highlightedSprite", &Selectable::highlightedSprite)
      .Add("pressedSprite", &Selectable::pressedSprite)
      .Add("disabledSprite", &Selectable::disabledSprite);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Owner());
}

void Selectable::SetColors(const Color& normal, const Color& highlighted, const Color& pressedValue,
                           const Color& disabled) {
  // Only stored here: OnUpdate sees that TargetColor differs from fadeTo and starts a fade.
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
  // Both flags are cleared before the snap, so a widget disabled while held returns to scale 1 and
  // is not still pressed when enabled again.
  pressed = false;
  hovered = false;
  ApplyStateInstantly();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed = true;
  ApplySprite();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplySprite();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered = true;
  ApplySprite();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered = false;
  ApplySprite();
}

Color Selectable::TargetColor() const {
  // The order sets the priority: disabled beats pressed, and pressed beats hovered. ApplySprite
  // tests in the same order.
  if (!IsInteractable()) return disabledColor;
  if (pressed) return pressedColor;
  if (hovered) return highlightedColor;
  return normalColor;
}

void Selectable::SetStateSprites(std::string highlighted, std::string pressedPath, std::string disabled) {
  highlightedSprite = std::move(highlighted);
  pressedSprite = std::move(pressedPath);
  disabledSprite = std::move(disabled);
  ApplySprite();
}

void Selectable::ApplySprite() {
  auto* image = dynamic_cast<Image*>(targetGraphic.Get());
  if (!image || transition != SelectableTransition::SpriteSwap) return;
  // The image's own path is captured once, before the first swap; taken later it could be a
  // state's sprite, and the normal look would be lost.
  if (!normalSpriteKnown) {
    normalSprite = image->SpritePath();
    normalSpriteKnown = true;
  }
  const std::string* wanted = &normalSprite;
  if (!IsInteractable())
    wanted = &disabledSprite;
  else if (pressed)
    wanted = &pressedSprite;
  else if (hovered)
    wanted = &highlightedSprite;
  const std::string& path = wanted->empty() ? normalSprite : *wanted;
  // OnUpdate comes here every frame, so SetSprite is called only when the path differs.
  if (image->SpritePath() != path) image->SetSprite(path);
}

float Selectable::TargetScale() const {
  // The floor of 0.01 keeps appliedScale above zero, since later steps divide by it.
  return IsPressed() ? std::max(pressScale, 0.01f) : 1.0f;
}

void Selectable::ApplyStateInstantly() {
  ApplySprite();
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) {
    fadeTo = TargetColor().Vec();
    fadeProgress = 1;
    g->SetTint(Color::FromVec(fadeTo));
  }
  float target = TargetScale();
  if (target != appliedScale) {
    Transform& t = GetTransform();
    // Swaps the old factor for the new one: a local scale of 2 at factor 1 becomes 1.88 at 0.94,
    // and 1.88 / 0.94 * 1 gives 2 back.
    t.SetLocalScale(t.LocalScale() / appliedScale * target);
    appliedScale = target;
  }
}

void Selectable::OnUpdate() {
  ApplySprite();
  float dt = GameTime().unscaledDeltaTime;
  // The share of the transition covered this frame: 0.02 s of a 0.1 s fade is 0.2, so five such
  // frames finish it. A duration of zero finishes at once.
  float step = fadeDuration > 0 ? dt / fadeDuration : 1.0f;
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) {
    // A linear cross-fade from the tint at the last state change to the new state's colour.
    glm::vec4 target = TargetColor().Vec();
    if (target != fadeTo) {
      // Starting from the tint now on screen lets a fade be interrupted midway without a jump.
      fadeFrom = g->Tint().Vec();
      fadeTo = target;
      fadeProgress = 0;
    }
    if (fadeProgress < 1) {
      fadeProgress = std::min(1.0f, fadeProgress + step);
      g->SetTint(Color::FromVec(fadeFrom + (fadeTo - fadeFrom) * fadeProgress));
    }
  }
  float target = TargetScale();
  if (appliedScale != target) {
    // The factor is divided out first, so scale tweens on the same object keep their own value.
    float delta = (1 - std::max(pressScale, 0.01f)) * step;
    float next =
        appliedScale < target ? std::min(target, appliedScale + delta) : std::max(target, appliedScale - delta);
    // With a pressScale of 1 or more, delta is zero or negative and stepping would never arrive,
    // so the factor jumps.
    if (delta <= 0) next = target;
    Transform& t = GetTransform();
    t.SetLocalScale(t.LocalScale() / appliedScale * next);
    appliedScale = next;
  }
}

}  // namespace engine
