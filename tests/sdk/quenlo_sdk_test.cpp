/*
 * Covers start-up with bad stored or missing settings, and the size limit of the log files. A bad
 * value is replaced, a missing token makes start-up throw, and the splash still has to finish.
 */
#include <fstream>

#include "engine/services/json_lines_file.h"
#include "sdk/quenlo_config.h"
#include "sdk/remote_config.h"
#include "sdk/splash_scene.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

using QuenloSdkTest = SdkTest;

TEST_F(QuenloSdkTest, AnUnreadableFirstOpenTimeCountsAsAbsent) {
  // Not a number, so the current clock time in seconds is used and written back in its place.
  engine::Preferences::SetString("pref_time_first_open", "soon");
  QuenloSdk::InitOnStartup();
  EXPECT_TRUE(QuenloSdk::isInitialized());
  EXPECT_EQ(QuenloSdk::timeFirstOpen(), kStartMs / 1000);
  EXPECT_EQ(engine::Preferences::GetString("pref_time_first_open"), std::to_string(kStartMs / 1000));
  engine::Log::ResetCounts();
}

TEST_F(QuenloSdkTest, AMissingAttributionTokenStopsStartUpButNotTheSplash) {
  QuenloConfig::CONFIG()->attributionAppToken.clear();
  EXPECT_THROW(QuenloSdk::InitOnStartup(), std::runtime_error);
  EXPECT_FALSE(QuenloSdk::isInitialized());

  engine::SceneObject& o = runtime->ActiveScene().CreateObject("Splash");
  SplashScene& splash = o.AddComponent<SplashScene>();
  splash.timeLoading = 0.5f;
  int completed = 0;
  // The event is optional and must be created before a listener can be added.
  splash._onCompleted.emplace();
  splash._onCompleted->AddListener([&] { ++completed; });
  // 60 frames are one second, twice the loading time, so a second completion would show up too.
  Frames(60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  engine::Log::ResetCounts();
}

TEST_F(QuenloSdkTest, AJsonLinesFileKeepsTheNewestLinesWithinItsBound) {
  engine::JsonLinesFile file((dataDir / "f.jsonl").string(), 200);
  // With a newline each, the lines come to 10 * 8 + 90 * 9 = 890 bytes, well over the 200 allowed,
  // so older ones must go.
  for (int i = 0; i < 100; ++i) file.Append("{\"n\":" + std::to_string(i) + "}");
  EXPECT_LE(std::filesystem::file_size(file.Path()), 200u);
  std::ifstream in(file.Path());
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(last, "{\"n\":99}");
}

}  // namespace quenlo::test
