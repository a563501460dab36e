#pragma once
// Random directions, from the engine's shared generator.

#include "engine/math/random.h"

namespace ostrel {

enum class Direction2D { Left = 0, Right = 1 };
enum class Direction4D { Left = 0, Right = 1, Forward = 2, Backward = 3 };

class RandomUtils {
 public:
  /// Left or right, even odds.
  static ostrel::Direction2D Direction2D() {
    return static_cast<ostrel::Direction2D>(engine::Random::Shared().Range(0, 2));
  }
  /// One of the four, even odds.
  static ostrel::Direction4D Direction4D() {
    return static_cast<ostrel::Direction4D>(engine::Random::Shared().Range(1, 5) - 1);
  }
};

}  // namespace ostrel
