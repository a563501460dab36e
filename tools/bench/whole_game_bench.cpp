// The whole game as a player runs it, each figure beside its target:
// - drawn frames at 1280x720 on the software rasteriser (the offscreen driver): the hub at the start, on the
//   ladder at 6,000 display metres (1,500 units up), falling from there, and the pet inventory open with 60
//   pets; their median against 16.7 ms and against 16 bare full-screen fills of the same renderer; draw calls
//   (3D passes and the interface) at most 100 a frame;
// - the worst simulated frame while the inventory popup opens and while an equipped pet loads, at most 4 ms;
// - the splash's first drawn frame from the application's construction (0.5 s) and a world load (0.3 s),
//   both inside this process: the program's own start-up before main() is not counted;
// - a save of every loaded record with 60 pets, 2 ms, its flushes to disk aside (the disk's own speed is not
//   the game's): the run's first, which writes every file (later saves skip unchanged records; printed too);
// - the process's peak resident memory, 250 MiB.
// A missed target marks its benchmark with an error; every figure is still printed as a counter.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"
#include "framework/core/data_block.h"
#include "game/climbing/characters/player.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/foundation/pet_records.h"
#include "tools/drive/driver.h"
#include "tools/drive/script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60;
constexpr int kDrawnFrames = 24;  // per situation; a software frame is tens of milliseconds
constexpr double kMaxFrameMs = 16.7;
constexpr double kMaxFillRatio = 16;
constexpr int kMaxDrawCalls = 100;
constexpr double kMaxHitchMs = 4;
constexpr double kMaxSplashSeconds = 0.5;
constexpr double kMaxWorldLoadSeconds = 0.3;
constexpr double kMaxSaveMs = 2;
constexpr double kMaxPeakMiB = 250;
constexpr float kLadderHeight = 1500;  // units; the height display shows four metres a unit
constexpr int kPets = 60;
constexpr int kSaves = 20;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// A fresh data folder, removed with the object.
struct DataFolder {
  fs::path path = fs::temp_directory_path() / fmt::format("vanter-bench-game-{}", ::getpid());
  DataFolder() { fs::remove_all(path); }
  ~DataFolder() { fs::remove_all(path); }
};

/// Saves `count` pets of every kind in turn, the strongest equipped, through the game's own records.
bool SeedPets(const std::string& dataDir, int count) {
  engine::RuntimeSettings settings;
  settings.dataDir = dataDir;
  engine::Runtime runtime(settings);
  const auto& configs = game::FactoryPet::Configs();
  if (configs.empty()) return false;
  for (int i = 0; i < count; ++i)
    if (!game::DataInventory::TryAddNewPet(configs[static_cast<size_t>(i) % configs.size()].Get())) return false;
  game::DataPet::EquipTopBestPets();
  game::DataInventory::SortNonEquippedPets();
  ostrel::CDataBlockHelper::SaveAll();
  return true;
}

app::Options GameOptions(const std::string& dataDir, const std::string& scene) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  engine::Log::SetVerbose(false);
  app::Options options;
  options.headless = true;
  options.silent = true;
  options.scene = scene;
  options.dataDir = dataDir;
  options.width = 1280;
  options.height = 720;
  options.clockUnixMs = 1798794000000;
  return options;
}

struct DrawCalls {
  int world = 0;      ///< The renderer's passes.
  int interface = 0;  ///< The canvases.
  int Total() const { return world + interface; }
};

/// One simulated frame and its drawing, as the game shows it, finished on the rasteriser.
double DrawnFrameMs(app::Application& application, DrawCalls& drawCalls) {
  auto* renderer = engine::Renderer::Find();
  auto* ui = engine::UiSystem::Find();
  const glm::ivec2 size = application.ScreenSize();
  const auto start = Clock::now();
  application.Step(kStep);
  renderer->DrawNow();
  if (ui) ui->Draw(size.x, size.y);
  renderer->Finish();
  const double ms = MsSince(start);
  drawCalls = {renderer->Stats().drawCalls, ui ? ui->LastDrawCalls() : 0};
  return ms;
}

struct Situation {
  std::vector<double> frames;
  DrawCalls mostDrawCalls;  ///< Of the frame with the most.
};

Situation MeasureDrawn(app::Application& application) {
  Situation s;
  for (int i = 0; i < kDrawnFrames; ++i) {
    DrawCalls calls;
    s.frames.push_back(DrawnFrameMs(application, calls));
    if (calls.Total() > s.mostDrawCalls.Total()) s.mostDrawCalls = calls;
  }
  return s;
}

bool Play(drive::Driver& driver, const std::string& script, std::string& error) {
  drive::ParseResult parsed = drive::ParseScript(script);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return false;
  }
  if (!driver.Play(parsed.commands)) {
    error = "the script failed: " + script;
    return false;
  }
  return true;
}

/// Figures gathered once, by the first benchmark that needs them.
struct Figures {
  std::string error;
  std::map<std::string, Situation> drawn;
  double fillMs = 0;
  double popupWorstMs = 0;
  double petLoadWorstMs = 0;
  double saveMs = 0;           ///< Every record written.
  double unchangedSaveMs = 0;  ///< Nothing changed since the last save.
};

/// The worst frame the driver steps while `script` runs.
double WorstFrameMs(drive::Driver& driver, const std::string& script, std::string& error) {
  double worst = 0;
  driver.SetFrameObserver([&](double ms) { worst = std::max(worst, ms); });
  bool ok = Play(driver, script, error);
  driver.SetFrameObserver(nullptr);
  return ok ? worst : -1;
}

void MeasureHubAndInventory(Figures& f) {
  DataFolder data;
  if (!SeedPets(data.path.string(), kPets)) {
    f.error = "the pets could not be saved";
    return;
  }
  app::Application application(GameOptions(data.path.string(), "World1"));
  if (!application.Start(f.error)) return;
  drive::Driver driver(application);
  if (!Play(driver, "until Player 10\nuntil InventoryButton 10\nwait 2", f.error)) return;
  f.drawn["hub"] = MeasureDrawn(application);

  auto* renderer = engine::Renderer::Find();
  std::vector<double> fills;
  for (int i = 0; i < kDrawnFrames; ++i) {
    const auto start = Clock::now();
    renderer->FillScreen(engine::Color{0.2f, 0.4f, 0.8f, 1});
    renderer->Finish();
    fills.push_back(MsSince(start));
  }
  f.fillMs = Median(fills);

  f.popupWorstMs = WorstFrameMs(driver, "tap InventoryButton\nwait 1", f.error);
  if (f.popupWorstMs < 0) return;
  f.drawn["inventory"] = MeasureDrawn(application);
  // The strongest pet leaves its place and comes back: its model loads and it follows the player again.
  f.petLoadWorstMs = WorstFrameMs(driver,
                                  "tap Content/Slot0\nwait 0.5\ntap Root/Unequip\nwait 0.5\n"
                                  "tap Content/Slot0\nwait 0.5\ntap Root/Equip\nwait 1",
                                  f.error);
  if (f.petLoadWorstMs < 0) return;

  // The first save of the run writes every record; later ones skip the records that have not changed.
  engine::AtomicFile::SetFlushToDisk(false);
  auto start = Clock::now();
  ostrel::CDataBlockHelper::SaveAll();
  f.saveMs = MsSince(start);
  start = Clock::now();
  for (int i = 0; i < kSaves; ++i) ostrel::CDataBlockHelper::SaveAll();
  f.unchangedSaveMs = MsSince(start) / kSaves;
  engine::AtomicFile::SetFlushToDisk(true);
}

void MeasureLadderAndFall(Figures& f) {
  DataFolder data;
  app::Application application(GameOptions(data.path.string(), "World1"));
  if (!application.Start(f.error)) return;
  drive::Driver driver(application);
  if (!Play(driver, "until Player 10\nwalk-to LadderEntrance 20\nkey down W\nwait 2", f.error)) return;
  engine::SceneObject* player = application.Runtime().FindObject("Player");
  auto* climb = player ? player->GetComponent<game::ClimbController>() : nullptr;
  if (!climb || !climb->IsClimbing()) {
    f.error = "the player is not on the ladder";
    return;
  }
  // Up the ladder at once: the controller adopts a written position on its next move.
  glm::vec3 at = player->GetTransform().Position();
  player->GetTransform().SetPosition({at.x, kLadderHeight, at.z});
  if (!Play(driver, "wait 2", f.error)) return;
  if (!climb->IsClimbing() || player->GetTransform().Position().y < kLadderHeight) {
    f.error = fmt::format("the player left the ladder up high, at {:.0f}", player->GetTransform().Position().y);
    return;
  }
  f.drawn["ladder"] = MeasureDrawn(application);
  if (!Play(driver, "key up W\nkey press Space\nwait 1", f.error)) return;
  f.drawn["falling"] = MeasureDrawn(application);
}

const Figures& Gathered() {
  static const Figures figures = [] {
    Figures f;
    MeasureHubAndInventory(f);
    if (f.error.empty()) MeasureLadderAndFall(f);
    return f;
  }();
  return figures;
}

/// Prints one figure beside its target (a marked run prints no counters, so every figure gets its line).
void Line(const std::string& figure, double value, double target, const char* unit) {
  fmt::print("{:<52} {:>9.3f} {:<4} target {:>7.2f} {:<4} {}\n", figure, value, unit, target, unit,
             value <= target ? "met" : "MISSED");
  std::fflush(stdout);
}

/// Marks the benchmark when a figure misses its target.
void Check(benchmark::State& state, bool within, const std::string& what) {
  if (!within) state.SkipWithError(what.c_str());
}

/// From the application's construction to the splash's first drawn frame, then the first world's load.
void BM_StartAndWorldLoad(benchmark::State& state) {
  double splash = -1, world = -1;
  std::string error;
  for (auto _ : state) {
    DataFolder data;
    const auto start = Clock::now();
    app::Application application(GameOptions(data.path.string(), ""));
    if (!application.Start(error)) break;
    DrawCalls calls;
    DrawnFrameMs(application, calls);
    splash = MsSince(start) / 1000;
    const auto load = Clock::now();
    engine::SceneManager::LoadScene("World1");
    auto loaded = [&] { return application.Runtime().FindObject("Player") != nullptr; };
    for (int i = 0; i < 600 && !loaded(); ++i) application.Step(kStep);
    if (!loaded()) error = "world 1 did not load";
    world = MsSince(load) / 1000;
  }
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Line("start to the splash's first frame (in process)", splash, kMaxSplashSeconds, "s");
  Line("world load (in process)", world, kMaxWorldLoadSeconds, "s");
  state.counters["splash_s"] = splash;
  state.counters["splash_target_s"] = kMaxSplashSeconds;
  state.counters["world_load_s"] = world;
  state.counters["world_target_s"] = kMaxWorldLoadSeconds;
  Check(state, splash <= kMaxSplashSeconds && world <= kMaxWorldLoadSeconds,
        fmt::format("splash {:.2f} s (target {}), world load {:.2f} s (target {})", splash, kMaxSplashSeconds, world,
                    kMaxWorldLoadSeconds));
}
BENCHMARK(BM_StartAndWorldLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawnFrames(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Gathered());
  const Figures& f = Gathered();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  std::vector<double> all;
  int calls = 0;
  for (const auto& [name, s] : f.drawn) {
    state.counters[name + "_median_ms"] = Median(s.frames);
    state.counters[name + "_draw_calls"] = s.mostDrawCalls.Total();
    all.insert(all.end(), s.frames.begin(), s.frames.end());
    calls = std::max(calls, s.mostDrawCalls.Total());
  }
  const double median = Median(all);
  for (const auto& [name, s] : f.drawn) {
    Line("drawn frame, " + name + ", median", Median(s.frames), kMaxFrameMs, "ms");
    Line(fmt::format("draw calls, {} (world {}, interface {})", name, s.mostDrawCalls.world, s.mostDrawCalls.interface),
         s.mostDrawCalls.Total(), kMaxDrawCalls, "");
  }
  Line("drawn frame, all four, median", median, kMaxFrameMs, "ms");
  fmt::print("{:<52} {:>9.3f} ms   (the yardstick below)\n", "bare full-screen fill, median", f.fillMs);
  Line("drawn frame in full-screen fills", f.fillMs > 0 ? median / f.fillMs : 0, kMaxFillRatio, "");
  state.counters["median_ms"] = median;
  state.counters["target_ms"] = kMaxFrameMs;
  state.counters["fill_ms"] = f.fillMs;
  state.counters["fills_per_frame"] = f.fillMs > 0 ? median / f.fillMs : 0;
  state.counters["target_fills"] = kMaxFillRatio;
  state.counters["max_draw_calls"] = calls;
  state.counters["target_draw_calls"] = kMaxDrawCalls;
  std::string misses;
  if (median > kMaxFrameMs) misses += fmt::format("median frame {:.1f} ms over {} ms; ", median, kMaxFrameMs);
  if (f.fillMs > 0 && median / f.fillMs > kMaxFillRatio)
    misses += fmt::format("{:.1f} fills a frame over {}; ", median / f.fillMs, kMaxFillRatio);
  if (calls > kMaxDrawCalls) misses += fmt::format("{} draw calls over {}; ", calls, kMaxDrawCalls);
  Check(state, misses.empty(), misses);
}
BENCHMARK(BM_DrawnFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorstFrameWhileLoading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Gathered());
  const Figures& f = Gathered();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  Line("worst simulated frame, popup opening", f.popupWorstMs, kMaxHitchMs, "ms");
  Line("worst simulated frame, pet loading", f.petLoadWorstMs, kMaxHitchMs, "ms");
  state.counters["popup_worst_ms"] = f.popupWorstMs;
  state.counters["pet_load_worst_ms"] = f.petLoadWorstMs;
  state.counters["target_ms"] = kMaxHitchMs;
  Check(state, f.popupWorstMs <= kMaxHitchMs && f.petLoadWorstMs <= kMaxHitchMs,
        fmt::format("worst frame {:.2f} ms (popup), {:.2f} ms (pet) over {} ms", f.popupWorstMs, f.petLoadWorstMs,
                    kMaxHitchMs));
}
BENCHMARK(BM_WorstFrameWhileLoading)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveWith60Pets(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Gathered());
  const Figures& f = Gathered();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  Line("save of every record, 60 pets, fsync aside", f.saveMs, kMaxSaveMs, "ms");
  fmt::print("{:<52} {:>9.3f} ms\n", "the same save again, nothing changed", f.unchangedSaveMs);
  state.counters["save_ms"] = f.saveMs;
  state.counters["target_ms"] = kMaxSaveMs;
  Check(state, f.saveMs <= kMaxSaveMs, fmt::format("a save takes {:.2f} ms, over {} ms", f.saveMs, kMaxSaveMs));
}
BENCHMARK(BM_SaveWith60Pets)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The process's high-water mark so far: every benchmark before this one, the drawn game included.
void BM_PeakMemory(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Gathered());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double mib = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  Line("peak resident memory", mib, kMaxPeakMiB, "MiB");
  state.counters["peak_MiB"] = mib;
  state.counters["target_MiB"] = kMaxPeakMiB;
  Check(state, mib <= kMaxPeakMiB, fmt::format("peak memory {:.0f} MiB over {}", mib, kMaxPeakMiB));
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
