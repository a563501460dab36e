// Fifteen climbers (a world's population) on the shipped rig and controller, each cross-fading through the
// ground blend: the cost of one animation update and the allocations it makes (must be none).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/content/content_loader.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tools/bench/alloc_counter.h"

namespace {

constexpr int kClimbers = 15;
constexpr float kFrame = 1.0f / 60.0f;

void BM_AnimateClimbers(benchmark::State& state) {
  engine::Runtime runtime(engine::RuntimeSettings{});
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kClimbers; ++i) {
    engine::SceneObject& climber = runtime.ActiveScene().CreateObject("Climber");
    engine::SceneObject& model = engine::ContentLoader::Instantiate("templates/characters/climber_rig.yaml", &climber);
    engine::Animator& a = climber.AddComponent<engine::Animator>();
    a.SetRoot(engine::Ref<engine::SceneObject>(&model));
    a.SetController(engine::AnimatorController::Load("animations/controllers/climber"));
    a.SetFloat("Speed", 0.1f + 0.06f * static_cast<float>(i));  // spread over idle, walk and run
    animators.push_back(&a);
  }
  engine::AnimationSystem& system = engine::AnimationSystem::Instance();
  system.AfterUpdate();
  uint64_t frame = 0;
  uint64_t before = vanter::bench::AllocationCount();
  for (auto _ : state) {
    // Every so often one climber jumps: transitions and cross-fades are part of the measured work.
    engine::Animator* a = animators[frame++ % kClimbers];
    bool air = (frame / kClimbers) % 2 == 1;
    a->SetBool("IsJumping", air);
    a->SetFloat("VelocityZ", air ? 4.0f : -2.0f);
    for (engine::Animator* each : animators) each->Advance(kFrame);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(vanter::bench::AllocationCount() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimateClimbers)->Unit(benchmark::kMicrosecond);

}  // namespace
