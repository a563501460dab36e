#include <gtest/gtest.h>

#include <vector>

#include "framework/core/utils_app.h"

namespace ostrel {
namespace {

TEST(UtilsAppTest, AWeightedPickTakesTheRangeThatHoldsTheDraw) {
  const std::vector<float> weights{10, 20, 70};
  struct Case {
    float r;
    int index;
  } cases[] = {{0, 0}, {9.99f, 0}, {10, 1}, {29.99f, 1}, {30, 2}, {99.9f, 2}, {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(UtilsApp::IndexAt(weights, c.r), c.index) << "r " << c.r;
  EXPECT_EQ(UtilsApp::IndexAt({0, 0}, 0), 0);  // nothing to draw: the first
  EXPECT_EQ(UtilsApp::IndexAt({}, 5), 0);
}

}  // namespace
}  // namespace ostrel
