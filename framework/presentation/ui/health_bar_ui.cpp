/*
 * Shows health as the fill of two images and as text, driven by Init and TakeDamage. Init clears
 * old tweens, presets the fills and, for a living bar, snaps to the true ratio through a damage of
 * 0. TakeDamage replaces both running animations: red starts at once, while the yellow handle
 * holds a delayed call that later puts its own fill tween into the same handle.
 */
#include "framework/presentation/ui/health_bar_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ostrel {

VANTER_TYPE(ostrel::HealthBarUI, "Ostrel.Module.HealthBarUI", ostrel::HealthBarBase);
VANTER_RECORD(ostrel::HealthBarUI::HealthBarConfig, "Ostrel.Module.HealthBarUI.HealthBarConfig");

namespace {

// The accessors hold the image weakly, so a late step writes nothing once it is gone. The caller
// keeps the returned tween in order to kill or complete it.
engine::Tween TweenFill(engine::Image& image, float end, float duration) {
  engine::Ref<engine::Image> target(&image);
  return engine::tween::To<float>(
             image, [target] { return target ? target->FillAmount() : 0.0f; },
             [target](const float& value) {
               if (target) target->SetFillAmount(value);
             },
             end, duration)
      .SetEase(engine::Ease::Linear);
}

}  // namespace

void HealthBarUI::HealthBarConfig::Describe(engine::Fields<HealthBarConfig>& fields) {
  fields.Add("normalSize", &HealthBarConfig::normalSize)
      .Add("delayToChangeHp", &HealthBarConfig::delayToChangeHp)
      .Add("durationChangeRedHp", &HealthBarConfig::durationChangeRedHp)
      .Add("durationChangeYellowHp", &HealthBarConfig::durationChangeYellowHp)
      .Add("scaleDuration", &HealthBarConfig::scaleDuration)
      .Add("scaleEase", &HealthBarConfig::scaleEase);
}

void HealthBarUI::Describe(engine::Fields<HealthBarUI>& fields) {
  fields.Add("_barRed", &HealthBarUI::_barRed)
      .Add("_barYellow", &HealthBarUI::_barYellow)
      .Add("_textHP", &HealthBarUI::_textHP)
      .Add("_config", &HealthBarUI::_config)
      .Add("_useTextPercent", &HealthBarUI::_useTextPercent);
}

void HealthBarUI::OnDestroy() {
  _tweenRed.Kill();
  _tweenYellow.Kill();
}

void HealthBarUI::Init(float maxHp, float hp) {
  _maxHealth = maxHp;
  // Negative starting health counts as 0, which Init shows without raising EventDie.
  _health = std::max(hp, 0.0f);
  // A bar that starts dead shows empty: the snap below is a damage of 0, which a dead bar ignores.
  const float fill = _health > 0 ? 1.0f : 0.0f;
  _tweenRed.Kill();
  _tweenYellow.Kill();
  if (_barRed) _barRed->SetFillAmount(fill);
  if (_barYellow) _barYellow->SetFillAmount(fill);
  _textHP->SetText(fmt::format("{}", static_cast<int>(_health)));
  Owner().SetActive(true);
  TakeDamage(0, true);
}

void HealthBarUI::TakeDamage(float damage, bool immediately) {
  if (_health <= 0) return;
  _health -= damage;
  // This clamp and the early return above make the event fire once per Init, since only Init can
  // raise the health from 0.
  if (_health <= 0) {
    _health = 0;
    EventDie.Raise();
  }
  // Maximum 200, health 150 and damage 50 give 0.5, shown as 50% or as 100. A maximum of 0 gives
  // ratio 0 instead of a division by zero.
  float ratio = _maxHealth > 0 ? _health / _maxHealth : 0;
  // The shortest text that reads back as the same float: 75%, 66.66667%.
  _textHP->SetText(_useTextPercent ? fmt::format("{}%", ratio * 100) : fmt::format("{}", static_cast<int>(_health)));
  if (_health == 0) Owner().SetActive(false);

  _tweenRed.Kill();
  _tweenYellow.Kill();
  if (_barRed) _tweenRed = TweenFill(*_barRed, ratio, _config.durationChangeRedHp);
  if (_barYellow) {
    engine::Ref<engine::Image> yellow = _barYellow;
    // The call fires after this method has returned, when the bar or the image may be gone, so
    // both are held weakly and tested.
    engine::Ref<HealthBarUI> self(this);
    float duration = _config.durationChangeYellowHp;
    _tweenYellow = engine::tween::DelayedCall(
                       _config.delayToChangeHp,
                       [self, yellow, ratio, duration] {
                         if (self && yellow) self->_tweenYellow = TweenFill(*yellow, ratio, duration);
                       },
                       true)
                       .SetTarget(*this);
  }
  if (immediately) {
    _tweenRed.Complete();
    // Killed, not completed: its callback would start a new tween over the fill set next.
    _tweenYellow.Kill();
    if (_barYellow) _barYellow->SetFillAmount(ratio);
    if (_barRed) _barRed->SetFillAmount(ratio);
  }
}

}  // namespace ostrel
