#pragma once
// An engine over a content folder of the test's own, written file by file, so a test states exactly the
// catalogue it runs on. Restart() starts a new engine on the same data and content: every saved record is read
// back from its file.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/engine/engine_fixture.h"

namespace game::test {

class ContentFolderTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = dataDir.parent_path() / (dataDir.filename().string() + "-content");
    std::filesystem::remove_all(content);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(content);
  }
  /// Starts the folder as a copy of the shipped content, for tests that need its templates.
  void CopyShippedContent() {
    std::filesystem::copy(runtime->ApplicationDir(), content, std::filesystem::copy_options::recursive);
  }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((content / path).parent_path());
    std::ofstream(content / path) << text;
  }
  void Restart() {
    runtime.reset();
    engine::RuntimeSettings settings;
    settings.dataDir = dataDir.string();
    settings.contentDir = content.string();
    settings.clock = clock;
    runtime = std::make_unique<engine::Runtime>(settings);
  }
  std::filesystem::path content;
  std::shared_ptr<engine::Clock> clock;  ///< Empty: the system clock.
};

}  // namespace game::test
