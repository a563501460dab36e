#pragma once
// An observable value: writing a different value raises eventValueBeforeChange with the old value, stores the
// new one, then raises eventValueChanged with it. Floats compare equal when both are not-a-number, and +0
// equals -0. Saved records store only the value.

#include <cmath>
#include <type_traits>

#include "engine/content/field_codec.h"
#include "engine/object/event.h"

namespace ostrel {

template <class T>
class CValue {
 public:
  CValue() = default;
  explicit CValue(T defaultValue) : _value(std::move(defaultValue)) {}
  CValue(const CValue& other) : _value(other._value) {}  // listeners are not copied
  CValue& operator=(const CValue& other) {
    _value = other._value;
    return *this;
  }

  const T& value() const { return _value; }
  void value(T newValue) {
    if (Equal(_value, newValue)) return;
    eventValueBeforeChange.Raise(_value);
    _value = std::move(newValue);
    // Listeners may write again (a nested change); each sees the value of its own change.
    T copy = _value;
    eventValueChanged.Raise(copy);
  }
  operator const T&() const { return _value; }

  engine::Event<T> eventValueBeforeChange;
  engine::Event<T> eventValueChanged;

 private:
  static bool Equal(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else {
      return a == b;
    }
  }
  T _value{};
};

}  // namespace ostrel

namespace engine {
template <class T>
struct FieldCodec<ostrel::CValue<T>> {
  static void Read(ostrel::CValue<T>& v, const Data& d, ReadContext& c) {
    T value{};
    FieldCodec<T>::Read(value, d, c);
    v = ostrel::CValue<T>(value);
  }
  static Data Write(const ostrel::CValue<T>& v, WriteContext& c) { return FieldCodec<T>::Write(v.value(), c); }
};
}  // namespace engine
