/*
 * Remembers the cup's starting local pose, runs endless hover and spin tweens on it, and swaps
 * them for a shrink when the player touches it. OnStart must record the pose before anything else,
 * since both the hover height and Reset depend on it. isCollected blocks a second payment until
 * Reset clears it.
 */
#include "game/climbing/reward/cup_reward_area.h"

#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "game/foundation/currency.h"
#include "game/foundation/currency_spread.h"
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
  hoverTween.Kill();
  rotateTween.Kill();
}

void CupRewardArea::StartAnimations() {
  // Ends earlier loops first, so that two tweens never drive the same height or rotation.
  StopAnimations();
  engine::Transform& t = cup->GetTransform();
  // The end height is absolute while the stroke begins where the cup is, so the cup has to stand
  // at its original position here. By default it rises 0.25 in 1.5 s and sinks back in another 1.5
  // s.
  hoverTween = engine::tween::LocalMoveY(t, originalPosition.y + hoverDistance, hoverDuration)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
  // Also keeps the division below from meeting 0. At 90 degrees per second a turn takes 4 s.
  if (rotationSpeed <= 0) return;
  // A full turn added to wherever the cup stands, so a cup reset at any angle turns evenly.
  rotateTween = engine::tween::LocalRotate(t, {0, 360, 0}, 360 / rotationSpeed, engine::RotateMode::LocalAxisAdd)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart);
}

void CupRewardArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player") || isCollected || !cup) return;
  // Set before the payment and the shrink, so another touch while the cup is still visible pays
  // nothing.
  isCollected = true;
  StopAnimations();
  // The callback captures a reference to the model, not this component, and checks it when the
  // shrink ends.
  engine::Ref<engine::SceneObject> model = cup;
  shrinkTween = engine::tween::Scale(cup->GetTransform(), 0.0f, disappearDuration)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([model] {
                      if (engine::SceneObject* m = model.Get()) m->SetActive(false);
                    });
  // Paid at the touch, without waiting for the shrink, so a Reset that stops the shrink does not
  // affect the payment.
  AddCurrencyWithSpread(CurrencyType::Cup, cupRewardAmount, CurrencySpreadMode::Random);
}

void CupRewardArea::Reset() {
  engine::SceneObject* model = cup.Get();
  // Before OnStart the saved pose still holds its defaults, and restoring it would move the cup to
  // its parent's origin.
  if (!model || !started) return;
  isCollected = false;
  shrinkTween.Kill();  // a shrink still running would hide the cup again
  engine::Transform& t = model->GetTransform();
  t.SetLocalPosition(originalPosition);
  t.SetLocalScale(originalScale);
  t.SetLocalRotation(originalRotation);
  model->SetActive(true);
  StartAnimations();
}

}  // namespace game
