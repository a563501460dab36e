/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into engine input
 * and life-cycle flags. Create brings up SDL, the window and the context in that order, and any
 * failure returns null while the half-built object cleans up after itself. Poll is then called
 * repeatedly to drain events, and Swap shows the drawn image. A SharedContext is made from the
 * window's current context and relies on SDL staying up, so it must be destroyed before the
 * Window, whose destructor shuts SDL down. Signals reach the loop through one atomic flag.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <dlfcn.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

namespace {
// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler. It is never cleared, so once set, each later Poll reports quit.
std::atomic<bool> quitSignal{false};
void OnSignal(int) {
  quitSignal = true;
}

/// Our key names for SDL's keys; letters and digits by their character.
std::string NameOfKey(SDL_Keycode key) {
  // A key without a name here gives an empty string, which Poll drops.
  switch (key) {
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_AC_BACK:
      return "Escape";  // the back key arrives as Escape
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_RETURN:
      return "Return";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_TAB:
      return "Tab";
    case SDLK_BACKQUOTE:
      return "BackQuote";
    // Both shift keys share one name, so input code cannot tell left from right.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    default:
      break;
  }
  // SDL's letter codes are lowercase and consecutive, so SDLK_c is offset 2 and becomes "C".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
  // The function key codes are consecutive: F5 is offset 4, plus 1 gives "F5".
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
  return {};
}

/// True when SDL picked a driver that draws nowhere although nobody asked for it by name.
bool DisplaylessDriverNotAsked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the hint, else the environment variable
  // The hint may be a comma-separated list, hence the substring search: "x11,offscreen" counts as
  // having asked for offscreen.
  return !asked || std::strstr(asked, driver) == nullptr;
}

}  // namespace

// Owns the SDL objects. It is created only after SDL_Init has succeeded, so the SDL_Quit in its
// destructor has a matching start.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int pointHeight = 720;
  float density = 1;
  // The context goes before its window, and both before SDL itself. The null checks let a Create
  // that failed halfway use the same path.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // Converts window points from the top left into drawable pixels from the bottom left. In a 1280
  // x 720 window with a 2560 x 1440 drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340). A
  // zero window size falls back to a scale of 1.
  glm::vec2 ToPixels(float x, float y) const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    int wx, wy;
    SDL_GetWindowSize(window, &wx, &wy);
    float sx = wx > 0 ? static_cast<float>(size.x) / static_cast<float>(wx) : 1;
    float sy = wy > 0 ? static_cast<float>(size.y) / static_cast<float>(wy) : 1;
    return {x * sx, static_cast<float>(size.y) - y * sy};
  }
};

// RTLD_NODELETE is what keeps each library mapped. Results are ignored, so a system without these
// paths simply skips them.
void Window::KeepDriverLoaded() {
  for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

bool Window::QuitSignalled() {
  return quitSignal;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
  KeepDriverLoaded();
  // Installed before SDL_Init because SDL sets its own SIGINT and SIGTERM handlers only where the
  // default ones are still in place.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is a finger, not also a mouse
  // The reverse case: without it a click could also arrive as a finger and be injected twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  auto window = std::unique_ptr<Window>(new Window());
  window->impl = std::make_unique<Impl>();
  if (!settings.hidden && DisplaylessDriverNotAsked()) {
    // With no display SDL falls back to a driver that shows nothing; a player would see a game run unseen.
    error = "no display: set DISPLAY or WAYLAND_DISPLAY (SDL_VIDEODRIVER=offscreen runs without one, unseen)";
    return nullptr;
  }
  // Context and buffer attributes must be set before SDL_CreateWindow, which picks the surface
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  if (settings.msaaSamples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.msaaSamples);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  // A width or height of zero or less is raised to 1.
  window->impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, settings.width), std::max(1, settings.height), flags);
  if (!window->impl->window && settings.msaaSamples > 1) {
    // Some drivers offer no multisampled surface; fall back to a plain one.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window->impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            std::max(1, settings.width), std::max(1, settings.height), flags);
  }
  if (!window->impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL also makes the new context current on this thread, which the glGetString call below needs.
  window->impl->context = SDL_GL_CreateContext(window->impl->window);
  if (!window->impl->context) {
    error = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
    return nullptr;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Checks what the driver really gave. "OpenGL ES 3.2" passes, while "OpenGL ES 2.0" or a desktop
  // version string is refused.
  if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos) {
    error = std::string("no OpenGL ES 3 context (got ") + (version ? version : "nothing") + ")";
    return nullptr;
  }
  // The swap interval belongs to the current context, so it can be set only now.
  window->SetVSync(settings.vsync);
  return window;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

struct SharedContext::Impl {
  SDL_Window* surface = nullptr;  // hidden: a surface no other thread has current
  SDL_GLContext context = nullptr;
  // Leaves SDL running, as the window's Impl is the one that quits it.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (surface) SDL_DestroyWindow(surface);
  }
};

SharedContext::~SharedContext() = default;

bool SharedContext::MakeCurrent(std::string& error) {
  if (SDL_GL_MakeCurrent(impl->surface, impl->context) == 0) return true;
  error = std::string("cannot make the shared context current: ") + SDL_GetError();
  return false;
}

void SharedContext::Release() {
  // Null for both arguments detaches whatever context this thread holds. Another thread cannot
  // take a context while it is still current here.
  SDL_GL_MakeCurrent(nullptr, nullptr);
}

// Call it on the thread where the window's context is current, since SDL shares with whichever
// context is current at creation. The window's context is made current again on failure as well.
std::unique_ptr<SharedContext> Window::CreateSharedContext(std::string& error) {
  auto shared = std::unique_ptr<SharedContext>(new SharedContext());
  shared->impl = std::make_unique<SharedContext::Impl>();
  SharedContext::Impl& s = *shared->impl;
  // A surface of its own, single-sampled: the window's may be current on one thread only.
  int buffers = 0, samples = 0;
  // SDL's attributes are global, so the sample settings are read first and put back below for
  // windows made later.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  s.surface = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (s.surface) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    s.context = SDL_GL_CreateContext(s.surface);  // current once made
    // Turned off again so that a context created later does not share by accident.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  }
  // Read the error before the calls below, which could replace SDL's message.
  if (!s.surface || !s.context) error = std::string("no shared context: ") + SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, buffers);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  // Creating the shared context made it current here, so the window's own has to be put back
  // before returning.
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // If only the surface was made, shared is destroyed on return and its Impl frees that surface.
  return s.context ? std::move(shared) : nullptr;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{1, 1};
  SDL_GL_GetDrawableSize(impl->window, &size.x, &size.y);
  return glm::max(size, glm::ivec2(1));
}

// Taken from the widths alone: 2560 pixels over 1280 points gives 2.
float Window::Density() const {
  int wx = 1, wy = 1;
  SDL_GetWindowSize(impl->window, &wx, &wy);
  return wx > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(wx) : 1.0f;
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl->window, std::max(1, width), std::max(1, height));
}

void Window::SetVSync(bool enabled) {
  SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void Window::Swap() {
  SDL_GL_SwapWindow(impl->window);
}

void Window::SetTextInput(bool enabled) {
  // Acts only on a change, so callers may repeat the same request freely.
  if (enabled != static_cast<bool>(SDL_IsTextInputActive())) {
    if (enabled) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

// Drains the whole queue. When several events of one kind are waiting, the last wins: minimised
// then restored leaves paused false, while no such event leaves it unset. With a null input,
// life-cycle events are still reported and input events are discarded.
PlatformEvents Window::Poll(Input* input) {
  PlatformEvents out;
  SDL_Event e;
  auto inject = [&](InputEvent event) {
    if (input) input->Inject(std::move(event));
  };
  // Read once per call; finger positions below are scaled by it.
  glm::ivec2 size = DrawableSize();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(impl->window)) break;  // a shared context's hidden surface
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:  // SDL quits only once every window is closed, the hidden ones too
            out.quit = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            out.paused = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            out.paused = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focused = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focused = false;
            break;
          // SDL sends this for any size change, whether made by the user or by SetSize.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Holding a key makes the system repeat it; skipping repeats gives one KeyDown per press.
        if (e.key.repeat) break;
        std::string name = NameOfKey(e.key.keysym.sym);
        if (name.empty()) break;
        InputEvent event;
        event.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        event.key = name;
        inject(event);
        break;
      }
      // Typed characters come separately from key presses, already passed through the keyboard
      // layout, as UTF-8.
      case SDL_TEXTINPUT: {
        InputEvent event;
        event.type = InputEvent::Type::Text;
        event.text = e.text.text;
        inject(event);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        InputEvent event;
        // The right button carries only its pressed state, with no position. The left button acts
        // as a pointer going down or up.
        if (e.button.button == SDL_BUTTON_RIGHT) {
          event.type = InputEvent::Type::RightButton;
          event.pressed = down;
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          event.type = down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
          event.position = impl->ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        } else {
          // Leaves the outer switch before inject, so other buttons produce no event.
          break;
        }
        inject(event);
        break;
      }
      case SDL_MOUSEMOTION: {
        InputEvent event;
        event.type = InputEvent::Type::PointerMove;
        event.position = impl->ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        inject(event);
        break;
      }
      case SDL_MOUSEWHEEL: {
        InputEvent event;
        event.type = InputEvent::Type::Wheel;
        event.wheel = static_cast<float>(e.wheel.y);
        int mx = 0, my = 0;
        // The wheel event is given the mouse's current position, so that scrolling can go to what
        // lies under it.
        SDL_GetMouseState(&mx, &my);
        event.position = impl->ToPixels(static_cast<float>(mx), static_cast<float>(my));
        inject(event);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        InputEvent event;
        event.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                     : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                              : InputEvent::Type::PointerMove;
        // Finger ids are large numbers; keep them small and above the mouse's 0.
        event.pointerId = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
        // SDL gives finger positions as fractions from the top left. On a drawable 1000 pixels
        // high, y 0.25 becomes 750 from the bottom.
        event.position = {e.tfinger.x * static_cast<float>(size.x), (1 - e.tfinger.y) * static_cast<float>(size.y)};
        inject(event);
        break;
      }
      default:
        break;
    }
  }
  // Checked after the queue is empty, so a signal counts even when SDL has no events.
  if (quitSignal) out.quit = true;
  return out;
}

// Needs the window's context current on this thread, and must run before Swap, after which the
// back buffer's content is undefined. It leaves framebuffer 0 bound and the pack alignment at 1.
bool Window::SaveScreenshot(const std::string& path) const {
  glm::ivec2 size = DrawableSize();
  std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // On a little-endian machine this format stores bytes as R, G, B, A, the order glReadPixels
  // wrote them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // With 720 rows, surface row 0 takes GL row 719. Each row is copied separately because the
  // surface's pitch may exceed four bytes per pixel.
  for (int y = 0; y < size.y; ++y)  // GL rows run bottom-up
    std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                pixels.data() + static_cast<size_t>(size.y - 1 - y) * size.x * 4, static_cast<size_t>(size.x) * 4);
  // Forces alpha to opaque, since whatever alpha drawing left behind would make the PNG
  // see-through. At width 1280, i = 1285 is row 1, column 5.
  for (int i = 0; i < size.x * size.y; ++i)
    static_cast<unsigned char*>(surface->pixels)[(i / size.x) * surface->pitch + (i % size.x) * 4 + 3] = 255;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("cannot save the screenshot {}: {}", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
