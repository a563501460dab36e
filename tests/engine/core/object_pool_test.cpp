/*
 * Drives ObjectPool through callbacks that note each step in a journal, so the tests can check the
 * order of steps as well as the counts. The fixture owns the items and the pool handles plain
 * pointers, which therefore stay valid after the pool has destroyed them.
 */
#include "engine/core/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Item {
  int id;
  bool active = false;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPool<Item*>::Steps Steps() {
    return {[this] {
              // The id is the number of items made before this one, so ids run 0, 1, 2 and show
              // whether an item is new or reused.
              items.push_back(std::make_unique<Item>(Item{static_cast<int>(items.size())}));
              journal.push_back("create");
              return items.back().get();
            },
            [this](Item*& i) {
              i->active = true;
              journal.push_back("get " + std::to_string(i->id));
            },
            [this](Item*& i) {
              i->active = false;
              journal.push_back("release " + std::to_string(i->id));
            },
            [this](Item*& i) { journal.push_back("destroy " + std::to_string(i->id)); }};
  }
  std::vector<std::unique_ptr<Item>> items;
  std::vector<std::string> journal;
};

TEST_F(ObjectPoolTest, LastInFirstOutThroughTheFourSteps) {
  ObjectPool<Item*> pool(Steps());
  Item* a = pool.Get();
  Item* b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);  // the most recently released comes back first
  EXPECT_TRUE(b->active);
  EXPECT_FALSE(a->active);
  EXPECT_EQ(pool.CountAll(), 2u);
  EXPECT_EQ(pool.CountActive(), 1u);
  EXPECT_EQ(pool.CountInactive(), 1u);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"create", "get 0", "create", "get 1", "release 0", "release 1", "get 1"}));
}

TEST_F(ObjectPoolTest, MaximumDestroysTheSurplusAndClearDestroysTheKept) {
  // The last argument is the most the pool keeps: of three released items, 0 and 1 stay and 2 is
  // destroyed.
  ObjectPool<Item*> pool(Steps(), true, 1, 2);
  Item* got[3] = {pool.Get(), pool.Get(), pool.Get()};
  for (Item* i : got) pool.Release(i);
  EXPECT_EQ(pool.CountInactive(), 2u);
  EXPECT_EQ(journal.back(), "destroy 2");
  EXPECT_EQ(pool.CountAll(), 2u);
  pool.Clear();
  EXPECT_EQ(pool.CountInactive(), 0u);
  EXPECT_EQ(pool.CountAll(), 0u);
  // Three items were made before, so id 3 shows that none of them came back.
  EXPECT_EQ(pool.Get()->id, 3);  // a fresh one
}

TEST_F(ObjectPoolTest, DoubleReleaseIsRefusedWhenCheckedAndChangesNothing) {
  ObjectPool<Item*> checked(Steps());
  Item* a = checked.Get();
  checked.Release(a);
  EXPECT_THROW(checked.Release(a), std::logic_error);
  EXPECT_EQ(checked.CountInactive(), 1u);
  ObjectPool<Item*> unchecked(Steps(), false);
  Item* b = unchecked.Get();
  unchecked.Release(b);
  // The same pointer is now kept twice, so two later Gets could hand out one item.
  unchecked.Release(b);
  EXPECT_EQ(unchecked.CountInactive(), 2u);  // the owner opted out of the check
}

}  // namespace
}  // namespace engine
