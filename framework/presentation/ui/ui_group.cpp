/*
 * Fades a canvas group in and out and reports the stages through events. Show and Hide share one
 * tween handle, so each stops the other's unfinished fade before starting its own. Without a
 * canvas group both finish at once and still raise their events.
 */
#include "framework/presentation/ui/ui_group.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/presentation/tween/guarded_fade.h"
#include "framework/presentation/tween/tween_codecs.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIGroup, "Ostrel.UIGroup", engine::Behaviour);

void UIGroup::Describe(engine::Fields<UIGroup>& fields) {
  fields.Add("_fadeInDuration", &UIGroup::_fadeInDuration)
      .Add("_fadeInEase", &UIGroup::_fadeInEase)
      .Add("_fadeOutDuration", &UIGroup::_fadeOutDuration)
      .Add("_fadeOutEase", &UIGroup::_fadeOutEase)
      .Add("_canvasGroup", &UIGroup::_canvasGroup);
}

engine::CanvasGroup* UIGroup::canvasGroup() {
  if (!_canvasGroup) _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
  return _canvasGroup.Get();
}

void UIGroup::Show() {
  Owner().SetActive(true);
  engine::CanvasGroup* group = canvasGroup();
  if (group) {
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
  }
  // From alpha 0.5 the default 0.3 s becomes 0.15 s; without a group the length is 0.
  const float length = _fadeInDuration * (1.0f - (group ? group->Alpha() : 1.0f));
  OnShow.Raise();
  _eventShow.Raise();
  // A hide fade left running would deactivate the object just shown.
  _tween.Kill();
  if (!group) {
    OnShowComplete.Raise();
    return;
  }
  engine::Ref<UIGroup> self(this);
  _tween = GuardedFade(*group, 1.0f, length).SetEase(_fadeInEase).SetTarget(*this).OnComplete([self] {
    if (self) self->OnShowComplete.Raise();
  });
}

void UIGroup::Hide(bool immediately) {
  // A group that is already inactive raises no events.
  if (!Owner().ActiveInHierarchy()) return;
  engine::CanvasGroup* group = canvasGroup();
  if (group) {
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
  }
  OnHide.Raise();
  _eventHide.Raise();
  _tween.Kill();
  engine::Ref<UIGroup> self(this);
  auto finish = [self] {
    if (!self) return;
    self->OnHideComplete.Raise();
    // A listener may have destroyed this group, hence the second test.
    if (self) self->Owner().SetActive(false);
  };
  if (immediately || !group) {
    finish();
    return;
  }
  // Takes the full fade-out time from any alpha, unlike Show, and deactivates the object only at
  // the end.
  _tween = GuardedFade(*group, 0.0f, _fadeOutDuration).SetEase(_fadeOutEase).SetTarget(*this).OnComplete(finish);
}

void UIGroup::OnDestroy() {
  _tween.Kill();
}

}  // namespace ostrel
