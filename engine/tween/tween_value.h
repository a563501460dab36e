#pragma once
// What a tween animates: the bridge from an eased fraction to a property. One object per tween, made when the
// tween is created and kept until it is freed, so updates allocate nothing; its memory is pooled, so creating
// one allocates nothing either once the game is warm.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <typeinfo>

#include "engine/core/block_pool.h"

namespace engine {

class TweenValue : public PooledObject {
 public:
  virtual ~TweenValue() = default;
  /// Reads the start value (unless forced), resolves a relative end. Runs once, when the tween first starts.
  virtual void Startup() = 0;
  /// Applies the value at eased fraction `t`; `loop` counts finished loops for incremental loops (else 0).
  virtual void Apply(float t, int loop) = 0;
  /// Forces the start value and shows it at once; false when `type` is not this value's type.
  virtual bool SetFrom(const void* value, const std::type_info& type) { return false; }

  bool relative = false;
  bool snapping = false;
  bool fromForced = false;
};

/// A value of type T moved between two values through a getter and a setter.
/// T: float, glm::vec2, glm::vec3, glm::vec4 (lerp) or glm::quat (shortest slerp; incremental loops ignored).
template <class T>
class ValueTween final : public TweenValue {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
      : get(std::move(getter)), set(std::move(setter)), endInput(end), end(end) {}
  void Startup() override;
  void Apply(float t, int loop) override;
  bool SetFrom(const void* value, const std::type_info& type) override;

 private:
  std::function<T()> get;
  std::function<void(const T&)> set;
  T endInput;
  T start{};
  T end;
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::vec4>;
extern template class ValueTween<glm::quat>;

}  // namespace engine
