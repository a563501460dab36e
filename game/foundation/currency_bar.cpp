/*
 * Animates currency counters and the reward bursts that fly to them. A change of the shared amount
 * makes CurrencyBar count towards it. For a reward, the amount is raised first and the event
 * posted afterwards; CurrencyBarSpread then sets the counter back by the reward, spawns the burst
 * and schedules UpdateValue for when the icons arrive. The spread work runs in detached tasks, so
 * they hold handles and check them again after waiting.
 */
#include "game/foundation/currency_bar.h"

#include <cmath>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/tween/tween_codecs.h"
#include "game/foundation/currency_spread.h"
#include "game/foundation/currency_spread_config.h"

namespace game {

VANTER_TYPE(game::CurrencyBar, "Game.CurrencyBar", engine::Behaviour);
VANTER_TYPE(game::CurrencyBarSpread, "Game.CurrencyBarSpread", engine::Behaviour);

namespace {
constexpr double kSnapTolerance = static_cast<double>(0.001f);  // below this a change shows at once
constexpr int kClaimBursts = 5;
constexpr float kClaimRadius = 100;     // pixels
constexpr float kClaimScaleIn = 0.3f;   // seconds
constexpr float kClaimStagger = 0.05f;  // seconds between the claim bursts
}  // namespace

void CurrencyBar::Describe(engine::Fields<CurrencyBar>& fields) {
  fields.Add("_txtCount", &CurrencyBar::_txtCount).Add("_type", &CurrencyBar::_type);
}

void CurrencyBar::OnAwake() {
  // Must come first, since _value() dereferences _amount.
  _amount = DataCurrency::GetShared(_type);
  _currentValue = _value().value();
  UpdateText(_currentValue);
  _amount->eventValueChanged.Add(this, &CurrencyBar::OnAmountChanged);
}

void CurrencyBar::OnDestroy() {
  _tween.Kill();
  // The amount is shared and can outlive this counter, so the listener has to be removed. _amount
  // is null if OnAwake never ran.
  if (_amount) _amount->eventValueChanged.Remove(this, &CurrencyBar::OnAmountChanged);
}

void CurrencyBar::UpdateValue() {
  double amount = _value().value();
  if (std::abs(_currentValue - amount) < kSnapTolerance) {
    UpdateText(amount);
    return;
  }
  // _currentValue is the last target, not the number on screen. If 180 arrives during a count from
  // 100 to 150, the new count runs from 150 to 180.
  double start = _currentValue;
  double end = amount;
  _currentValue = amount;
  _tween.Kill();
  // On the heap because both tween callbacks share it after this method has returned.
  auto progress = std::make_shared<float>(0.0f);
  engine::Ref<CurrencyBar> self(this);
  _tween = engine::tween::To<float>(
               Owner(), [progress] { return *progress; },
               [progress, self, start, end](const float& t) {
                 *progress = t;
                 // The handle guards against a counter destroyed in mid-count. From 100 to 150, a
                 // t of 0.5 shows 125.
                 if (CurrencyBar* bar = self.Get()) bar->UpdateText(start + (end - start) * t);
               },
               1.0f, s_duration)
               .SetUpdate(true);
}

void CurrencyBar::ForceUpdateValue(double newValue) {
  // A tween left running would overwrite the forced text on its next step.
  _tween.Kill();
  _currentValue = newValue;
  UpdateText(newValue);
}

void CurrencyBar::UpdateText(double value) {
  if (engine::Text* text = _txtCount.Get()) text->SetText(ostrel::UtilsNumber::FormatVN_CompactRounded(value, 2));
}

void CurrencyBarSpread::Describe(engine::Fields<CurrencyBarSpread>& fields) {
  fields.Add("_target", &CurrencyBarSpread::_target)
      .Add("_spreadConfig", &CurrencyBarSpread::_spreadConfig)
      .Add("_spreadPrefab", &CurrencyBarSpread::_spreadPrefab)
      .Add("_scaleValue", &CurrencyBarSpread::_scaleValue)
      .Add("_scaleEase", &CurrencyBarSpread::_scaleEase)
      .Add("_scaleDuration", &CurrencyBarSpread::_scaleDuration)
      .Add("_scaleCount", &CurrencyBarSpread::_scaleCount)
      .Add("_isOverlay", &CurrencyBarSpread::_isOverlay);
}

void CurrencyBarSpread::OnAwake() {
  _bar = engine::Ref<CurrencyBar>(GetComponent<CurrencyBar>());
  // Without a bar, Prepare returns false and no burst is played.
  if (!_bar) engine::Log::Error("{}: CurrencyBarSpread needs a CurrencyBar on the same object", Owner().Path());
  // Subscribed until OnDestroy rather than until disabled, so a hidden overlay counter still
  // receives the record it has to wait for.
  ostrel::StaticBus<Event_Currency_SpreadStart>::Subscribe(this, &CurrencyBarSpread::StaticBus_ResourceSpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadClaim>::Subscribe(this, &CurrencyBarSpread::StaticBus_ResourceSpreadClaim);
}

void CurrencyBarSpread::OnDestroy() {
  _sequence.Kill();
  ostrel::StaticBus<Event_Currency_SpreadStart>::Unsubscribe(this, &CurrencyBarSpread::StaticBus_ResourceSpreadStart);
  ostrel::StaticBus<Event_Currency_SpreadClaim>::Unsubscribe(this, &CurrencyBarSpread::StaticBus_ResourceSpreadClaim);
}

void CurrencyBarSpread::StaticBus_ResourceSpreadStart(const Event_Currency_SpreadStart* e) {
  // Only the layer is checked here; Prepare checks the currency. The task takes Info by value
  // because it can outlast the event.
  if (!e || e->Info.IsOverlay != _isOverlay) return;
  // Not a routine of this component: those stop while it is inactive, and the overlay counter is hidden until
  // this record shows it. The task checks its handle after every wait, so it ends with the component.
  HandleSpread(engine::Ref<CurrencyBarSpread>(this), e->Info).Forget();
}

void CurrencyBarSpread::StaticBus_ResourceSpreadClaim(const Event_Currency_SpreadClaim* e) {
  if (!e || e->Info.IsOverlay != _isOverlay) return;
  HandleSpreadClaim(engine::Ref<CurrencyBarSpread>(this), e->Info).Forget();
}

engine::Task<bool> CurrencyBarSpread::Prepare(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info) {
  // The overlay counters are shown by the same record, maybe a frame later.
  while (self && !self->Owner().ActiveInHierarchy()) co_await engine::NextFrame();
  // Checked after the wait, during which the component may have been destroyed.
  if (!self || !self->_spreadConfig || info.Type != self->_spreadConfig->type() || !self->_bar) co_return false;
  // The amount already includes the reward: with 100 coins and a reward of 50 it reads 150, so the
  // counter is set back to 100. This also stops the count that the change itself started.
  self->_bar->ForceUpdateValue(DataCurrency::Get(info.Type).value() - info.Amount);
  co_return true;
}

CurrencySpread* CurrencyBarSpread::Spawn() {
  engine::SceneObject* parent = Owner().Parent();
  engine::SceneObject& burst = engine::ContentLoader::Instantiate(_spreadPrefab, parent);
  burst.SetSiblingIndex(Owner().SiblingIndex());  // drawn just beneath the counter
  // Laid out over the canvas now, so the origin it is given in screen pixels lands where it was meant.
  engine::UiSystem::RebuildLayout(burst);
  auto* spread = burst.GetComponent<CurrencySpread>();
  if (!spread) engine::Log::Error("{}: burst template {} has no CurrencySpread", Owner().Path(), _spreadPrefab);
  return spread;
}

void CurrencyBarSpread::StartCountUp(float delay) {
  // A newer reward replaces a pending count-up without losing the earlier one. After 100 + 50 +
  // 20, the second Prepare sets the counter to 150, and its count ends at the full 170.
  _sequence.Kill();
  engine::Ref<CurrencyBar> bar = _bar;
  _sequence = engine::tween::NewSequence().SetTarget(Owner());
  _sequence.AppendInterval(delay);
  // The callback takes no sequence time, so the pulse starts together with the count. By default
  // it lasts 8 x 0.05 = 0.4 s, within the 0.7 s count.
  _sequence.AppendCallback([bar] {
    if (bar) bar->UpdateValue();
  });
  if (engine::Transform* target = _target.Get())
    _sequence.Append(engine::tween::Scale(*target, _scaleValue, _scaleDuration)
                         .SetEase(_scaleEase)
                         .SetLoops(_scaleCount, engine::LoopType::Yoyo));
}

engine::Task<> CurrencyBarSpread::HandleSpread(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info) {
  if (!co_await Prepare(self, info) || !self) co_return;
  CurrencySpread* spread = self->Spawn();
  if (!spread) co_return;
  glm::vec3 destination = self->_target ? self->_target->Position() : self->Owner().GetTransform().Position();
  spread->Construct(info.StartPosition, destination, info.Amount, info.IsBlackScreen, info.SpreadMode);
  // Without a config the delay is 0 and the count starts without waiting for the icons.
  self->StartCountUp(spread->config() ? spread->config()->reachEndDelay() : 0);
}

engine::Task<> CurrencyBarSpread::HandleSpreadClaim(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info) {
  if (!co_await Prepare(self, info) || !self) co_return;
  // The reward is split evenly: 50 becomes five bursts of 10.
  double perBurst = info.Amount / kClaimBursts;
  float templateDelay = 0;
  for (int i = 0; i < kClaimBursts; ++i) {
    if (!self) co_return;
    // Scatters each burst within kClaimRadius of the start position; z is kept.
    glm::vec2 offset = engine::Random::Shared().InsideUnitCircle() * kClaimRadius;
    glm::vec3 p{info.StartPosition.x + offset.x, info.StartPosition.y + offset.y, info.StartPosition.z};
    CurrencySpread* spread = self->Spawn();
    if (!spread) co_return;
    if (spread->config()) templateDelay = spread->config()->reachEndDelay();
    engine::Transform& t = spread->Owner().GetTransform();
    t.SetPosition(p);
    t.SetLocalScale(glm::vec3(0));
    // The delay adds to the loop's own waits. The last burst (i = 4) spawns at about 0.2 s, starts
    // growing at 0.4 s and reaches full size at 0.7 s.
    engine::tween::Scale(t, 1.0f, kClaimScaleIn).SetEase(engine::Ease::OutBack).SetDelay(i * kClaimStagger);
    // The burst may be destroyed during the wait below, so a raw pointer would not do.
    engine::Ref<CurrencySpread> burst(spread);
    co_await engine::Seconds(kClaimStagger);
    if (!self || !burst) co_return;
    // Read again for each burst, so a target that moved during the wait is still hit.
    glm::vec3 destination = self->_target ? self->_target->Position() : self->Owner().GetTransform().Position();
    burst->Construct(p, destination, perBurst, info.IsBlackScreen, info.SpreadMode);
  }
  // Runs after the fifth wait, about 0.25 s in, and adds 4 x 0.05 + 0.3 = 0.5 s plus the config's
  // delay. The count therefore starts after the last burst has grown to full size.
  self->StartCountUp((kClaimBursts - 1) * kClaimStagger + kClaimScaleIn + templateDelay);
}

}  // namespace game
