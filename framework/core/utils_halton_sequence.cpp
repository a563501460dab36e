#include "framework/core/utils_halton_sequence.h"

#include "engine/core/static_state.h"

namespace ostrel {

namespace {
struct Halton {
  glm::vec3 position{0};
  int64_t _base2 = 0;
  int64_t _base3 = 0;  // one base-3 digit in each 2-bit group
  int64_t _base5 = 0;  // one base-5 digit in each 3-bit group
};
Halton& State() {
  return engine::ResettableState<Halton>();
}
}  // namespace

glm::vec3& UtilsHaltonSequence::currentPosition() {
  return State().position;
}

int64_t UtilsHaltonSequence::Increment(bool useX, bool useY, bool useZ) {
  Halton& h = State();
  int64_t old = h._base2++;
  if (useX) {
    // Each bit that flips from old to old + 1 flips one binary digit of the radical inverse.
    int64_t diff = old ^ (old + 1);
    float s = 0.5f;
    bool more = true;
    while (more) {
      h.position.x += (old & 1) == 0 ? s : -s;
      s *= 0.5f;
      more = diff > 1;
      diff >>= 1;
      old >>= 1;
    }
  }
  ++h._base3;
  if (useY) {
    int64_t mask = 3, add = 1;
    float s = 1.0f / 3.0f;
    while ((h._base3 & mask) == mask) {  // a digit reached 3: carry it into the next group
      h._base3 += add;
      h.position.y -= 2 * s;
      mask <<= 2;
      add <<= 2;
      s *= 1.0f / 3.0f;
    }
    h.position.y += s;
  }
  ++h._base5;
  if (useZ) {
    int64_t mask = 7, add = 3, digit = 5;
    float s = 0.2f;
    while ((h._base5 & mask) == digit) {  // a digit reached 5: carry it into the next group
      h._base5 += add;
      h.position.z -= 4 * s;
      mask <<= 3;
      add <<= 3;
      digit <<= 3;
      s *= 0.2f;
    }
    h.position.z += s;
  }
  return h._base2;
}

void UtilsHaltonSequence::Reset() {
  State() = Halton{};
}

}  // namespace ostrel
