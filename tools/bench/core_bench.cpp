// The engine core's budgets: 10,000 components with an empty frame hook cost at most 0.1 ms a frame; a frame in
// which nothing is created, and an event raise, allocate nothing; a 50-object template is copied in at most 50 us.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_loader.h"
#include "engine/object/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "tools/bench/alloc_counter.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kTemplateObjects = 50;
constexpr double kFrame = 1.0 / 60.0;

class Idle : public engine::Behaviour {
 protected:
  void OnUpdate() override { benchmark::ClobberMemory(); }
};
VANTER_TYPE(Idle, "Bench.Idle", engine::Behaviour);

void AllocationsPerIteration(benchmark::State& state, uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(vanter::bench::AllocationCount() - before) /
                                                     static_cast<double>(state.iterations()));
}

// Budget 0.1 ms for the frame, and no allocation: 10,000 enabled behaviours with an empty update.
void BM_FrameWith10000Components(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeSettings{});
  for (int i = 0; i < kComponents / 10; ++i) {
    engine::SceneObject& o = runtime.ActiveScene().CreateObject("Idle");
    for (int k = 0; k < 10; ++k) o.AddComponent<Idle>();
  }
  runtime.Frame(kFrame);  // starts them
  uint64_t before = vanter::bench::AllocationCount();
  for (auto _ : state) runtime.Frame(kFrame);
  AllocationsPerIteration(state, before);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_EventRaise(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeSettings{});
  engine::SceneObject& o = runtime.ActiveScene().CreateObject("Owner");
  engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < 8; ++i) event.Add(o, [&sum](int v) { sum += v; });
  uint64_t before = vanter::bench::AllocationCount();
  for (auto _ : state) event.Raise(1);
  benchmark::DoNotOptimize(sum);
  AllocationsPerIteration(state, before);
}
BENCHMARK(BM_EventRaise);

// Budget 50 us: a template of 50 objects, each with a transform and a behaviour, copied into the scene.
void BM_InstantiateTemplateOf50(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "vanter-bench-content";
  std::filesystem::create_directories(dir / "templates");
  {
    std::ofstream out(dir / "templates" / "fifty.yaml");
    out << "name: Root\nchildren:\n";
    for (int i = 1; i < kTemplateObjects; ++i)
      out << "  - {name: Child" << i << ", position: [" << i << ", 0, 0], components: [{type: Bench.Idle}]}\n";
  }
  engine::RuntimeSettings settings;
  settings.contentDir = dir.string();
  engine::Runtime runtime(settings);
  engine::ContentLoader::LoadFile("templates/fifty.yaml");  // parsed once, like any template in play
  for (auto _ : state) {
    engine::SceneObject& copy = engine::ContentLoader::Instantiate("templates/fifty.yaml");
    state.PauseTiming();
    runtime.Destroy(copy);
    runtime.Frame(kFrame);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplateOf50)->Unit(benchmark::kMicrosecond);

}  // namespace
