// Configuration assets reached by type, and the framework's own settings asset.

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/c_factory.h"
#include "framework/core/scriptable_object_singleton.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

/// Counts its initialisations and releases.
class Tally : public ScriptableObjectSingleton<Tally> {
 public:
  static void Describe(engine::Fields<Tally>& fields) { fields.Add("count", &Tally::count); }
  // Static, so the counts outlive the asset instances, which come and go with Release and with a
  // new runtime. They also carry over from one test to the next unless SetUp zeroes them.
  static inline int initialized = 0;
  static inline int released = 0;
  int count = 0;

 protected:
  void OnInitialize() override { ++initialized; }
  void OnRelease() override { ++released; }
};
VANTER_TYPE(ostrel::test::Tally, "Test.Tally", engine::Asset);

class ConfigurationRegistryTest : public engine::test::EngineTest {
 protected:
  // The template has to be on disk before the run that refers to it, so the restart comes after
  // the files. The counters are zeroed last, which leaves out whatever the restart itself
  // triggers.
  void SetUp() override {
    EngineTest::SetUp();
    content = dataDir / "content";
    std::filesystem::create_directories(content / "config" / "ScriptableObjectSingletons");
    std::filesystem::create_directories(content / "templates");
    std::ofstream(content / "templates" / "toast.yaml") << "name: Toast\n";
    Restart();
    Tally::initialized = Tally::released = 0;
  }
  /// A new run over the same content folder (content files are parsed once per run).
  void Restart() {
    engine::RuntimeSettings s;
    s.dataDir = (dataDir / "data").string();
    s.contentDir = content.string();
    // Resetting first destroys the old runtime before the new one is built. A plain assignment
    // would construct the new one while the old one is still alive.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(s);
  }
  // The registered type name is the file name the singleton is looked up by. Opening the stream
  // truncates, so a second call replaces the asset, and the temporary closes at the end of the
  // statement, so the text is on disk on return.
  void WriteAsset(const std::string& typeName, const std::string& yaml) {
    std::ofstream(content / "config" / "ScriptableObjectSingletons" / (typeName + ".yaml")) << yaml;
  }
  /// The message Instance() stops with, or "" when it answered.
  template <class T>
  static std::string StopMessage() {
    // Any other exception type passes through and fails the test, so "" does mean that an instance
    // was returned.
    try {
      T::Instance();
      return "";
    } catch (const MissingConfigurationError& e) {
      return e.what();
    }
  }
  std::filesystem::path content;
};

TEST_F(ConfigurationRegistryTest, LoadsAndInitialisesOnceAndAgainAfterRelease) {
  WriteAsset("Test.Tally", "count: 3\n");
  Tally* first = Tally::Instance();
  // Changes the loaded instance and not the file, so reading 3 again further down shows that
  // Release dropped this copy.
  first->count = 5;
  EXPECT_EQ(Tally::Instance(), first);
  EXPECT_EQ(Tally::initialized, 1);

  Tally::Release();
  EXPECT_EQ(Tally::released, 1);
  EXPECT_EQ(Tally::Instance()->count, 3);  // a new copy of the asset
  EXPECT_EQ(Tally::initialized, 2);
}

TEST_F(ConfigurationRegistryTest, AMissingOrUnreadableAssetStopsWithItsPathEachTimeUntilItIsThere) {
  const std::string path = "content/config/ScriptableObjectSingletons/Test.Tally.yaml";
  EXPECT_EQ(StopMessage<Tally>(), "configuration asset missing: " + path);
  EXPECT_EQ(StopMessage<Tally>(), "configuration asset missing: " + path);
  WriteAsset("Test.Tally", "count: 1\n");
  // The failed attempts are not remembered: the same run finds the asset as soon as the file
  // exists, and neither of them counted as an initialisation.
  EXPECT_EQ(StopMessage<Tally>(), "");
  EXPECT_EQ(Tally::initialized, 1);

  // This run has already parsed the file with count 1, so a rewritten file needs a new run to be
  // read.
  Restart();
  WriteAsset("Test.Tally", "count: [1, 2]\n");
  EXPECT_EQ(StopMessage<Tally>(), "configuration asset unreadable: " + path);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);  // the reader's own error names the line and the field
  engine::Log::ResetCounts();
}

TEST_F(ConfigurationRegistryTest, ANewFrameworkAssetHasTheDefaultDurationsAndNoTemplates) {
  // No field is set here, so the getters below answer with the defaults of the class.
  WriteAsset("Ostrel.CFactory", "type: Ostrel.CFactory\n");
  EXPECT_FLOAT_EQ(CFactory::sceneTransitionFadeInDuration(), 0.2f);
  EXPECT_FLOAT_EQ(CFactory::sceneTransitionLoadDuration(), 0.1f);
  EXPECT_FLOAT_EQ(CFactory::sceneTransitionFadeOutDuration(), 0.2f);
  EXPECT_EQ(CFactory::sceneTransitionPrefab(), "");
  EXPECT_EQ(CFactory::poolTextDamage(), nullptr);
  EXPECT_EQ(CFactory::UINotificationText(), "");
  EXPECT_FALSE(CFactory::InternetChecking().RuntimeKeyIsValid());
}

TEST_F(ConfigurationRegistryTest, AReferenceToNothingMakesTheFrameworkAssetUnreadable) {
  const char* cases[] = {
      "_uiNotificationText: templates/nothing.yaml",
      "_sceneLoaderPrefab: templates/nothing.yaml",
      "_internetChecking: templates/nothing.yaml",
      "_poolTextDamage: config/pools/nothing",
  };
  for (const char* field : cases) {
    // The cases rewrite one and the same file, so each needs its own run.
    Restart();
    WriteAsset("Ostrel.CFactory", std::string(field) + "\n");
    EXPECT_EQ(StopMessage<CFactory>(),
              "configuration asset unreadable: content/config/ScriptableObjectSingletons/Ostrel.CFactory.yaml")
        << field;
  }
  // The counterpart of the first case: the same field with a target that exists loads, so the
  // failures above come from the missing target and not from the field name.
  Restart();
  WriteAsset("Ostrel.CFactory", "_uiNotificationText: templates/toast.yaml\n");
  EXPECT_EQ(CFactory::UINotificationText(), "templates/toast.yaml");
}

}  // namespace ostrel::test
