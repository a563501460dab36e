#include "game/climbing/reward/cup_reward_area.h"

#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/reward/hud_ease.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::CupRewardArea, "Torvane.Environment.CupRewardArea", engine::Behaviour);

void CupRewardArea::Describe(engine::Fields<CupRewardArea>& fields) {
  fields.Add("cup", &CupRewardArea::cup)
      .Add("hoverDistance", &CupRewardArea::hoverDistance)
      .Add("hoverDuration", &CupRewardArea::hoverDuration)
      .Add("disappearDuration", &CupRewardArea::disappearDuration)
      .Add("rotationSpeed", &CupRewardArea::rotationSpeed)
      .Add("cupRewardAmount", &CupRewardArea::cupRewardAmount);
}

void CupRewardArea::OnStart() {
  engine::SceneObject* model = cup.Get();
  if (!model) return;
  engine::Transform& t = model->GetTransform();
  originalPosition = t.LocalPosition();
  originalScale = t.LocalScale();
  originalRotation = t.LocalRotation();
  started = true;
  StartAnimations();
}

void CupRewardArea::StopAnimations() {
  StopRoutine(hoverTween);
  StopRoutine(rotateTween);
  hoverTween = rotateTween = {};
}

void CupRewardArea::StartAnimations() {
  StopAnimations();
  engine::Ref<CupRewardArea> self(this);
  hoverTween = StartRoutine(Hover(self));
  rotateTween = StartRoutine(Spin(self));
}

engine::Task<> CupRewardArea::Hover(engine::Ref<CupRewardArea> self) {
  // Back and forth between where the cup is and hoverDistance above its starting height, eased at both ends.
  float from = self->cup->GetTransform().LocalPosition().y;
  float to = self->originalPosition.y + self->hoverDistance;
  float elapsed = 0;
  for (;;) {
    co_await engine::NextFrame{};
    engine::SceneObject* model = self->cup.Get();
    if (!model) co_return;
    elapsed += engine::GameTime().deltaTime;
    float duration = std::max(self->hoverDuration, 1e-3f);
    float stroke = std::fmod(elapsed, 2 * duration) / duration;  // 0..2: up, then down
    float e = ease::InOutSine(stroke <= 1 ? stroke : 2 - stroke);
    glm::vec3 p = model->GetTransform().LocalPosition();
    model->GetTransform().SetLocalPosition({p.x, from + (to - from) * e, p.z});
  }
}

engine::Task<> CupRewardArea::Spin(engine::Ref<CupRewardArea> self) {
  // A full turn about the vertical axis from the starting rotation, restarting forever; relative, so a cup
  // reset at any angle turns evenly.
  float elapsed = 0;
  for (;;) {
    co_await engine::NextFrame{};
    engine::SceneObject* model = self->cup.Get();
    if (!model || self->rotationSpeed <= 0) co_return;
    elapsed += engine::GameTime().deltaTime;
    float period = 360 / self->rotationSpeed;
    float degrees = 360 * std::fmod(elapsed, period) / period;
    glm::quat yaw = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    model->GetTransform().SetLocalRotation(yaw * self->originalRotation);
  }
}

engine::Task<> CupRewardArea::Shrink(engine::Ref<CupRewardArea> self) {
  glm::vec3 from = self->cup->GetTransform().LocalScale();
  float duration = self->disappearDuration;
  for (float elapsed = 0; elapsed < duration;) {
    co_await engine::NextFrame{};
    engine::SceneObject* model = self->cup.Get();
    if (!model) co_return;
    elapsed += engine::GameTime().deltaTime;
    float e = ease::InBack(std::min(elapsed / duration, 1.0f));
    model->GetTransform().SetLocalScale(from * (1 - e));
  }
  if (engine::SceneObject* model = self->cup.Get()) {
    model->GetTransform().SetLocalScale(glm::vec3(0));
    model->SetActive(false);
  }
}

void CupRewardArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player") || isCollected || !cup) return;
  isCollected = true;
  StopAnimations();
  shrinkTween = StartRoutine(Shrink(engine::Ref<CupRewardArea>(this)));
  ostrel::CValue<double>& cups = DataCurrency::Get(CurrencyType::Cup);
  cups.value(cups.value() + cupRewardAmount);
  glm::ivec2 screen = engine::UiSystem::kDefaultScreenSize;
  if (engine::UiSystem* ui = engine::UiSystem::Find()) screen = ui->ScreenSize();
  Currency_Spread_Info info;
  info.Type = CurrencyType::Cup;
  info.Amount = cupRewardAmount;
  info.SpreadMode = CurrencySpreadMode::Random;
  info.StartPosition = glm::vec3(screen.x / 2, screen.y / 2, 0);
  info.IsOverlay = true;
  info.IsBlackScreen = false;
  ostrel::StaticBus<Event_Currency_SpreadStart>::Post(Event_Currency_SpreadStart(info));
}

void CupRewardArea::Reset() {
  engine::SceneObject* model = cup.Get();
  if (!model || !started) return;
  isCollected = false;
  StopRoutine(shrinkTween);  // a shrink still running would hide the cup again
  shrinkTween = {};
  engine::Transform& t = model->GetTransform();
  t.SetLocalPosition(originalPosition);
  t.SetLocalScale(originalScale);
  t.SetLocalRotation(originalRotation);
  model->SetActive(true);
  StartAnimations();
}

}  // namespace game
