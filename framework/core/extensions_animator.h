#pragma once
// Small helpers over animators.

#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"

namespace ostrel {

class ExtensionsAnimator {
 public:
  /// Seconds of the first clip of the animator's controller named exactly `clipName`; 0 when there is none,
  /// when the animator has no controller, or without an animator.
  static float GetLength(const engine::Animator* animator, std::string_view clipName) {
    return animator ? animator->GetClipLength(clipName) : 0;
  }
  /// Jumps to the state named after the clip on `layer`; false when the layer has no such state.
  static bool Play(engine::Animator& animator, const engine::AnimationClip& clip, int layer = 0) {
    return animator.Play(clip.Name(), layer);
  }
};

}  // namespace ostrel
