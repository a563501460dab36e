#pragma once
// The application window and its GLES 3 context, on SDL. The event pump feeds the Input module and reports the
// application's life cycle: closing the window and SIGINT, SIGTERM or SIGHUP are quit; minimising is pause.
// With SDL_VIDEODRIVER=offscreen it runs without a display (the driver and the tests).

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Input;

struct WindowSettings {
  std::string title = "Vanter Heights";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  ///< No visible window (the driver).
  /// 0: the renderer smooths edges with FXAA instead, which the software rasteriser draws faster (it shades
  /// every sample of a multisampled pixel).
  int msaaSamples = 0;
  bool vsync = true;
};

/// A GLES context that shares its objects (buffers, textures, programs, sync objects) with a window's, on a
/// hidden surface of its own: one other thread makes it current and draws into framebuffers of its own while
/// the window's context goes on. Made and destroyed on the window's thread; current nowhere when destroyed.
class SharedContext {
 public:
  ~SharedContext();
  SharedContext(const SharedContext&) = delete;
  SharedContext& operator=(const SharedContext&) = delete;
  /// Makes it current on the calling thread; false with `error` set when the driver refuses.
  bool MakeCurrent(std::string& error);
  /// Leaves the calling thread with no current context.
  static void Release();

 private:
  friend class Window;
  SharedContext() = default;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

/// What the event pump saw since the last call.
struct PlatformEvents {
  bool quit = false;
  std::optional<bool> paused;  ///< Minimised (true) or restored (false).
  std::optional<bool> focused;
  bool resized = false;
};

class Window {
 public:
  /// Opens the window and its context; nullptr with `error` set when there is no display or no GLES 3.
  static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// A context sharing this window's objects, for a drawing thread; nullptr with `error` set when the driver
  /// offers none. The window's context stays current on this thread.
  std::unique_ptr<SharedContext> CreateSharedContext(std::string& error);
  /// Drawable size in pixels (high density included); never below 1x1.
  glm::ivec2 DrawableSize() const;
  /// Pixels per window point (2 on a high-density screen).
  float Density() const;
  void SetSize(int width, int height);
  void SetVSync(bool enabled);
  void Swap();
  /// Pumps the window's events into `input` (pointers in drawable pixels from the bottom left).
  PlatformEvents Poll(Input* input);
  /// Saves the current back buffer as a PNG; false with a logged error on failure.
  bool SaveScreenshot(const std::string& path) const;
  /// Starts or stops SDL text input (an input field has focus).
  void SetTextInput(bool enabled);
  /// True once SIGINT, SIGTERM or SIGHUP arrived.
  static bool QuitSignalled();
  /// Keeps the GL driver mapped until the process ends (SDL would unload it at quit), so a leak checker can
  /// name the driver's own start-up allocations. Harmless to call more than once.
  static void KeepDriverLoaded();

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
