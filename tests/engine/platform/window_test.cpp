/*
 * Checks how window creation fails and succeeds under different display settings, how sizes of
 * zero are handled, and what Screen reports. The display tests steer SDL through environment
 * variables, which belong to the whole process, so a scoped helper restores them even when an
 * assertion leaves the test early.
 */
#include "engine/platform/window.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/screen.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

using WindowTest = EngineTest;

/// Sets environment variables for one scope and puts back what was there.
class ScopedEnvironment {
 public:
  // A null value removes the variable. The old value is copied into a string before the change,
  // because the pointer from getenv may not survive setenv.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Undone newest first, so a name set twice ends at its oldest value. If a driver was X, then
    // removed, then set to offscreen, the records are X and unset, and replaying them backwards
    // finishes with X.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  // An empty optional means the variable did not exist, which differs from existing with an empty
  // value.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(WindowTest, NoDisplayIsOneClearError) {
  ScopedEnvironment env;
  env.Set("SDL_VIDEODRIVER", "no-such-display");
  std::string error;
  WindowSettings ws;
  ws.hidden = true;
  EXPECT_EQ(Window::Create(ws, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

TEST_F(WindowTest, AVisibleWindowWithNoDisplayIsRefusedUnlessTheHeadlessDriverIsAsked) {
  ScopedEnvironment env;
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", nullptr);
  WindowSettings ws;
  std::string error;
  EXPECT_EQ(Window::Create(ws, error), nullptr) << "SDL's fallback would run the game unseen";
  // Searching backwards from position 0 can match nowhere but at the start, so this tests for a
  // prefix.
  EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";

  // The display variables stay unset and the settings are the same, so the named driver is what
  // makes the difference.
  env.Set("SDL_VIDEODRIVER", "offscreen");
  error.clear();
  EXPECT_NE(Window::Create(ws, error), nullptr) << error;
}

TEST_F(WindowTest, SizeZeroIsKeptAtOnePixel) {
  WindowSettings ws;
  ws.width = 0;
  ws.height = 0;
  ws.hidden = true;
  std::string error;
  auto window = Window::Create(ws, error);
  ASSERT_NE(window, nullptr) << error;
  // Zero is tried twice, at creation and on resize; events are polled before the size is read.
  window->SetSize(0, 0);
  PlatformEvents events = window->Poll(nullptr);
  EXPECT_FALSE(events.quit);
  EXPECT_GE(window->DrawableSize().x, 1);
  EXPECT_GE(window->DrawableSize().y, 1);
}

TEST_F(WindowTest, ScreenReportsSizeSafeAreaAndOrientation) {
  // Must come before AddModule, as it checks the answer given while no Screen exists.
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
