#pragma once
// Recycled memory for small objects that come and go during play (coroutine frames and their states, tween
// values): a freed block waits on its thread's list for the next request of its size class instead of going
// back to the heap, so a game that keeps starting short routines and tweens stops allocating once warm.
// Blocks above kMaxPooledBytes go straight to the heap. A block may be freed on another thread than the one
// that took it; it then joins that thread's list. Each list keeps at most kMaxKeptBlocks blocks.

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

class BlockPool {
 public:
  static constexpr size_t kGranularity = 32;
  static constexpr size_t kMaxPooledBytes = 1024;
  static constexpr size_t kMaxKeptBlocks = 256;

  /// At least `bytes` bytes, aligned for any standard type; throws std::bad_alloc.
  static void* Allocate(size_t bytes);
  /// Returns a block from Allocate; `bytes` is the size it was asked for.
  static void Free(void* block, size_t bytes) noexcept;
  /// False under the address sanitizer, where every block comes from the heap and goes back to it.
  static bool Recycles();
};

/// A standard allocator over the pool, for std::allocate_shared and the like.
template <class T>
struct BlockPoolAllocator {
  using value_type = T;
  BlockPoolAllocator() = default;
  template <class U>
  BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockPoolAllocator<U>&) const noexcept {
    return true;
  }
};

/// Gives a class (and, with a virtual destructor, its derived classes) pooled `new` and `delete`.
struct PooledObject {
  static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { BlockPool::Free(p, bytes); }
};

}  // namespace engine
