/*
 * Runs a demo panel of two timers, a speed stat and several formatted labels. OnAwake wires the
 * button and the handler chain; OnStart then arms the timers, sets the base speed and loads the
 * saved gains. OnUpdate advances everything by one shared time step before Refresh rewrites the
 * labels, so a tap in Boost, which only queues modifiers and kicks a spring, becomes visible at
 * the next update. Widget references are tested before use, so the panel also runs with some of
 * them unbound.
 */
#include "framework/presentation/gallery/gallery_core_services.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/saturating_cast.h"
#include "engine/core/text_format.h"
#include "engine/math/math.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/extensions_list.h"
#include "framework/core/spring_motion.h"
#include "framework/core/text_utilities.h"
#include "framework/core/time_utils.h"
#include "framework/core/utils_app.h"

namespace ostrel {

VANTER_TYPE(ostrel::GalleryCoreServices, "Ostrel.GalleryCoreServices", engine::Behaviour);

namespace {
constexpr const char* kSpeed = "speed";
constexpr engine::Color kBoosted(1.0f, 0.82f, 0.25f);  // the kit's gold
constexpr engine::Color kUnit(0.66f, 0.89f, 1.0f);
// The pop of the speed figure: a lively spring (radians per second, damping ratio) and the kick of one tap in
// scale per second.
constexpr float kPopFrequency = 24;
constexpr float kPopDamping = 0.3f;
// On a spring of 24 radians per second an undamped kick of 7 would peak at 7 / 24, about 0.29;
// with the damping above it reaches about 0.2, so one tap from rest swells the figure to roughly
// 1.2.
constexpr float kPopKick = 7;

std::string Number(float value) {
  return engine::TextFormat::Format("{0:0.0}", value);
}

/// Above the base: gold, with an arrow.
class BoostedStyle : public chain::HandlerBase<GalleryCoreServices::SpeedLabel> {
 public:
  // The margin is half of the last digit shown: 10.04 over a base of 10 still prints as 10.0 and
  // stays plain. It also absorbs the rounding error left when Refresh subtracts the boosts.
  bool CanHandle(const GalleryCoreServices::SpeedLabel& label) override { return label.value > label.base + 0.05f; }

 protected:
  void ProcessRequest(GalleryCoreServices::SpeedLabel& label) override {
    label.text = TextUtilities::ColorizeText(Number(label.value), kBoosted);
  }
  // Appends to the text, so ProcessRequest must have filled it first; Refresh keeps that order.
  void PostProcessRequest(GalleryCoreServices::SpeedLabel& label) override {
    const auto gain = engine::SaturatingCast<int64_t>(engine::RoundHalfToEven(label.value - label.base));
    label.text += " " + TextUtilities::ColorizeText(UtilsApp::FormatNumberSign(gain), kUnit);
  }
};

/// Anything else: plain.
class PlainStyle : public chain::HandlerBase<GalleryCoreServices::SpeedLabel> {
 public:
  // Accepts boosted labels too, which is why OnAwake registers the more specific style ahead of
  // this one.
  bool CanHandle(const GalleryCoreServices::SpeedLabel&) override { return true; }

 protected:
  void ProcessRequest(GalleryCoreServices::SpeedLabel& label) override { label.text = Number(label.value); }
  void PostProcessRequest(GalleryCoreServices::SpeedLabel&) override {}
};
}  // namespace

void GalleryCoreServices::Describe(engine::Fields<GalleryCoreServices>& fields) {
  fields.Add("_countdownSeconds", &GalleryCoreServices::_countdownSeconds)
      .Add("_baseSpeed", &GalleryCoreServices::_baseSpeed)
      .Add("_boostAmounts", &GalleryCoreServices::_boostAmounts)
      .Add("_boostSeconds", &GalleryCoreServices::_boostSeconds)
      .Add("_saveId", &GalleryCoreServices::_saveId)
      .Add("_countdownText", &GalleryCoreServices::_countdownText)
      .Add("_stopwatchText", &GalleryCoreServices::_stopwatchText)
      .Add("_speedText", &GalleryCoreServices::_speedText)
      .Add("_elapsedText", &GalleryCoreServices::_elapsedText)
      .Add("_clockText", &GalleryCoreServices::_clockText)
      .Add("_boostButton", &GalleryCoreServices::_boostButton);
}

void GalleryCoreServices::OnAwake() {
  speedStyles.AddHandler(std::make_shared<BoostedStyle>());
  speedStyles.AddHandler(std::make_shared<PlainStyle>());
  if (_boostButton) _boostButton->onClick.AddListener(this, &GalleryCoreServices::Boost);
}

void GalleryCoreServices::OnStart() {
  // Replaces the length of 10 that the timer was constructed with by the configured one.
  countdown.Reset(_countdownSeconds);
  countdown.OnTimerStop.Add(*this, [this] { countdown.Start(); });  // round and round
  countdown.Start();
  stopwatch.Start();
  // The base goes in before the load, so a load that throws still leaves the panel with a speed to
  // show.
  stats.ModifyStat(kSpeed, _baseSpeed);
  try {
    stats.Load(_saveId);
  } catch (const std::exception& e) {
    engine::Log::Warning("gallery stats not restored: {}", e.what());
  }
  // Has to be set before Refresh, which measures the open time from it; left at 0, the label would
  // count from the Unix epoch.
  openedUnix = TimeUtils::GetUnixTimeSeconds();
  Refresh();
}

void GalleryCoreServices::Boost() {
  // With no amounts there is nothing to pick, so the tap adds no modifier and no pop.
  if (_boostAmounts.empty()) return;
  // The counter only grows and GetLoop wraps it: with the default amounts 5, 10 and 2 the fourth
  // tap gives 5 again.
  float amount = ExtensionsList::GetLoop(_boostAmounts, boosts++);
  // The same amount goes in twice, as a temporary boost and as a lasting gain. Refresh tells them
  // apart by modifier type, so changing the type here also changes what the label shows as
  // boosted.
  stats.AddModifier(std::make_shared<FlatOverTimeModifier>(kSpeed, amount, _boostSeconds, "boost"));
  stats.AddModifier(std::make_shared<OverTimeModifier>(kSpeed, amount, _boostSeconds, "training"));
  // Added rather than assigned, so quick taps build on the motion still under way.
  popVelocity += kPopKick;
}

void GalleryCoreServices::OnUpdate() {
  float dt = engine::GameTime().deltaTime;
  countdown.Tick(dt);
  stopwatch.Tick(dt);
  stats.Tick(dt);
  // Updates the scale and its velocity in place, pulling the scale toward 1; both must persist
  // between frames for the swing to continue.
  SpringMotion::CalcDampedSimpleHarmonicMotion(popScale, popVelocity, 1, dt, kPopFrequency, kPopDamping);
  if (_speedText) _speedText->GetTransform().SetLocalScale(glm::vec3(popScale));
  Refresh();
}

void GalleryCoreServices::Refresh() {
  if (_countdownText) _countdownText->SetText(TextUtilities::ToClockFormatMMSS(countdown.Time));
  if (_stopwatchText) _stopwatchText->SetText(TextUtilities::ToClockFormatHHMMSS(stopwatch.GetTime()));
  if (_speedText) {
    // Gains for good count as the base; only the timed boost shows as boosted.
    SpeedLabel label{stats.GetStat(kSpeed), stats.GetStat(kSpeed), {}};
    // Takes each running timed boost off the base. With a lasting speed of 12 and boosts of 5 and
    // 10 active, the value is 27, the base becomes 12 and the label reports a gain of 15.
    for (const auto& modifier : stats.GetActiveModifiers())
      if (modifier->ModifierType() == StatModifierType::FlatOverTime) label.base -= modifier->Value();
    speedStyles.Process(label);
    speedStyles.PostProcess(label);
    _speedText->SetText(label.text);
  }
  if (_elapsedText)
    _elapsedText->SetText(
        TextUtilities::ColorizeByKeyword(TimeUtils::FormatElapsedTime(TimeUtils::GetElapsedSeconds(openedUnix)),
                                         {{"d", kUnit}, {"h", kUnit}, {"m", kUnit}, {"s", kUnit}}, false));
  if (_clockText) _clockText->SetText(TimeUtils::FormatTimestamp(TimeUtils::GetUnixTimeSeconds()));
}

// Catches its own exceptions, so a failed write does not reach the engine's pause and quit
// callbacks.
void GalleryCoreServices::Save() {
  try {
    stats.Save(_saveId);
  } catch (const std::exception& e) {
    engine::Log::Warning("gallery stats not saved: {}", e.what());
  }
}

void GalleryCoreServices::OnApplicationPause(bool paused) {
  // A mobile system may end a paused application without a quit call, so going into pause is a
  // save point too; resuming writes nothing.
  if (paused) Save();
}

void GalleryCoreServices::OnApplicationQuit() {
  Save();
}

}  // namespace ostrel
