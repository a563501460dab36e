#pragma once
// A fresh engine for each test, with no modules: frames run on a fixed 1/60 s step.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ResetCounts();
    runtime = std::make_unique<Runtime>(RuntimeSettings{});
  }
  void TearDown() override { runtime.reset(); }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) runtime->Frame(seconds);
  }
  Scene& Active() { return runtime->ActiveScene(); }
  std::unique_ptr<Runtime> runtime;
};

}  // namespace engine::test
