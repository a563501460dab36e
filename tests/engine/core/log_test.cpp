// The dev log names its caller. This file is always built as a dev build, so the check holds in every
// configuration; a release build compiles the macro away with its arguments.

#undef NDEBUG
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

TEST(LogTest, DevLogCarriesTheCallersFileAndLine) {
  std::string line;
  int token = Log::AddSink([&](LogLevel, std::string_view message) { line = message; });
  const int here = __LINE__ + 1;
  VANTER_DEV_LOG("jumped {} times", 3);
  Log::RemoveSink(token);
  EXPECT_EQ(line, "log_test.cpp:" + std::to_string(here) + ": jumped 3 times");
}

}  // namespace engine::test
