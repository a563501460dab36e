#pragma once
// Application helpers that are not numbers: a weighted random pick on the engine's generator.

#include <vector>

namespace ostrel {

class UtilsApp {
 public:
  /// An index drawn by relative weight: r uniform in [0, sum - 0.1], the first i with t_i <= r < t_i + w_i;
  /// 0 when none matches (all weights 0, an empty list). The top 0.1 of the last range is never drawn.
  static int RandomWithProbably(const std::vector<float>& probablys);
  /// The index whose range holds `r`: the first i with t_i <= r < t_i + w_i, else 0.
  static int IndexAt(const std::vector<float>& probablys, float r);
};

}  // namespace ostrel
