/*
 * Turns an eased fraction into a value and hands it to the setter. Startup fixes the two ends,
 * Apply blends between them, and SetFrom forces the start beforehand so that Startup does not read
 * it; per-type helpers let quaternions differ from plain numbers.
 */
#include "engine/tween/tween_value.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

template <class T>
T Snap(const T& v) {
  return glm::round(v);
}
template <>
float Snap(const float& v) {
  return std::round(v);
}
template <>
glm::quat Snap(const glm::quat& v) {
  return v;
}

template <class T>
T Mix(const T& a, const T& b, float t, int loop) {
  // From 0 to 10 with t 0.5 and loop 2 gives 25: each finished loop adds the whole distance.
  return a + (b - a) * (t + static_cast<float>(loop));
}
template <>
glm::quat Mix(const glm::quat& a, const glm::quat& b, float t, int) {
  return glm::slerp(a, b, t);
}

template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <>
glm::quat Add(const glm::quat& a, const glm::quat& b) {
  // The relative turn `b` is applied after `a`, about the outer axes.
  return b * a;
}

}  // namespace

template <class T>
void ValueTween<T>::Startup() {
  if (!fromForced) start = get();
  end = relative ? Add(start, endInput) : endInput;
}

template <class T>
void ValueTween<T>::Apply(float t, int loop) {
  T v = Mix(start, end, t, loop);
  if (snapping) v = Snap(v);
  set(v);
}

template <class T>
bool ValueTween<T>::SetFrom(const void* value, const std::type_info& type) {
  // Float is excluded because the broadcast would call itself without end.
  if constexpr (!std::is_same_v<T, float> && !std::is_same_v<T, glm::quat>) {
    // A single number forces every component (a popup's scale From(0.0f)).
    if (type == typeid(float)) {
      T broadcast(*static_cast<const float*>(value));
      return SetFrom(&broadcast, typeid(T));
    }
  }
  if (type != typeid(T)) return false;
  start = *static_cast<const T*>(value);
  fromForced = true;
  set(snapping ? Snap(start) : start);
  return true;
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;
template class ValueTween<glm::quat>;

}  // namespace engine
