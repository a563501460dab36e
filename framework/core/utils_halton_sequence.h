#pragma once
// A low-discrepancy point sequence in [0, 1)^3: the Halton points of bases 2, 3 and 5, built up digit by digit
// so that each step costs a few integer operations. The state is shared and lives until Reset (or an engine
// reset). With all three axes updated on every call, the first points are (0.5, 1/3, 0.2), (0.25, 2/3, 0.4),
// (0.75, 1/9, 0.6). The base-3 and base-5 counters always advance, but an axis left out of a call is not
// updated, so it drifts from the sequence when it is later updated again.

#include <glm/glm.hpp>

#include <cstdint>

namespace ostrel {

class UtilsHaltonSequence {
 public:
  /// The current point.
  static glm::vec3& currentPosition();
  /// Advances to the next point, updating the chosen axes; returns the new base-2 counter (the point's number).
  static int64_t Increment(bool useX, bool useY, bool useZ);
  /// Back to the origin, counters 0.
  static void Reset();
};

}  // namespace ostrel
