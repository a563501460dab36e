#include <memory>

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

  auto completed = std::make_shared<int>(0);
  auto stateAtComplete = std::make_shared<SceneLoader::State>(SceneLoader::State::Idle);
  engine::Ref<SceneLoader> ref(&screen);
  runtime->GetTime().timeScale = 0;  // the transition runs on real time
  screen.LoadByName(kScene, engine::LoadSceneMode::Single, [completed, stateAtComplete, ref] {
    ++*completed;
    *stateAtComplete = ref->CurrentState();
  });
  EXPECT_TRUE(screen.Owner().ActiveSelf());
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::FadeIn);
  Seconds(0.25);
  EXPECT_FALSE(InGallery());  // held back for fade-in plus hold, 0.3 s
  Seconds(0.15);
  EXPECT_TRUE(InGallery());
  EXPECT_EQ(*completed, 1);
  EXPECT_EQ(*stateAtComplete, SceneLoader::State::FadeOut);  // told once the fade-out has begun
  Seconds(0.3);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  EXPECT_FALSE(screen.Owner().ActiveSelf());
  EXPECT_EQ(*completed, 1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(SceneLoaderTest, ALoadDuringATransitionIsDroppedAndItsCallbackNeverRuns) {
  SceneLoader& screen = Screen();
  auto second = std::make_shared<int>(0);
  screen.LoadByName(kScene);
  for (double t : {0.05, 0.3, 0.05}) {  // during FadeIn, Loading and FadeOut
    Seconds(t);
    ASSERT_NE(screen.CurrentState(), SceneLoader::State::Idle);
    screen.LoadByName(kScene, engine::LoadSceneMode::Single, [second] { ++*second; });
  }
  Seconds(1);
  EXPECT_EQ(screen.CurrentState(), SceneLoader::State::Idle);
  EXPECT_EQ(*second, 0);
}

TEST_F(SceneLoaderTest, ALoadInTheFrameTheScreenWasMadeIsNotLost) {
  SceneLoader& screen = Screen();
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
  EXPECT_FALSE(SceneHelper::IsScene("frameworkgallery"));
}

}  // namespace ostrel::test
