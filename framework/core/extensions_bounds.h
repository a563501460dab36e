#pragma once
// Draws within world bounds.

#include <glm/glm.hpp>

#include "engine/math/random.h"
#include "engine/render/bounds.h"

namespace ostrel::ExtensionsBounds {

/// A point of the ground plane under the bounds: x in [min.x, max.x], y 0, z in [min.z, max.z], ends included,
/// x drawn first.
inline glm::vec3 RandomXZ(const engine::Bounds& bounds) {
  float x = engine::Random::Shared().Range(bounds.min.x, bounds.max.x);
  float z = engine::Random::Shared().Range(bounds.min.z, bounds.max.z);
  return {x, 0, z};
}

}  // namespace ostrel::ExtensionsBounds
