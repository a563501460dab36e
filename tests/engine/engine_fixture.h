#pragma once
// A fresh engine for each test, with no modules: frames run on a fixed 1/60 s step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ResetCounts();
    dataDir =
        std::filesystem::temp_directory_path() / ("vanter-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    RuntimeSettings settings;
    settings.dataDir = dataDir.string();
    runtime = std::make_unique<Runtime>(settings);
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) runtime->Frame(seconds);
  }
  Scene& Active() { return runtime->ActiveScene(); }
  std::unique_ptr<Runtime> runtime;
  std::filesystem::path dataDir;  ///< Empty per test; removed afterwards.
};

}  // namespace engine::test
