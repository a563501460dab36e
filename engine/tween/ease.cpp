/*
 * Maps a normalized time to an eased fraction, with no state kept between calls. Both EaseValue
 * forms end in one switch; simple curves are computed in place, while bounce, elastic and flash
 * share helpers that their variants reach by mirroring, halving or warping time. `overshoot` and
 * `period` change meaning with the ease: elastic reads them as amplitude and period, flash as
 * blink count and weight. Time is not clamped for most eases, so callers supply it in 0..1.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/curve.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kElasticPeriod = 0.3f;        // of the duration, for the in and out forms
constexpr float kElasticInOutPeriod = 0.45f;  // for the in-out form
constexpr float kBackInOutScale = 1.525f;     // the in-out form overshoots by the same ratio on both sides

// Four parabolic arcs that join at 1, because k is d squared. At t = 2/d the second arc's offset
// is 0.5/d, which adds 0.25 to 0.75.
float BounceOut(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float ElasticIn(float t, float amplitude, float period) {
  // The decaying sine does not generally reach exactly 0 at t = 0, so both ends are pinned.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s;
  // asin(1 / amplitude) needs an amplitude of at least 1. At exactly 1 both branches agree, since
  // asin(1) is a quarter turn.
  if (amplitude < 1) {
    amplitude = 1;
    s = period / 4;
  } else {
    s = period / (2 * kPi) * std::asin(1 / amplitude);
  }
  t -= 1;
  return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

// A triangle wave of `count` half-blinks; an odd count ends at 1, an even one at 0. `weight` in -1..1 lowers
// later (positive) or earlier (negative) blinks; the last one always reaches its end.
float FlashWave(float t, float count, float weight) {
  int n = std::max(1, static_cast<int>(std::lround(count)));
  float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
  // At t = 1, x equals n; the cap keeps the last half-blink, with `within` at 1.
  int step = std::min(n - 1, static_cast<int>(x));
  float within = x - static_cast<float>(step);
  bool rising = step % 2 == 0;
  float value = rising ? within : 1 - within;
  float w = std::clamp(weight, -1.0f, 1.0f);
  // With 5 half-blinks and weight 0.5, step 2 has progress 0.5 and is scaled by 0.75. Weight -0.5
  // gives the same there, but scales step 0 by 0.5.
  if (w != 0 && n > 1 && step < n - 1) {
    float progress = static_cast<float>(step) / static_cast<float>(n - 1);
    value *= w > 0 ? 1 - w * progress : 1 + w * (1 - progress);
  }
  return value;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  EaseSpec spec;
  spec.ease = ease;
  return EaseValue(spec, t);
}

float EaseValue(const EaseSpec& spec, float t) {
  const float s = spec.overshoot;
  switch (spec.ease == Ease::Unset ? kDefaultEase : spec.ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1;
      return 1 - t * t * t * t;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * std::pow(t - 1, 4.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 + 16 * std::pow(t - 1, 5.0f);
    case Ease::InExpo:
      // The formula alone gives 2^-10, about 0.001, at t = 0, so 0 is returned outright.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc:
      // max keeps sqrt from a negative argument if t lands slightly above 1.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc:
      t -= 1;
      return std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)))
                      : 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
    case Ease::InElastic:
      return ElasticIn(t, s, spec.period > 0 ? spec.period : kElasticPeriod);
    case Ease::OutElastic:
      // Out is In run backwards and flipped: out(t) = 1 - in(1 - t). InBounce uses the same mirror
      // on BounceOut.
      return 1 - ElasticIn(1 - t, s, spec.period > 0 ? spec.period : kElasticPeriod);
    case Ease::InOutElastic: {
      float p = spec.period > 0 ? spec.period : kElasticInOutPeriod;
      return t < 0.5f ? 0.5f * ElasticIn(2 * t, s, p) : 0.5f + 0.5f * (1 - ElasticIn(2 - 2 * t, s, p));
    }
    case Ease::InBack:
      // With the default overshoot, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088: the
      // value dips below the start first.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack: {
      float k = s * kBackInOutScale;
      if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * (u * u * ((k + 1) * u - k));
      }
      float u = 2 * t - 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * t)) : 0.5f * BounceOut(2 * t - 1) + 0.5f;
    case Ease::Flash:
      // The default overshoot of 1.70158 rounds to 2 half-blinks, so a flash left at its defaults
      // ends at 0.
      return FlashWave(t, s, spec.period);
    case Ease::InFlash:
      return FlashWave(t * t, s, spec.period);
    case Ease::OutFlash:
      return FlashWave(1 - (1 - t) * (1 - t), s, spec.period);
    case Ease::InOutFlash:
      return FlashWave(EaseValue(Ease::InOutQuad, t), s, spec.period);
    case Ease::Zero:
      return 1;
    case Ease::Custom:
      // Without keys to read, a custom ease runs linearly.
      if (!spec.curve || spec.curve->Empty()) return t;
      // On a curve of length 2, t = 0.25 reads the curve at 0.5.
      return spec.curve->Evaluate(t * spec.curve->Length());
  }
  return t;
}

}  // namespace engine
