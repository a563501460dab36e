#pragma once
// The framework gallery's panel of core services at work: a countdown that rewinds itself, a stopwatch, a
// speed stat that each BOOST tap raises for good (spread over seconds) and for a while, by amounts taken in
// turn from a list (the speed figure pops on a damped spring at each tap), and the time the panel has been open
// by the engine's clock. The speed label's style is
// picked by a chain of handlers. Times are game seconds.
// Pending speed gains are written to the panel's stat file when the application pauses or quits and are
// picked up again the next time the panel starts.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "framework/core/chain_of_responsibility.h"
#include "framework/core/stat_controller.h"
#include "framework/core/timer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ostrel {

class GalleryCoreServices : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<GalleryCoreServices>& fields);

  /// What the speed label shows; the chain fills `text`.
  struct SpeedLabel {
    float value = 0;
    float base = 0;
    std::string text;
  };

  float _countdownSeconds = 10;  ///< Length of the countdown.
  float _baseSpeed = 10;
  /// Speed added for `_boostSeconds`, and gained for good over the same time: one amount per tap, round and round.
  std::vector<float> _boostAmounts = {5, 10, 2};
  float _boostSeconds = 4;
  std::string _saveId = "gallery";  ///< Names the stat file.

  void Boost();

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Refresh();
  void Save();

  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Text> _stopwatchText;
  engine::Ref<engine::Text> _speedText;
  engine::Ref<engine::Text> _elapsedText;
  engine::Ref<engine::Text> _clockText;
  engine::Ref<engine::Button> _boostButton;

  CountdownTimer countdown{10};
  StopwatchTimer stopwatch;
  StatController stats;
  chain::ChainManager<SpeedLabel> speedStyles;
  int64_t openedUnix = 0;
  int64_t boosts = 0;
  float popScale = 1;  // the speed figure's scale, sprung back to 1
  float popVelocity = 0;
};

}  // namespace ostrel
