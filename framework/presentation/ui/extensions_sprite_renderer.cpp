/*
 * Reads and changes an image's size through its RectTransform, either at once or by a linear tween
 * that holds the rectangle weakly. An image without a rectangle reads as zero size and gets no
 * tween.
 */
#include "framework/presentation/ui/extensions_sprite_renderer.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ostrel {

glm::vec2 ExtensionsSpriteRenderer::SizeDelta(const engine::Image& sprite) {
  engine::RectTransform* rect = sprite.GetTransform().AsRect();
  return rect ? rect->SizeDelta() : glm::vec2(0);
}

engine::Tween ExtensionsSpriteRenderer::TweenSizeDelta(engine::Image& sprite, glm::vec2 size, float duration) {
  engine::RectTransform* rect = sprite.GetTransform().AsRect();
  if (!rect) return {};
  // Also the path of callers that leave out the duration, so the default call is a plain set.
  if (duration <= 0) {
    rect->SetSizeDelta(size);
    return {};
  }
  engine::Ref<engine::RectTransform> target(rect);
  return engine::tween::To<glm::vec2>(
             sprite, [target] { return target ? target->SizeDelta() : glm::vec2(0); },
             [target](const glm::vec2& value) {
               if (target) target->SetSizeDelta(value);
             },
             size, duration)
      .SetEase(engine::Ease::Linear);
}

}  // namespace ostrel
