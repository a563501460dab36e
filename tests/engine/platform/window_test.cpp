#include "engine/platform/window.h"

#include <cstdlib>
#include <string>

#include "engine/platform/screen.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

using WindowTest = EngineTest;

TEST_F(WindowTest, NoDisplayIsOneClearError) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  std::string error;
  WindowSettings ws;
  ws.hidden = true;
  auto window = Window::Create(ws, error);
  if (old) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

TEST_F(WindowTest, SizeZeroIsKeptAtOnePixel) {
  WindowSettings ws;
  ws.width = 0;
  ws.height = 0;
  ws.hidden = true;
  std::string error;
  auto window = Window::Create(ws, error);
  ASSERT_NE(window, nullptr) << error;
  window->SetSize(0, 0);
  PlatformEvents events = window->Poll(nullptr);
  EXPECT_FALSE(events.quit);
  EXPECT_GE(window->DrawableSize().x, 1);
  EXPECT_GE(window->DrawableSize().y, 1);
}

TEST_F(WindowTest, ScreenReportsSizeSafeAreaAndOrientation) {
  EXPECT_EQ(Screen::Size(), Screen::kDefaultSize) << "without the module";
  Screen& screen = runtime->AddModule(std::make_unique<Screen>());
  screen.Set({0, 0});
  EXPECT_EQ(Screen::Size(), glm::ivec2(1, 1));
  screen.Set({720, 1280}, 2);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::SafeArea(), glm::vec4(0, 0, 720, 1280)) << "the whole screen on the desktop";
  EXPECT_EQ(Screen::Density(), 2);
}

}  // namespace engine::test
