#pragma once
// dynamic_cast, worked out once per most-derived class. The standard library's cast compares class names as
// strings whenever two classes differ, and the interface asks every component of every widget for a kind or two
// each frame: ObjectCast asks the library once per class met, and after that looks the answer up.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// `dynamic_cast<T*>(from)` for the engine's polymorphic objects. The answer for a most-derived class is the
/// offset from the whole object to its T (or that it has none), the same for every object of that class.
template <class T, class From>
T* ObjectCast(From* from) {
  static_assert(std::is_polymorphic_v<From>);
  if (!from) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // the class has no T
  constexpr size_t kSlots = 256;                 // a power of two, well above the classes one T meets
  static thread_local Entry table[kSlots];
  const std::type_info* type = &typeid(*from);
  Byte* whole = static_cast<Byte*>(dynamic_cast<std::conditional_t<std::is_const_v<From>, const void*, void*>>(from));
  size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
  for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    Entry& entry = table[slot];
    if (entry.type == type) return entry.offset == kNone ? nullptr : reinterpret_cast<T*>(whole + entry.offset);
    if (!entry.type) {
      T* cast = dynamic_cast<T*>(from);
      entry = {type, cast ? reinterpret_cast<Byte*>(cast) - whole : kNone};
      return cast;
    }
  }
  return dynamic_cast<T*>(from);  // every slot taken
}

}  // namespace engine
