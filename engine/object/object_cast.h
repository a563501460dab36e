#pragma once
// dynamic_cast, worked out once per most-derived class. The standard library's cast compares class names as
// strings whenever two classes differ, and the interface asks every component of every widget for a kind or two
// each frame: ObjectCast asks the library once per class met, and after that looks the answer up.

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace object_cast_detail {
/// Guards the tables' insertions; lookups read without it.
inline std::mutex& InsertLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace object_cast_detail

/// `dynamic_cast<T*>(from)` for the engine's polymorphic objects. The answer depends only on the most-derived
/// class and on where `from` lies in the object (a class may hold a base twice): it is kept as the offset from
/// the whole object to its T, or as none. That holds for complete objects and for classes without virtual bases
/// at any time; the engine has none (a cast inside the constructor of a class with a virtual base could differ).
/// One table per T and source type serves all threads: a slot's key and answer are written before its class,
/// which a reader loads first.
template <class T, class From>
T* ObjectCast(From* from) {
  static_assert(std::is_polymorphic_v<From>);
  if (!from) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  struct Entry {
    std::atomic<const std::type_info*> type{nullptr};
    std::ptrdiff_t at = 0;      // where `from` lies in the whole object
    std::ptrdiff_t offset = 0;  // where its T lies, or kNone
  };
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  constexpr size_t kSlots = 256;  // a power of two, well above the classes one T meets
  static Entry table[kSlots];
  const std::type_info* type = &typeid(*from);
  Byte* whole = static_cast<Byte*>(dynamic_cast<std::conditional_t<std::is_const_v<From>, const void*, void*>>(from));
  const std::ptrdiff_t at = reinterpret_cast<Byte*>(from) - whole;
  const size_t first = ((reinterpret_cast<uintptr_t>(type) >> 4) + static_cast<uintptr_t>(at)) & (kSlots - 1);
  for (size_t probe = 0, slot = first; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    const std::type_info* held = table[slot].type.load(std::memory_order_acquire);
    if (held == type && table[slot].at == at)
      return table[slot].offset == kNone ? nullptr : reinterpret_cast<T*>(whole + table[slot].offset);
    if (held) continue;
    // Not met yet: worked out and remembered in the first free slot, under the lock.
    T* cast = dynamic_cast<T*>(from);
    std::lock_guard guard(object_cast_detail::InsertLock());
    for (size_t again = 0, free = slot; again < kSlots; ++again, free = (free + 1) & (kSlots - 1)) {
      const std::type_info* now = table[free].type.load(std::memory_order_relaxed);
      if (now == type && table[free].at == at) break;  // another thread was first
      if (now) continue;
      table[free].at = at;
      table[free].offset = cast ? reinterpret_cast<Byte*>(cast) - whole : kNone;
      table[free].type.store(type, std::memory_order_release);
      break;
    }
    return cast;
  }
  return dynamic_cast<T*>(from);  // every slot taken
}

}  // namespace engine
