// A whole simulated frame of world 1, without drawing: the game as the driver runs it, with the meadow's own
// population of climbers, with none (the world's own cost), and with 200. Targets: the normal population at
// most 0.25 ms a frame, 200 climbers at most 2 ms, and the frame growing no faster than the population from
// the one to the other, and no heap allocation in a frame while the player stands still. A missed target fails
// the run.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "app/application.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/npc/npc_manager.h"
#include "tools/bench/alloc_counter.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kWarmUpSeconds = 30;  // wings loaded, climbers spread over the walk, the ladder and the falls
constexpr int kMeasuredFrames = 3600;
constexpr double kMaxNormalMs = 0.25;
constexpr double kMaxCrowdMs = 2;
constexpr int kCrowd = 200;

std::map<int, double>& Measured() {
  static std::map<int, double> frames;  // climbers -> ms a frame
  return frames;
}

/// The mean frame of world 1 with `climbers` climbers (-1: the meadow's own number).
double MeanFrameMs(int climbers, int& population, double& allocsPerFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / fmt::format("vanter-bench-world-{}", ::getpid());
  fs::remove_all(data);
  engine::Log::SetVerbose(false);
  app::Options options;
  options.headless = true;
  options.silent = true;
  options.scene = "World1";
  options.dataDir = data.string();
  options.clockUnixMs = 1798794000000;
  double ms = -1;
  {
    app::Application application(options);
    std::string error;
    if (!application.Start(error)) return -1;
    auto* manager = application.Runtime().FindObjectOfType<game::NPCManager>();
    if (!manager) return -1;
    if (climbers >= 0) {
      application.Step(kStep);  // the manager's own spawns
      manager->maxNPCs = climbers;
      if (climbers < manager->GetActiveNPCCount()) manager->DestroyAllNPCs();
      while (manager->GetActiveNPCCount() < climbers) manager->SpawnNPC();
    }
    for (int i = 0; i < static_cast<int>(kWarmUpSeconds / kStep); ++i) application.Step(kStep);
    population = manager->GetActiveNPCCount();
    const uint64_t allocsBefore = vanter::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) application.Step(kStep);
    allocsPerFrame =
        static_cast<double>(vanter::bench::AllocationCount() - allocsBefore) / static_cast<double>(kMeasuredFrames);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kMeasuredFrames;
  }
  fs::remove_all(data);
  return ms;
}

void Run(benchmark::State& state, int climbers, double limitMs) {
  double ms = 0, allocs = 0;
  int population = 0;
  for (auto _ : state) ms = MeanFrameMs(climbers, population, allocs);
  if (ms < 0) {
    state.SkipWithError("world 1 did not start");
    return;
  }
  Measured()[population] = ms;
  state.counters["climbers"] = population;
  state.counters["ms_per_frame"] = ms;
  state.counters["allocs_per_frame"] = allocs;
  fmt::print("simulated frame, player still, {:>3} climbers: {:.3f} ms (target {}), {:.2f} allocations (target {})\n",
             population, ms, limitMs > 0 ? fmt::format("{}", limitMs) : "none", allocs, climbers < 0 ? "0" : "none");
  std::fflush(stdout);
  if (limitMs > 0 && ms > limitMs)
    state.SkipWithError(
        fmt::format("a frame with {} climbers takes {:.3f} ms, over {}", population, ms, limitMs).c_str());
  else if (climbers < 0 && allocs > 0)  // the game as shipped; a crowd is a stress test
    state.SkipWithError(
        fmt::format("a frame with {} climbers allocates {:.2f} times on the heap", population, allocs).c_str());
}

void BM_WorldFrameWithoutClimbers(benchmark::State& state) {
  Run(state, 0, 0);
}
BENCHMARK(BM_WorldFrameWithoutClimbers)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorldFrame(benchmark::State& state) {
  Run(state, -1, kMaxNormalMs);
}
BENCHMARK(BM_WorldFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorldFrameWith200Climbers(benchmark::State& state) {
  Run(state, kCrowd, kMaxCrowdMs);
  auto& m = Measured();
  if (m.size() < 3 || !m.contains(0) || !m.contains(kCrowd)) return;
  auto normal = std::next(m.begin());
  state.counters["us_per_climber"] = (m[kCrowd] - m[0]) / kCrowd * 1000;
  state.counters["us_per_climber_normal"] = (normal->second - m[0]) / normal->first * 1000;
  double growth = m[kCrowd] / normal->second, population = static_cast<double>(kCrowd) / normal->first;
  state.counters["frame_growth"] = growth;
  if (growth > population)
    state.SkipWithError(
        fmt::format("the frame grows {:.1f} times for {:.1f} times the climbers", growth, population).c_str());
}
BENCHMARK(BM_WorldFrameWith200Climbers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
