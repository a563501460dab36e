#pragma once
// Anything with an opacity that a fade tween can drive: canvas groups, images, texts, sprite renderers.

namespace engine {

class ITweenAlphaTarget {
 public:
  virtual ~ITweenAlphaTarget() = default;
  /// Opacity in 0..1.
  virtual float TweenAlpha() const = 0;
  virtual void SetTweenAlpha(float alpha) = 0;
};

}  // namespace engine
