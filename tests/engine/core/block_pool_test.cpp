/*
 * Checks that BlockPool gives a freed block to a later request of the same size class, accepts
 * sizes outside the pooled range, and takes back blocks on another thread. Reuse is seen by
 * comparing addresses, so those checks run only where Recycles() is true.
 */
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
  if (!BlockPool::Recycles()) GTEST_SKIP() << "blocks are not recycled under the address sanitizer";
  void* a = BlockPool::Allocate(40);
  std::memset(a, 0xAB, 40);
  // Free is told the size that was asked for. 40 and 64 share a class, so this block can serve the
  // 64-byte request below.
  BlockPool::Free(a, 40);
  void* other = BlockPool::Allocate(200);  // another size class: not the freed block
  EXPECT_NE(other, a);
  void* again = BlockPool::Allocate(64);  // the same class as 40 bytes
  EXPECT_EQ(again, a);
  BlockPool::Free(again, 64);
  BlockPool::Free(other, 200);
}

TEST(BlockPoolTest, LargeAndEmptyRequestsAndBlocksFreedOnAnotherThreadWork) {
  void* large = BlockPool::Allocate(BlockPool::kMaxPooledBytes + 1);
  std::memset(large, 1, BlockPool::kMaxPooledBytes + 1);
  BlockPool::Free(large, BlockPool::kMaxPooledBytes + 1);
  BlockPool::Free(BlockPool::Allocate(0), 0);
  BlockPool::Free(nullptr, 16);
  std::vector<void*> blocks;
  for (int i = 0; i < 600; ++i) blocks.push_back(BlockPool::Allocate(24));  // more than a list keeps
  // This thread frees blocks it never allocated, then uses the allocator itself.
  std::thread([&] {
    for (void* b : blocks) BlockPool::Free(b, 24);
    std::shared_ptr<int> shared = std::allocate_shared<int>(BlockPoolAllocator<int>(), 7);
    EXPECT_EQ(*shared, 7);
  }).join();
}

// The destructor must be virtual, or deleting a Bigger through this type would not pass Bigger's
// size.
struct Pooled : PooledObject {
  virtual ~Pooled() = default;
  int small = 1;
};
struct Bigger final : Pooled {
  char payload[300] = {};
};

TEST(BlockPoolTest, APooledClassHierarchyFreesEachObjectAtItsOwnSize) {
  std::unique_ptr<Pooled> big = std::make_unique<Bigger>();
  void* where = big.get();
  big.reset();  // the virtual destructor passes Bigger's size
  if (!BlockPool::Recycles()) return;
  auto again = std::make_unique<Bigger>();
  EXPECT_EQ(static_cast<void*>(again.get()), where);
}

}  // namespace
}  // namespace engine
