// Character-controller cost. Targets: one move costs at most three bare Bullet capsule sweeps measured in the
// same run, and a frame of 200 walking capsules costs at most 0.8 ms. Both fail the run when missed. The
// kinematic motors' frame (a world's 15 characters, and a crowd of 200) is reported beside them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace engine;

constexpr double kMaxMoveInSweeps = 3;
constexpr double kMaxFrameMs = 0.8;
constexpr int kWalkers = 200;
constexpr float kStep = 4.0f / 60;  // walking speed per frame
constexpr float kFall = -0.2f;      // a frame of gravity while standing

// A walled yard with scattered crates, as the game's start area has.
struct Yard {
  Yard() : runtime(RuntimeSettings{}) {
    world = &runtime.AddModule(std::make_unique<PhysicsWorld>());
    AddBox({0, -0.5f, 0}, {120, 1, 120});
    for (int i = 0; i < 40; ++i) AddBox({-50.f + 2.5f * i, 1, (i % 2 ? 30.f : -30.f)}, {1, 2, 1});
    world->SyncTransforms();
  }
  void AddBox(const glm::vec3& at, const glm::vec3& size) {
    SceneObject& o = runtime.ActiveScene().CreateObject("Box");
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
  }
  CharacterController& AddWalker(const glm::vec3& feet) {
    SceneObject& o = runtime.ActiveScene().CreateObject("Walker");
    o.GetTransform().SetPosition(feet);
    auto& c = o.AddComponent<CharacterController>();
    c.SetCenter({0, 1, 0});
    c.Move({0, -0.1f, 0});
    return c;
  }
  Runtime runtime;
  PhysicsWorld* world = nullptr;
};

// Walker i's step in a frame: each walks a circle of about 6.7 units, so the crowd keeps bumping into itself.
glm::vec3 Heading(int i, int frame) {
  const float a = 0.37f * i + 0.01f * frame;
  return {std::cos(a) * kStep, kFall, std::sin(a) * kStep};
}

void BM_BareCapsuleSweep(benchmark::State& state) {
  Yard yard;
  const glm::vec3 from(0, 1.02f, 0);
  for (auto _ : state) benchmark::DoNotOptimize(yard.world->BareCapsuleSweep(from, from + Heading(1, 0), 0.5f, 2));
}
BENCHMARK(BM_BareCapsuleSweep);

void BM_ControllerMove(benchmark::State& state) {
  Yard yard;
  auto& walker = yard.AddWalker({0, 0.02f, 0});
  int frame = 0;
  for (auto _ : state) walker.Move(Heading(1, ++frame));  // circles on the floor, now and then against a crate
}
BENCHMARK(BM_ControllerMove);

template <class F>
double NanosecondsPerCall(int calls, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Both costs in one run, so machine load affects them alike.
void BM_MoveInBareSweeps(benchmark::State& state) {
  Yard yard;
  auto& walker = yard.AddWalker({0, 0.02f, 0});
  const glm::vec3 from(0, 1.02f, 0);
  constexpr int kCalls = 20000;
  double ratio = 0;
  for (auto _ : state) {
    const double sweep = NanosecondsPerCall(kCalls, [&](int) {
      benchmark::DoNotOptimize(yard.world->BareCapsuleSweep(from, from + Heading(1, 0), 0.5f, 2));
    });
    const double move = NanosecondsPerCall(kCalls, [&](int i) { walker.Move(Heading(1, i)); });
    ratio = move / sweep;
  }
  state.counters["sweeps_per_move"] = ratio;
  if (ratio > kMaxMoveInSweeps)
    state.SkipWithError(fmt::format("a controller move costs {:.2f} bare capsule sweeps, over 3", ratio).c_str());
}
BENCHMARK(BM_MoveInBareSweeps)->Iterations(3);

void BM_TwoHundredWalkers(benchmark::State& state) {
  Yard yard;
  std::vector<CharacterController*> walkers;
  for (int i = 0; i < kWalkers; ++i)
    walkers.push_back(&yard.AddWalker({-40.f + 4 * (i % 20), 0.02f, -20.f + 4 * (i / 20)}));
  int frame = 0;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWalkers; ++i) walkers[i]->Move(Heading(i, frame));
    ++frame;
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double meanMs = totalMs / static_cast<double>(state.iterations());

  state.counters["ms_per_frame"] = meanMs;
  if (meanMs > kMaxFrameMs)
    state.SkipWithError(fmt::format("200 walking capsules take {:.3f} ms a frame, over 0.8", meanMs).c_str());
}
BENCHMARK(BM_TwoHundredWalkers)->Iterations(1200)->Unit(benchmark::kMillisecond);

// Walks its motor along the ground round a circle like the walkers above, and falls with the game's gravity.
struct CircleWalker : ICharacterController {
  KinematicCharacterMotor* motor = nullptr;
  int index = 0;
  int step = 0;
  void UpdateVelocity(glm::vec3& v, float dt) override {
    const glm::vec3 h = Heading(index, ++step) / kStep * 4.5f;
    const auto& ground = motor->GroundingStatus();
    if (ground.IsStableOnGround)
      v = motor->GetDirectionTangentToSurface({h.x, 0, h.z}, ground.GroundNormal) * 4.5f;
    else
      v = glm::vec3(h.x, v.y - 30 * dt, h.z);
  }
  void UpdateRotation(glm::quat&, float) override {}
  void BeforeCharacterUpdate(float) override {}
  void PostGroundingUpdate(float) override {}
  void AfterCharacterUpdate(float) override {}
  bool IsColliderValidForCollisions(Collider&) override { return true; }
  void OnGroundHit(Collider&, const glm::vec3&, const glm::vec3&, HitStabilityReport&) override {}
  void OnMovementHit(Collider&, const glm::vec3&, const glm::vec3&, HitStabilityReport&) override {}
  void ProcessHitStabilityReport(Collider&, const glm::vec3&, const glm::vec3&, const glm::vec3&, const glm::quat&,
                                 HitStabilityReport&) override {}
  void OnDiscreteCollisionDetected(Collider&) override {}
};

// Whole frames (one physics step each) of N walking motors in the yard.
void BM_MotorsWalking(benchmark::State& state) {
  Yard yard;
  const int count = static_cast<int>(state.range(0));
  std::vector<CircleWalker> walkers(count);
  for (int i = 0; i < count; ++i) {
    SceneObject& o = yard.runtime.ActiveScene().CreateObject("Motor");
    o.GetTransform().SetPosition({-40.f + 4 * (i % 20), 0.02f, -20.f + 4 * (i / 20)});
    auto& motor = o.AddComponent<KinematicCharacterMotor>();
    walkers[i].motor = &motor;
    walkers[i].index = i;
    motor.CharacterController = &walkers[i];
  }
  for (int i = 0; i < 10; ++i) yard.runtime.Frame(1.0 / 60);  // settle on the floor
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    yard.runtime.Frame(1.0 / 60);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_frame"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MotorsWalking)->Arg(15)->Arg(200)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
