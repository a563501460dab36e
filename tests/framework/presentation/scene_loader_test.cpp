/*
 * Runs scene loads through the transition screen and around it, then checks the active scene, the
 * screen's state and the completion callbacks. The first fixture uses content that already holds
 * the gallery scene; the second writes a small content folder and starts a new runtime on it, so
 * that a scene can fail to parse or the screen can be left out. Both run LazyInit before asking
 * for Instance. Time moves only when a test runs frames, 60 to the second, so each wait picks out
 * one phase of fade-in, hold, load and fade-out.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/scene_manager.h"
#include "framework/core/c_factory.h"
#include "framework/core/scene_loader.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

namespace {
constexpr const char* kScene = "FrameworkGallery";
}

class SceneLoaderTest : public PresentationTest {
 protected:
  // LazyInit comes first because Instance is read straight after it. The screen returned has not
  // had a frame yet, so a test that needs the state after that frame must run one itself.
  SceneLoader& Screen() {
    SceneLoaderHelper::LazyInit();
    SceneLoader* screen = SceneLoaderHelper::Instance();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  bool InGallery() const { return runtime->ActiveScene().Name() == kScene; }
};

TEST_F(SceneLoaderTest, FadesInHoldsLoadsFadesOutInThatOrderOnRealTime) {
  SceneLoader& screen = Screen();
  Frames(1);
  EXPECT_FALSE(screen.Owner().ActiveSelf());  // hidden until a load
  // A 1 s clip plays at speed 5 so that it lasts the configured 0.2 s.
  EXPECT_FLOAT_EQ(screen.fadeInAnimSpeed(), 1.0f / CFactory::sceneTransitionFadeInDuration());

  // The callback shares ownership of its results, so a call arriving after the test body has
  // returned would still write to live memory.
  auto completed = std::make_shared<int>(0);
  // Starts as Idle, a value the check below rejects, so a callback that never ran cannot pass for
  // one that saw FadeOut.
  auto stateAtComplete = std::make_shared<SceneLoader::State>(SceneLoader::State::Idle);
  engine::Ref<SceneLoader> ref(&screen);
  runtime->GetTime().timeScale = 0;  // the transition runs on real time
  screen.LoadByName(kScene, engine::LoadSceneMode::Single, [completed, stateAtComplete, ref] {
    ++*completed;
    *stateAtComplete = ref->CurrentState();
  });
  EXPECT_TRUE(screen.Owner().ActiveSelf());
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::FadeIn);
  // Waits round to whole frames: 15 frames reach 0.25 s, still short of 0.3 s; 9 more reach 0.4 s,
  // after the load; 18 more reach 0.7 s, when the fade-out is over.
  Seconds(0.25);
  EXPECT_FALSE(InGallery());  // held back for fade-in plus hold, 0.3 s
  Seconds(0.15);
  EXPECT_TRUE(InGallery());
  EXPECT_EQ(*completed, 1);
  EXPECT_EQ(*stateAtComplete, SceneLoader::State::FadeOut);  // told once the fade-out has begun
  Seconds(0.3);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  EXPECT_FALSE(screen.Owner().ActiveSelf());
  // Counted again at the end, since finishing the fade-out must not report completion a second
  // time.
  EXPECT_EQ(*completed, 1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(SceneLoaderTest, ALoadDuringATransitionIsDroppedAndItsCallbackNeverRuns) {
  SceneLoader& screen = Screen();
  auto second = std::make_shared<int>(0);
  screen.LoadByName(kScene);
  for (double t : {0.05, 0.3, 0.05}) {  // during FadeIn, Loading and FadeOut
    Seconds(t);
    // Without this stop a screen already back at Idle would accept the load below, and the test
    // would no longer be about dropped loads.
    ASSERT_NE(screen.CurrentState(), SceneLoader::State::Idle);
    screen.LoadByName(kScene, engine::LoadSceneMode::Single, [second] { ++*second; });
  }
  // Long enough for a load that was queued instead of dropped to run its own transition and raise
  // the count.
  Seconds(1);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  EXPECT_EQ(*second, 0);
}

TEST_F(SceneLoaderTest, ALoadInTheFrameTheScreenWasMadeIsNotLost) {
  SceneLoader& screen = Screen();
  // The first test finds the screen inactive after one frame. A load made before that frame must
  // not be undone by it.
  screen.LoadByName(kScene);  // before the screen's first frame
  Seconds(0.5);
  EXPECT_TRUE(InGallery());
  Seconds(0.3);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  screen.LoadByName(kScene);  // and the next load is accepted
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::FadeIn);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsLoggedAndChangesNothing) {
  SceneLoader& screen = Screen();
  auto called = std::make_shared<int>(0);
  screen.LoadByName("NoSuchScene", engine::LoadSceneMode::Single, [called] { ++*called; });
  // Lookup by name and lookup by index each log one error, which makes the two expected below.
  screen.Load(99);
  EXPECT_EQ(engine::Log::ErrorCount(), 2);
  engine::Log::ResetCounts();
  Seconds(1);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  EXPECT_EQ(*called, 0);
}

TEST_F(SceneLoaderTest, SceneHelperComparesNamesExactly) {
  engine::SceneManager::LoadNow(kScene, engine::LoadSceneMode::Single);
  EXPECT_TRUE(SceneHelper::IsScene(kScene));
  // Differs from the scene's name in letter case alone.
  EXPECT_FALSE(SceneHelper::IsScene("frameworkgallery"));
}

}  // namespace ostrel::test

namespace ostrel::test {

/// A content folder of its own: scenes A, B and a broken one, and a transition screen unless left out.
class SceneLoaderContentTest : public engine::test::EngineTest {
 protected:
  // Writes the content first, since the runtime is pointed at that folder, then loads A before the
  // screen is set up. Without the screen, the factory's config is an empty map and Instance gives
  // null.
  void Start(bool withScreen) {
    const std::filesystem::path content = dataDir / "content";
    for (const char* dir : {"scenes", "templates", "config/ScriptableObjectSingletons"})
      std::filesystem::create_directories(content / dir);
    for (const char* name : {"A", "B"})
      std::ofstream(content / "scenes" / (std::string(name) + ".yaml")) << "objects:\n  - name: " << name << "Root\n";
    std::ofstream(content / "scenes" / "Broken.yaml") << "objects: [{name: X\n";  // does not parse
    // The order here gives the build indexes, so index 1 in the tests below means B.
    std::ofstream(content / "scenes" / "build.yaml") << "scenes: [A, B, Broken]\n";
    std::ofstream(content / "templates" / "screen.yaml") << "name: Screen\ncomponents: [{type: Ostrel.SceneLoader}]\n";
    std::ofstream(content / "config" / "ScriptableObjectSingletons" / "Ostrel.CFactory.yaml")
        << (withScreen ? "_sceneLoaderPrefab: templates/screen.yaml\n" : "{}\n");
    engine::RuntimeSettings s;
    s.dataDir = (dataDir / "data").string();
    s.contentDir = content.string();
    // The old runtime is destroyed before the new one is constructed; assigning alone would have
    // both alive for a moment.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(s);
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
    engine::SceneManager::LoadNow("A", engine::LoadSceneMode::Single);
    SceneLoaderHelper::LazyInit();
  }
  // Hides the base fixture's Active, which other fixtures pass to the content loader as the scene
  // to build in.
  std::string Active() const { return runtime->ActiveScene().Name(); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(SceneLoaderContentTest, TheHelpersByIndexGoDirectlyAndTheScreensReloadTakesTheActiveScene) {
  Start(true);
  SceneLoader* screen = SceneLoaderHelper::Instance();
  ASSERT_NE(screen, nullptr);
  SceneLoaderHelper::Load(1);  // directly, even with a screen
  Frames(1);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(screen->CurrentState(), SceneLoader::State::Idle);

  // The scene is called B before and after the reload, so its name proves nothing; the death of
  // its old root does.
  const engine::Ref<engine::SceneObject> root(runtime->ActiveScene().Roots().front());
  screen->Reload();
  EXPECT_EQ(screen->CurrentState(), SceneLoader::State::FadeIn);
  Seconds(1);
  EXPECT_EQ(Active(), "B");
  EXPECT_TRUE(root.IsNone());  // a new copy of the scene
  EXPECT_EQ(screen->CurrentState(), SceneLoader::State::Idle);
}

TEST_F(SceneLoaderContentTest, AFailedLoadUncoversTheOldSceneWithoutReportingCompletion) {
  Start(true);
  SceneLoader* screen = SceneLoaderHelper::Instance();
  auto completed = std::make_shared<int>(0);
  SceneLoaderHelper::LoadAsync("Broken", engine::LoadSceneMode::Single, [completed] { ++*completed; });
  // Covers the fade-in, the failed load and the fade-out, so the screen must be inactive again
  // with A still in place.
  Seconds(1);
  EXPECT_GE(engine::Log::ErrorCount(), 1);
  engine::Log::ResetCounts();
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(screen->CurrentState(), SceneLoader::State::Idle);
  EXPECT_FALSE(screen->Owner().ActiveSelf());
  EXPECT_EQ(*completed, 0);
}

TEST_F(SceneLoaderContentTest, WithoutATemplateEveryHelperLoadsDirectly) {
  Start(false);
  EXPECT_EQ(SceneLoaderHelper::Instance(), nullptr);
  auto completed = std::make_shared<int>(0);
  SceneLoaderHelper::LoadAsync(1, engine::LoadSceneMode::Single, [completed] { ++*completed; });
  // With no screen there is no fade to wait for, so a few frames are enough.
  Frames(3);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(*completed, 1);
  SceneLoaderHelper::Load("A", engine::LoadSceneMode::Single);
  Frames(1);
  EXPECT_EQ(Active(), "A");
  SceneLoaderHelper::LoadAsync("Broken", engine::LoadSceneMode::Single, [completed] { ++*completed; });
  Frames(3);
  engine::Log::ResetCounts();
  // Still 1 from the load of B: the failed load shares the counter and must not add to it.
  EXPECT_EQ(*completed, 1);
}

}  // namespace ostrel::test
