/*
 * Checks the list helpers on plain vectors, with weight on empty, null and out-of-range input.
 * Shuffling has a fixture of its own because it draws from the engine's shared random generator.
 */
#include "framework/core/extensions_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

TEST(ExtensionsListTest, PopResizeSwapAndEmptinessTests) {
  std::vector<int> list = {1, 2};
  EXPECT_EQ(ExtensionsList::Pop(list), 2);
  EXPECT_EQ(ExtensionsList::Pop(list), 1);
  EXPECT_EQ(ExtensionsList::Pop(list), 0);  // empty: the default value, and still empty
  EXPECT_TRUE(list.empty());

  // Growing fills the new slots with the given value; shrinking keeps the front and ignores the
  // value. A negative size throws.
  ExtensionsList::Resize(list, 3, 7);
  EXPECT_EQ(list, (std::vector<int>{7, 7, 7}));
  list[0] = 1;
  ExtensionsList::Resize(list, 1, 9);
  EXPECT_EQ(list, (std::vector<int>{1}));
  EXPECT_THROW(ExtensionsList::Resize(list, -1, 0), std::out_of_range);

  std::vector<std::string> names = {"a", "b", "c"};
  ExtensionsList::Swap(names, 0, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
  // Index -1 wraps to the last of three elements, index 2, which holds "a" after the swap.
  EXPECT_EQ(ExtensionsList::GetLoop(names, -1), "a");
  EXPECT_EQ(ExtensionsList::Last(names), "a");

  const std::vector<int>* none = nullptr;
  std::vector<int> empty;
  EXPECT_TRUE(ExtensionsList::IsNullOrEmpty(none));
  EXPECT_TRUE(ExtensionsList::IsNullOrEmpty(&empty));
  EXPECT_FALSE(ExtensionsList::IsNullOrEmpty(&list));
  // A null list has no valid index, so even 0 is out of bounds.
  EXPECT_TRUE(ExtensionsList::IsOutOfBounds(none, 0));
  EXPECT_TRUE(ExtensionsList::IsOutOfBounds(&list, -1));
  EXPECT_TRUE(ExtensionsList::IsOutOfBounds(&list, 1));
  EXPECT_FALSE(ExtensionsList::IsOutOfBounds(&list, 0));
}

class ExtensionsListShuffleTest : public engine::test::EngineTest {};

TEST_F(ExtensionsListShuffleTest, ShuffleFollowsTheEnginesSeed) {
  // Reseeds before each shuffle, so both calls start from the same generator state.
  auto shuffled = [&] {
    engine::Random::Shared().Seed(42);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    ExtensionsList::Shuffle(v);
    return v;
  };
  std::vector<int> first = shuffled();
  EXPECT_EQ(shuffled(), first);
  EXPECT_FALSE(std::is_sorted(first.begin(), first.end()));
  // Sorting must bring back 0 to 19, which shows that nothing was lost or duplicated.
  std::sort(first.begin(), first.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace ostrel
