#pragma once
// An engine with a tween system; `x` is a float property that value tweens drive, `log` collects callback names.

#include <string>
#include <vector>

#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tweens = &TweenSystem::Instance();
  }
  /// A manual-phase linear tween of `x` to `end`.
  Tween ToX(float end, float duration) {
    return tween::To<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdatePhase::Manual);
  }
  Sequence ManualSequence() { return tween::NewSequence().SetUpdate(UpdatePhase::Manual); }
  void Step(float seconds) { tweens->ManualUpdate(seconds); }
  std::function<void()> Note(std::string name) {
    return [this, name] { log.push_back(name); };
  }

  TweenSystem* tweens = nullptr;
  float x = 0;
  std::vector<std::string> log;
};

}  // namespace engine::test
