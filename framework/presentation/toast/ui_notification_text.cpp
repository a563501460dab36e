/*
 * Shows short messages on one reused toast object. Push finds or creates the instance, moves it
 * under the current popup root, activates it and calls Show, which sets the text and restarts the
 * animation: the panel grows, fades in and travels, waits, then fades out. At the end the toast
 * deactivates itself and stays in the pool. A new message replaces one still showing; there is no
 * queue.
 */
#include "framework/presentation/toast/ui_notification_text.h"

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/c_factory.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/tween/tween_codecs.h"

namespace ostrel {

VANTER_TYPE(ostrel::UINotificationText, "Ostrel.UINotificationText", engine::Behaviour);

namespace {
// One slot: one instance serves every message.
constexpr size_t kSlots = 1;
struct Pool {
  engine::Ref<UINotificationText> _pool[kSlots];
  size_t _poolIndex = 0;  // the slot of the next push
};
Pool& P() {
  return engine::ResettableState<Pool>();
}
}  // namespace

void UINotificationText::Describe(engine::Fields<UINotificationText>& fields) {
  fields.Add("_txtMain", &UINotificationText::_txtMain)
      .Add("_fadeInDuration", &UINotificationText::_fadeInDuration)
      .Add("_scaleDuration", &UINotificationText::_scaleDuration)
      .Add("_scaleEase", &UINotificationText::_scaleEase)
      .Add("_anchorY", &UINotificationText::_anchorY)
      .Add("_moveDuration", &UINotificationText::_moveDuration)
      .Add("_moveEase", &UINotificationText::_moveEase)
      .Add("_fadeOutDelay", &UINotificationText::_fadeOutDelay)
      .Add("_fadeOutDuration", &UINotificationText::_fadeOutDuration);
}

void UINotificationText::OnAwake() {
  // The first child is the panel that moves and scales; this object's own rectangle is the area it
  // moves in.
  if (Owner().ChildCount() > 0) _target = engine::Ref<engine::Transform>(&Owner().Child(0)->GetTransform());
  _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
  _parentRect = engine::Ref<engine::Transform>(&GetTransform());
  if (!_target || !_target->AsRect() || !_canvasGroup)
    engine::Log::Error("{}: a toast needs a canvas group and a panel rectangle as its first child", Owner().Path());
}

engine::Text* UINotificationText::text() const {
  return _txtMain.Get();
}

UINotificationText* UINotificationText::Current() {
  return P()._pool[0].Get();
}

void UINotificationText::Push(std::string_view message) {
  // Also on the console, so headless runs and their tests can follow what the player was told.
  engine::Log::Info("toast: {}", message);
  Pool& pool = P();
  // With one slot the index goes from 0 to 1 after a push and wraps back to 0 here.
  if (pool._poolIndex >= kSlots) pool._poolIndex = 0;
  engine::Ref<UINotificationText>& slot = pool._pool[pool._poolIndex];
  // Also empty once the last instance was destroyed, for example together with its root, so a new
  // one is made.
  if (!slot) {
    engine::SceneObject& copy = engine::ContentLoader::Instantiate(CFactory::UINotificationText(), nullptr);
    slot = engine::Ref<UINotificationText>(copy.GetComponent<UINotificationText>());
    if (!slot) {
      engine::Log::Error("toast template {} has no Ostrel.UINotificationText", CFactory::UINotificationText());
      engine::Engine().Destroy(copy);
      return;
    }
  }
  engine::Transform* root = PopupManager::root();
  slot->Owner().SetParent(root ? &root->Owner() : nullptr, false);
  slot->Owner().SetAsLastSibling();  // above every popup
  // Must come before Show: a template saved inactive gets its OnAwake only now, and Show needs the
  // references found there.
  slot->Owner().SetActive(true);
  slot->Show(message);
  ++pool._poolIndex;
}

void UINotificationText::Show(std::string_view message) {
  if (_txtMain) _txtMain->SetText(message);
  // Otherwise the old sequence would go on moving the panel, and its completion would deactivate
  // the toast under the new message.
  _sequence.Kill();
  engine::RectTransform* target = _target ? _target->AsRect() : nullptr;
  engine::RectTransform* parent = _parentRect ? _parentRect->AsRect() : nullptr;
  if (!target || !parent || !_canvasGroup) return;

  const float h = parent->Size().y;
  // _anchorY holds fractions of the area's height, with 0.5 giving 0: at a height of 1000, 0.3
  // gives -200 and 0.7 gives 200.
  const glm::vec2 start(target->AnchoredPosition().x, h * (_anchorY.x - 0.5f));
  const glm::vec2 end(start.x, h * (_anchorY.y - 0.5f));
  // Set at once, because the move has no From and begins where the panel stands.
  target->SetAnchoredPosition(start);
  target->SetLocalScale(glm::vec3(0));
  _canvasGroup->SetAlpha(0);

  engine::Ref<engine::RectTransform> panel(target);
  engine::Ref<engine::CanvasGroup> group(_canvasGroup);
  auto alphaGet = [group] { return group ? group->Alpha() : 0.0f; };
  auto alphaSet = [group](float a) {
    if (group) group->SetAlpha(a);
  };
  engine::Ref<UINotificationText> self(this);
  _sequence = engine::tween::NewSequence();
  // Scale, fade-in and move start together, and the delay follows the longest of them. If they
  // take 0.2, 0.3 and 0.5 s, with a delay of 1 s and a fade-out of 0.3 s, the fade-out starts at
  // 1.5 s and ends at 1.8 s.
  _sequence.Append(engine::tween::Scale(*target, 1.0f, _scaleDuration).From(0.0f).SetEase(_scaleEase))
      .Join(engine::tween::Fade(*_canvasGroup, alphaGet, alphaSet, 1.0f, _fadeInDuration).From(0.0f))
      .Join(engine::tween::AnchorMove(
                *target, [panel] { return panel ? panel->AnchoredPosition() : glm::vec2(0); },
                [panel](const glm::vec2& p) {
                  if (panel) panel->SetAnchoredPosition(p);
                },
                end, _moveDuration)
                .SetEase(_moveEase))
      .AppendInterval(_fadeOutDelay)
      .Append(engine::tween::Fade(*_canvasGroup, alphaGet, alphaSet, 0.0f, _fadeOutDuration))
      .SetTarget(*this)
      .OnComplete([self] {
        if (self) self->Owner().SetActive(false);
      });
}

void UINotificationText::OnDestroy() {
  _sequence.Kill();
}

}  // namespace ostrel
