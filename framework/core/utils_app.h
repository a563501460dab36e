#pragma once
// Application helpers that are not numbers: chance trials, a weighted pick and a shuffle, all on the engine's
// generator (seeded per launch, and fixed by the driver's seed), so a replay draws the same.

#include <utility>
#include <vector>

#include "engine/math/random.h"

namespace ostrel {

class UtilsApp {
 public:
  /// An index drawn by relative weight: r uniform in [0, sum - 0.1], the first i with t_i <= r < t_i + w_i;
  /// 0 when none matches (all weights 0, an empty list). The top 0.1 of the last range is never drawn.
  static int RandomWithProbably(const std::vector<float>& probablys);
  /// The index whose range holds `r`: the first i with t_i <= r < t_i + w_i, else 0.
  static int IndexAt(const std::vector<float>& probablys, float r);
  /// A draw in [0, 100] below `probabilityPercent`: 0 never happens, 100 all but always.
  static bool isOccurrence(float probabilityPercent) {
    return engine::Random::Shared().Range(0.0f, 100.0f) < probabilityPercent;
  }
  /// Fisher-Yates from the end; fewer than two elements are left alone.
  template <class T>
  static void Shuffle(std::vector<T>& array, engine::Random& random = engine::Random::Shared()) {
    for (int n = static_cast<int>(array.size()); n > 1; --n)
      std::swap(array[static_cast<size_t>(n - 1)], array[static_cast<size_t>(random.Range(0, n))]);
  }
};

}  // namespace ostrel
