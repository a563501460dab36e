#pragma once
// The application: the window (unless headless), the engine with its modules, the first scene, and the frame
// loop. `vanter` runs it in real time; `vanter-drive` steps it on a fixed clock and feeds it input events.

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
class Window;
class Input;
class ManualClock;
}  // namespace engine

namespace app {

struct Options {
  std::string dataDir;     ///< Saves and preferences; $XDG_DATA_HOME/vanter when empty.
  std::string contentDir;  ///< content/; the built-in path when empty.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string scene;  ///< First scene by name; build index 0 (the splash) when empty.
  bool debug = false;
  bool headless = false;  ///< No visible window; frames on a fixed step (the driver).
  bool silent = false;    ///< No sound device.
  uint64_t seed = 1;
  std::optional<int64_t> clockUnixMs;  ///< A manual UTC clock starting here; the system clock otherwise.
  int fps = 60;
  std::string probeUrl;  ///< Address the connectivity check asks; empty (the default) counts as online.
};

/// The data folder the game uses when none is given.
std::string DefaultDataDir();

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  /// Opens the window, starts the engine and loads the first scene. False with `error` set on failure.
  bool Start(std::string& error);
  /// Runs in real time until the player quits. Returns the process exit status.
  int Run();
  /// One frame of `seconds` (pumps the window's events first); false once the application should quit.
  bool Step(double seconds);
  /// Ends the run: quit hooks (saves) run once.
  void Quit();

  engine::Runtime& Runtime() { return *runtime; }
  engine::Input& Input();
  engine::Window* Window() { return window.get(); }
  engine::ManualClock* Clock() { return manualClock.get(); }
  glm::ivec2 ScreenSize() const;
  void Resize(int width, int height);
  bool SaveScreenshot(const std::string& path);
  const Options& GetOptions() const { return options; }

 private:
  void Draw();
  void ApplyPlatformEvents();
  void ApplyScreenSize();

  Options options;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> runtime;
  std::shared_ptr<engine::ManualClock> manualClock;
  bool quitRequested = false;
  bool quitDone = false;
};

}  // namespace app
