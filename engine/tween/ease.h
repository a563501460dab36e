#pragma once
// Easing functions. The numbering is part of authored content (steps store the number), so it never changes:
// 0 unset, 1 linear, 2-31 the in / out / in-out forms of ten curves, 32-37 special.

#include <cstdint>
#include <memory>

namespace engine {

class Curve;

enum class Ease : uint8_t {
  Unset = 0,  ///< Falls back to the default ease (out-quad).
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash = 32,  ///< Blinks `overshoot` times between start and end; `period` in -1..1 weights the blinks.
  InFlash,
  OutFlash,
  InOutFlash,
  Zero = 36,    ///< Jumps to the end at once.
  Custom = 37,  ///< A keyed curve (set through SetEase(const Curve&)).
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;  ///< Back overshoot; elastic amplitude.

/// An ease with its parameters. A curve ease evaluates the curve at t times its last key's time.
struct EaseSpec {
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  float period = 0;  ///< Elastic period as a fraction of the duration; 0 picks the standard one.
  std::shared_ptr<const Curve> curve;
};

/// The eased fraction for t in [0, 1]. Back and elastic leave [0, 1] on purpose; every ease maps 0 to 0 and 1 to 1
/// (flash with an even count ends at 0, curves wherever their last key is).
float EaseValue(const EaseSpec& spec, float t);
float EaseValue(Ease ease, float t);

}  // namespace engine
