#pragma once
// Float-to-integer conversion without undefined behaviour: truncates toward zero, clamps to the integer's
// range (infinities included) and turns NaN into 0.

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

template <class I, class F>
  requires(std::is_integral_v<I> && std::is_floating_point_v<F>)
constexpr I SaturatingCast(F value) {
  if (std::isnan(value)) return 0;
  // The bounds as F: the upper one may round up to 2^N, which itself is out of range.
  constexpr F lo = static_cast<F>(std::numeric_limits<I>::min());
  constexpr F hi = static_cast<F>(std::numeric_limits<I>::max());
  if (value <= lo) return std::numeric_limits<I>::min();
  if (value >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

}  // namespace engine
