/*
 * Checks the sequence helpers for indexes out of range, empty input and an even shuffle. Access is
 * compared with a table of worked indexes, while the shuffle is judged by counting results over
 * many runs, with margins wide enough for chance.
 */
#include "framework/core/extensions_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <vector>

namespace ostrel {
namespace {

TEST(ExtensionsArrayTest, ClampedWrappingAndCheckedAccess) {
  std::array<int, 5> a = {10, 11, 12, 13, 14};
  struct Case {
    int64_t index;
    size_t loop;
    int clamp;
    int tried;
  };
  // For five elements, 7 wraps to 2, clamps to the last element 14 and tries to 0. Index -6 wraps
  // to 4, because the remainder is kept non-negative, and clamps to the first element 10.
  for (const Case& c : {Case{0, 0, 10, 10}, Case{7, 2, 14, 0}, Case{-1, 4, 10, 0}, Case{-5, 0, 10, 0},
                        Case{-6, 4, 10, 0}, Case{5, 0, 14, 0}, Case{99, 4, 14, 0}, Case{-3, 2, 10, 0},
                        Case{INT64_MIN, 2, 10, 0}}) {  // 2^63 = 5 x 1844674407370955161 + 3
    EXPECT_EQ(ExtensionsArray::GetLoopIndex(a, c.index), c.loop) << c.index;
    EXPECT_EQ(ExtensionsArray::GetLoop(a, c.index), a[c.loop]) << c.index;
    EXPECT_EQ(ExtensionsArray::GetClamp(a, c.index), c.clamp) << c.index;
    EXPECT_EQ(ExtensionsArray::GetTry(a, c.index), c.tried) << c.index;
  }
  EXPECT_EQ(ExtensionsArray::First(a), 10);
  EXPECT_EQ(ExtensionsArray::Last(a), 14);
  // Index -1 wraps to the last slot, 4.
  ExtensionsArray::SetLoop(a, -1, 40);
  EXPECT_EQ(a[4], 40);
  ExtensionsArray::SwapElements(a, 0, 4);
  EXPECT_EQ(a[0], 40);
  EXPECT_EQ(a[4], 10);
  EXPECT_THROW(ExtensionsArray::SwapElements(a, 0, 5), std::out_of_range);
  int x = ExtensionsArray::GetRandom(a);
  EXPECT_NE(std::find(a.begin(), a.end(), x), a.end());
}

TEST(ExtensionsArrayTest, EmptySequencesRefuseAccessButNotTry) {
  std::vector<int> empty;
  EXPECT_THROW(ExtensionsArray::First(empty), std::out_of_range);
  EXPECT_THROW(ExtensionsArray::Last(empty), std::out_of_range);
  EXPECT_THROW(ExtensionsArray::GetClamp(empty, 0), std::out_of_range);
  EXPECT_THROW(ExtensionsArray::GetLoopIndex(empty, 3), std::out_of_range);  // no modulo by zero
  EXPECT_THROW(ExtensionsArray::SetLoop(empty, 0, 1), std::out_of_range);
  EXPECT_THROW(ExtensionsArray::GetRandom(empty), std::out_of_range);
  // Trying is the one access that accepts an empty sequence; it answers the element type's zero
  // value.
  EXPECT_EQ(ExtensionsArray::GetTry(empty, 0), 0);
  ExtensionsArray::Shuffle(empty);
}

TEST(ExtensionsArrayTest, ShuffleIsAPermutationAndEvenlySpread) {
  // Two elements swap about half the time.
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::array<int, 2> pair = {0, 1};
    ExtensionsArray::Shuffle(pair);
    // pair[0] is 1 after a swap and 0 otherwise, so the sum counts swaps. About 1000 of 2000 are
    // expected.
    swapped += pair[0];
  }
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);

  // Lengths past one byte shuffle too, and keep every element.
  for (size_t n : {3u, 255u, 256u, 1000u}) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    ExtensionsArray::Shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(sorted[i], static_cast<int>(i)) << n;
    // Three elements are left out, because they come back sorted once in six shuffles.
    if (n > 3) EXPECT_FALSE(std::is_sorted(v.begin(), v.end())) << n;  // 1 in 255! to fail
  }

  // Each of the six orders of three shows up about as often as the others.
  std::map<std::array<int, 3>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    std::array<int, 3> t = {0, 1, 2};
    ExtensionsArray::Shuffle(t);
    ++orders[t];
  }
  EXPECT_EQ(orders.size(), 6u);
  // 6000 shuffles over 6 orders give about 1000 each; a biased shuffle would push some orders out
  // of the margin of 200.
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 200);
}

}  // namespace
}  // namespace ostrel
