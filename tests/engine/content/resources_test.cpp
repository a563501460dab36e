// Raw content files and the two folders the application reads and writes.

#include <filesystem>
#include <fstream>

#include "engine/content/asset.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class ResourcesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = dataDir / "content";
    std::filesystem::create_directories(content / "texts");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "made".
    std::ofstream(content / "texts" / "credits.txt", std::ios::binary) << std::string("made\0here\n", 10);
    RuntimeSettings s;
    s.dataDir = (dataDir / "data").string();
    s.contentDir = content.string();
    // The earlier runtime goes before its replacement is built, so the two never exist together.
    runtime.reset();
    runtime = std::make_unique<Runtime>(s);
  }
  std::filesystem::path content;
};

TEST_F(ResourcesTest, BytesOfAContentFileOrNone) {
  EXPECT_EQ(Resources::LoadBytes("texts/credits.txt"), std::string("made\0here\n", 10));
  EXPECT_EQ(Resources::LoadBytes("texts/missing.txt"), std::nullopt);
  EXPECT_EQ(Resources::LoadBytes("texts"), std::nullopt);  // a folder is not a file
  // A missing file or a folder is an ordinary "none" and logs nothing. The path below climbs out
  // of the content folder, gives the same result and logs one error.
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(Resources::LoadBytes("../data/secret.txt"), std::nullopt);
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(ResourcesTest, ApplicationFolderIsTheContentFolderAndPersistentIsTheDataFolder) {
  EXPECT_EQ(runtime->ApplicationDir(), content.string());
  EXPECT_EQ(runtime->PersistentDataDir(), (dataDir / "data").string());
  // With default settings the application folder must still be one that holds scenes/build.yaml.
  runtime.reset();
  runtime = std::make_unique<Runtime>(RuntimeSettings{});
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(runtime->ApplicationDir()) / "scenes" / "build.yaml"));
}

}  // namespace engine::test
