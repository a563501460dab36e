#include "engine/core/block_pool.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr size_t kClasses = BlockPool::kMaxPooledBytes / BlockPool::kGranularity;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so it stays usable while the thread's other objects are destroyed.
struct Lists {
  FreeBlock* heads[kClasses];
  size_t counts[kClasses];
  bool closed;  // the thread is ending: blocks go back to the heap
};
thread_local Lists lists{};

/// Hands every kept block back to the heap when its thread ends.
struct Drain {
  bool armed = false;
  ~Drain() {
    lists.closed = true;
    for (size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = lists.heads[c]) {
        lists.heads[c] = b->next;
        std::free(b);
      }
      lists.counts[c] = 0;
    }
  }
};
thread_local Drain drain;

size_t ClassOf(size_t bytes) {
  return (bytes + BlockPool::kGranularity - 1) / BlockPool::kGranularity - 1;
}

void* Heap(size_t bytes) {
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Under the address sanitizer every block comes from the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VANTER_POOL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTER_POOL_BLOCKS 0
#endif
#endif
#ifndef VANTER_POOL_BLOCKS
#define VANTER_POOL_BLOCKS 1
#endif

void* BlockPool::Allocate(size_t bytes) {
  if (!VANTER_POOL_BLOCKS || bytes == 0 || bytes > kMaxPooledBytes) return Heap(bytes);
  const size_t c = ClassOf(bytes);
  drain.armed = true;  // registers the thread's drain with its first pooled block
  if (FreeBlock* b = lists.heads[c]) {
    lists.heads[c] = b->next;
    --lists.counts[c];
    return b;
  }
  return Heap((c + 1) * kGranularity);
}

bool BlockPool::Recycles() {
  return VANTER_POOL_BLOCKS != 0;
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!VANTER_POOL_BLOCKS || bytes == 0 || bytes > kMaxPooledBytes || lists.closed) {
    std::free(block);
    return;
  }
  const size_t c = ClassOf(bytes);
  if (lists.counts[c] >= kMaxKeptBlocks) {
    std::free(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
  ++lists.counts[c];
}

}  // namespace engine
