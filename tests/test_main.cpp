#include <gtest/gtest.h>

#include "engine/platform/window.h"

int main(int argc, char** argv) {
  engine::Window::KeepDriverLoaded();  // tests also open GL contexts of their own
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
