#include "app/application.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/ui_system.h"
#include "framework/core/pool_prefab.h"
#include "framework/core/scene_loader.h"
#include "framework/presentation/internet/internet_helper.h"
#include "framework/presentation/world/utils_gui.h"
#include "framework/presentation/world/world_canvas.h"
#include "game/foundation/game_master_init.h"

namespace app {

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "vanter").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "vanter").string();
  return "vanter-data";
}

namespace {
/// An installed game finds its content beside its binary (bin/../share/vanter/content); a build uses the
/// source tree's.
std::string InstalledContentDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  auto content = exe.parent_path().parent_path() / "share" / "vanter" / "content";
  return std::filesystem::exists(content / "scenes" / "build.yaml", ec) ? content.string() : std::string();
}
}  // namespace

Application::Application(Options o) : options(std::move(o)) {
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (options.contentDir.empty()) options.contentDir = InstalledContentDir();
}

Application::~Application() {
  Quit();
  runtime.reset();  // modules release their GL objects while the context still exists
  window.reset();
}

bool Application::Start(std::string& error) {
  engine::WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.fullscreen = options.fullscreen;
  ws.hidden = options.headless;
  ws.vsync = !options.headless;
  window = engine::Window::Create(ws, error);
  if (!window) return false;

  engine::RuntimeSettings rs;
  rs.contentDir = options.contentDir;
  rs.dataDir = options.dataDir;
  rs.appVersion = VANTER_VERSION;
  rs.seed = options.seed;
  rs.fixedTimeStep = options.headless;
  rs.fps = options.fps;
  if (options.clockUnixMs) {
    manualClock = std::make_shared<engine::ManualClock>(*options.clockUnixMs);
    rs.clock = manualClock;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  runtime = std::make_unique<engine::Runtime>(rs);
  runtime->GetTime().targetFrameRate = options.fps;
  ostrel::InternetHelper::SetProbeAddress(options.probeUrl);

  // Module order is phase order within each hook: input first, then physics, sound and the interface.
  runtime->AddModule(std::make_unique<engine::Input>());
  runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
  engine::AudioSettings audio;
  if (options.silent) audio.output = engine::AudioSettings::Output::Silent;
  runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
  runtime->AddModule(std::make_unique<engine::HttpClient>());
  runtime->AddModule(std::make_unique<engine::TweenSystem>());
  auto& ui = runtime->AddModule(std::make_unique<engine::UiSystem>(options.contentDir));
  auto& renderer = runtime->AddModule(std::make_unique<engine::Renderer>());
  if (options.debug) runtime->AddModule(std::make_unique<engine::DebugConsole>(engine::UiSystem::kDefaultFontPath));
  renderer.SetDrawing(!options.headless);  // the driver draws only for screenshots
  ui.SetScreenSize(window->DrawableSize());
  renderer.SetScreenSize(window->DrawableSize());
  // The world hidden behind the interface's opaque panels is not drawn, and the interface builds its draw lists
  // while the rasteriser draws the world.
  renderer.SetOccluderSource(
      [&ui](glm::ivec2 screen, std::vector<glm::vec4>& rects) { ui.CollectOccluders(screen, rects); });
  renderer.SetWorkWhileRasterising([&ui] { return ui.PrepareDrawLists(); });
  // A second context issues a share of the world's large passes on a thread of its own.
  std::string shareError;
  if (auto shared = window->CreateSharedContext(shareError))
    renderer.DrawAlsoOn(std::move(shared));
  else
    engine::Log::Info("drawing on one thread only: {}", shareError);

  try {
    engine::ContentLoader::LoadLayers();
  } catch (const engine::ContentError& e) {
    error = e.what();
    return false;
  }
  if (options.scene.empty()) {
    engine::SceneManager::LoadScene(0);
  } else {
    engine::SceneManager::LoadScene(options.scene);
  }
  if (engine::Log::ErrorCount() > 0 && runtime->ActiveScene().Roots().empty()) {
    error = "the first scene did not load";
    return false;
  }
  // The start-up hooks, once the first scene is in: the pools' scene-change handler (which makes the callback
  // hub), the transition screen, the interface canvas caches, then the game's. A configuration asset that is
  // missing or does not read ends the start here, with its path.
  try {
    ostrel::PoolPrefabGlobal::Init();
    ostrel::SceneLoaderHelper::LazyInit();
    ostrel::UtilsGUI::Init();
    ostrel::WorldCanvasManager::Init();
    game::GameMasterInit::RuntimeInit();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

engine::Input& Application::Input() {
  return *runtime->FindModule<engine::Input>();
}

glm::ivec2 Application::ScreenSize() const {
  return window ? window->DrawableSize() : glm::ivec2(options.width, options.height);
}

void Application::Resize(int width, int height) {
  if (window) window->SetSize(width, height);
  ApplyScreenSize();
}

void Application::ApplyScreenSize() {
  glm::ivec2 size = ScreenSize();
  if (auto* ui = engine::UiSystem::Find()) ui->SetScreenSize(size);
  if (auto* renderer = engine::Renderer::Find()) renderer->SetScreenSize(size);
}

void Application::ApplyPlatformEvents() {
  engine::PlatformEvents events = window->Poll(runtime->FindModule<engine::Input>());
  if (events.quit) quitRequested = true;
  if (events.paused) runtime->SetPaused(*events.paused);
  if (events.focused) runtime->SetFocus(*events.focused);
  if (events.resized) ApplyScreenSize();
}

bool Application::Step(double seconds) {
  if (quitDone) return false;
  ApplyPlatformEvents();
  if (quitRequested) {
    Quit();
    return false;
  }
  runtime->Frame(seconds);
  if (manualClock) manualClock->Advance(seconds);
  if (runtime->IsQuitRequested()) quitRequested = true;  // the game asked to end (the debug clear-data button)
  Draw();
  if (auto* ui = engine::UiSystem::Find()) window->SetTextInput(ui->WantsTextInput());
  return !quitRequested;
}

void Application::Draw() {
  if (options.headless) return;
  glm::ivec2 size = window->DrawableSize();
  if (auto* ui = engine::UiSystem::Find()) ui->Draw(size.x, size.y);
  window->Swap();
}

int Application::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int appliedVSync = -1;
  while (true) {
    auto now = clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!Step(seconds)) break;
    if (runtime->IsPaused()) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // minimised
    // The frame rate a scene asked for: the display paces frames while vertical sync is on, else the target rate.
    const engine::Time& time = runtime->GetTime();
    if (time.vSyncCount != appliedVSync) {
      appliedVSync = time.vSyncCount;
      window->SetVSync(appliedVSync > 0);
    }
    if (appliedVSync <= 0 && time.targetFrameRate > 0)
      std::this_thread::sleep_until(
          now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / time.targetFrameRate)));
  }
  return engine::Log::ErrorCount() > 0 ? 1 : 0;
}

void Application::Quit() {
  if (quitDone || !runtime) return;
  quitDone = true;
  runtime->Quit();
}

bool Application::SaveScreenshot(const std::string& path) {
  if (!window) return false;
  if (options.headless) {
    glm::ivec2 size = window->DrawableSize();
    if (auto* renderer = engine::Renderer::Find()) renderer->DrawNow();
    if (auto* ui = engine::UiSystem::Find()) ui->Draw(size.x, size.y);
  }
  return window->SaveScreenshot(path);
}

}  // namespace app
