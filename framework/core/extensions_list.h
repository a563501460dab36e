#pragma once
// Small helpers over lists.

#include <vector>

#include "engine/math/random.h"

namespace ostrel {

class ExtensionsList {
 public:
  /// A uniform pick on the engine's generator; the list must not be empty.
  template <class T>
  static const T& GetRandom(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
  }
};

}  // namespace ostrel
