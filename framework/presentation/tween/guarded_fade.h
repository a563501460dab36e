#pragma once
// The alpha fade of an interface piece (a canvas group or an image) that reads and writes its target through a
// weak handle: the tween is bound to the target, and a step that runs after the target is gone reads 0 and
// writes nothing.

#include "engine/object/object.h"
#include "engine/tween/tweens.h"

namespace ostrel {

/// T has Alpha() and SetAlpha(float) (engine::CanvasGroup, engine::Image).
template <class T>
engine::Tween GuardedFade(T& target, float end, float duration) {
  engine::Ref<T> weak(&target);
  return engine::tween::Fade(
      target, [weak] { return weak ? weak->Alpha() : 0.0f; },
      [weak](float a) {
        if (weak) weak->SetAlpha(a);
      },
      end, duration);
}

}  // namespace ostrel
