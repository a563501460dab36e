/*
 * Keeps a health value and turns it into the widths of two bar layers, a number and a scale pulse.
 * Init stores the values, shows the object and sends a living bar through TakeDamage with 0
 * damage, which snaps the layers to the right width. TakeDamage lowers the health, raises EventDie
 * at 0, then replaces both layer tweens. The yellow layer's handle first holds a delayed call and
 * later the size tween, so killing that one handle stops either stage.
 */
#include "framework/presentation/ui/health_bar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/ui/extensions_sprite_renderer.h"

namespace ostrel {

VANTER_TYPE(ostrel::HealthBar, "Ostrel.Module.HealthBar", ostrel::HealthBarBase);
VANTER_RECORD(ostrel::HealthBar::HealthBarConfig, "Ostrel.Module.HealthBar.HealthBarConfig");

void HealthBar::HealthBarConfig::Describe(engine::Fields<HealthBarConfig>& fields) {
  fields.Add("normalSizeDelta", &HealthBarConfig::normalSizeDelta)
      .Add("delayToChangeHp", &HealthBarConfig::delayToChangeHp)
      .Add("durationChangeRedHp", &HealthBarConfig::durationChangeRedHp)
      .Add("durationChangeYellowHp", &HealthBarConfig::durationChangeYellowHp)
      .Add("scaleUp", &HealthBarConfig::scaleUp)
      .Add("scaleDuration", &HealthBarConfig::scaleDuration)
      .Add("scaleEase", &HealthBarConfig::scaleEase)
      .Add("manuallyInitialize", &HealthBarConfig::manuallyInitialize)
      .Add("defaultHp", &HealthBarConfig::defaultHp);
}

void HealthBar::Describe(engine::Fields<HealthBar>& fields) {
  fields.Add("_root", &HealthBar::_root)
      .Add("_barFrame", &HealthBar::_barFrame)
      .Add("_barYellow", &HealthBar::_barYellow)
      .Add("_barRed", &HealthBar::_barRed)
      .Add("_textHP", &HealthBar::_textHP)
      .Add("_config", &HealthBar::_config);
}

void HealthBar::OnAwake() {
  if (!_root) return;
  // One pulse, up and back, kept for every hit.
  _tweenScale = engine::tween::Scale(*_root, _config.scaleUp, _config.scaleDuration)
                    .SetEase(_config.scaleEase)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
  // Leaves the pulse at its start and still, so nothing moves until TakeDamage jumps into it.
  _tweenScale.Rewind();
  _tweenScale.Pause();
}

void HealthBar::OnStart() {
  if (!_config.manuallyInitialize) Init(_config.defaultHp, _config.defaultHp);
}

void HealthBar::OnDestroy() {
  _tweenChangeRedHp.Kill();
  _tweenChangeYellowHp.Kill();
  // The pulse does not kill itself on finishing, so it has to be ended here.
  _tweenScale.Kill();
}

void HealthBar::ShowNumber() {
  // The cast drops the fraction: 99.9 shows as 99, and a living bar at 0.4 shows 0.
  if (_textHP) _textHP->SetText(fmt::format("{}", static_cast<int>(_health.value())));
}

void HealthBar::Init(float maxHp, float hp) {
  _maxHealth.value(maxHp);
  _health.value(hp);
  ShowNumber();
  Owner().SetActive(true);
  if (_health.value() <= 0) {
    // A bar that starts dead shows empty: the snap below is a damage of 0, which a dead bar ignores.
    _health.value(0);
    ShowNumber();
    // Tweens left from before would go on writing widths over the empty size set below.
    _tweenChangeRedHp.Kill();
    _tweenChangeYellowHp.Kill();
    const glm::vec2 empty{0, _config.normalSizeDelta.y};
    if (_barYellow) ExtensionsSpriteRenderer::TweenSizeDelta(*_barYellow, empty);
    if (_barRed) ExtensionsSpriteRenderer::TweenSizeDelta(*_barRed, empty);
    return;
  }
  if (_barYellow) ExtensionsSpriteRenderer::TweenSizeDelta(*_barYellow, _config.normalSizeDelta);
  if (_barRed) ExtensionsSpriteRenderer::TweenSizeDelta(*_barRed, _config.normalSizeDelta);
  TakeDamage(0, true);
}

void HealthBar::TakeDamage(float damage, bool immediately) {
  if (_health.value() <= 0) return;
  _health.value(_health.value() - damage);
  if (_health.value() <= 0) {
    // Set to exactly 0 so that the equality test further down holds. Listeners of the event read a
    // health of 0, before the layers and the number are updated.
    _health.value(0);
    EventDie.Raise();
  }
  // With maximum 100, health 80 and damage 20 the ratio is 0.6, and the default 15 by 2 layer
  // becomes 9 by 2. A maximum of 0 gives ratio 0 instead of a division by zero.
  float ratio = _maxHealth.value() > 0 ? _health.value() / _maxHealth.value() : 0;
  glm::vec2 target{_config.normalSizeDelta.x * ratio, _config.normalSizeDelta.y};

  _tweenChangeRedHp.Kill();
  _tweenChangeYellowHp.Kill();
  if (_barRed)
    _tweenChangeRedHp = ExtensionsSpriteRenderer::TweenSizeDelta(*_barRed, target, _config.durationChangeRedHp);
  if (_barYellow) {
    engine::Ref<engine::Image> yellow = _barYellow;
    engine::Ref<HealthBar> self(this);
    float duration = _config.durationChangeYellowHp;
    _tweenChangeYellowHp = engine::tween::DelayedCall(
                               _config.delayToChangeHp,
                               [self, yellow, target, duration] {
                                 if (!self || !yellow) return;
                                 self->_tweenChangeYellowHp =
                                     ExtensionsSpriteRenderer::TweenSizeDelta(*yellow, target, duration);
                               },
                               true)
                               .SetTarget(*this);
  }
  if (_tweenScale && _root) {
    float s = _root->LocalScale().x;
    // At scale 1 with the default settings this is 0.25 * 0.5 * (1 / 1.2), about 0.104 s. The
    // clamp keeps the entry point within the first half of scaleDuration.
    float start = _config.scaleDuration * 0.5f * std::clamp(s / _config.scaleUp, 0.0f, 1.0f);
    _tweenScale.Goto(start, true);
  }
  if (_health.value() == 0) Owner().SetActive(false);
  ShowNumber();

  if (immediately) {
    if (_tweenScale) _tweenScale.Complete();
    _tweenChangeRedHp.Complete();
    // Killed so that the delayed call cannot start a new yellow tween after the width is set
    // directly below.
    _tweenChangeYellowHp.Kill();
    if (_barYellow) ExtensionsSpriteRenderer::TweenSizeDelta(*_barYellow, target);
    if (_barRed) ExtensionsSpriteRenderer::TweenSizeDelta(*_barRed, target);
  }
}

}  // namespace ostrel
