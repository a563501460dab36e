// 1,000 running tweens: the cost of one tween update, and the allocations it makes (must be none).
// Budget: 0.05 ms a frame for 1,000 tweens.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tools/bench/alloc_counter.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void CountAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(vanter::bench::AllocationCount() - before) /
                                                      static_cast<double>(state.iterations()));
}

// Value tweens of floats: the tween machinery alone.
void BM_TweenUpdateFloats(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeSettings{});
  engine::TweenSystem& tweens = engine::TweenSystem::Instance();
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    engine::tween::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f + i * 0.001f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::UpdatePhase::Manual);
  }
  tweens.ManualUpdate(kFrame);  // starts them
  uint64_t before = vanter::bench::AllocationCount();
  for (auto _ : state) {
    tweens.ManualUpdate(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_TweenUpdateFloats)->Unit(benchmark::kMicrosecond);

// What the game runs: 1,000 tweens in all, 900 on transforms (move, scale, full-turn spin) and 50 sequences of two.
void BM_TweenUpdateTransforms(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeSettings{});
  engine::TweenSystem& tweens = engine::TweenSystem::Instance();
  engine::Scene& scene = runtime.ActiveScene();
  constexpr int kSequences = 50;
  for (int i = 0; i < kTweens - 2 * kSequences; ++i) {
    engine::Transform& t = scene.CreateObject("o").GetTransform();
    switch (i % 3) {
      case 0:
        engine::tween::LocalMoveY(t, 1, 1).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::tween::Scale(t, 2, 1).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default:
        engine::tween::Rotate(t, {0, 360, 0}, 1, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
  }
  for (int i = 0; i < kSequences; ++i) {
    engine::Transform& t = scene.CreateObject("s").GetTransform();
    engine::tween::NewSequence()
        .Append(engine::tween::LocalMoveX(t, 1, 0.5f))
        .Join(engine::tween::Scale(t, 1.5f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback([] {})
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  tweens.ManualUpdate(kFrame);
  // The tweens run in the normal phase; drive that phase directly, without the rest of the frame.
  runtime.GetTime().deltaTime = kFrame;
  runtime.GetTime().unscaledDeltaTime = kFrame;
  tweens.AfterUpdate();
  uint64_t before = vanter::bench::AllocationCount();
  for (auto _ : state) tweens.AfterUpdate();
  CountAllocations(state, before);
}
BENCHMARK(BM_TweenUpdateTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
