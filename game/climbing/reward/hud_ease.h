#pragma once
// The few easing curves the HUD and the goal props move by, for their own routines. t runs 0..1.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "engine/content/field_codec.h"

namespace game::ease {

inline float InOutSine(float t) {
  return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
}
/// Overshoots past 1 before settling (the default overshoot, 1.70158).
inline float OutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
/// Pulls back below 0 before leaving.
inline float InBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  return c3 * t * t * t - c1 * t * t;
}

enum class Kind : int32_t { Linear = 0, InOutSine = 1, OutBack = 2, InBack = 3 };

inline float Apply(Kind kind, float t) {
  switch (kind) {
    case Kind::InOutSine:
      return InOutSine(t);
    case Kind::OutBack:
      return OutBack(t);
    case Kind::InBack:
      return InBack(t);
    default:
      return t;
  }
}

}  // namespace game::ease

namespace engine {
template <>
struct EnumNames<game::ease::Kind> {
  static constexpr std::pair<game::ease::Kind, const char*> values[] = {{game::ease::Kind::Linear, "Linear"},
                                                                        {game::ease::Kind::InOutSine, "InOutSine"},
                                                                        {game::ease::Kind::OutBack, "OutBack"},
                                                                        {game::ease::Kind::InBack, "InBack"}};
};
}  // namespace engine
