/*
 * Each component works from its own lifecycle methods and looks up its target only when the field
 * is unset. The scroller shifts a texture rectangle every update, the layout helper keeps a group
 * enabled through a short routine, and the scroll helper sets a position once per enable.
 */
#include "framework/presentation/animated/ui_layout_helpers.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIRawImageScroller, "Ostrel.UIRawImageScroller", engine::Behaviour);
VANTER_TYPE(ostrel::UILayoutOptimize, "Ostrel.UILayoutOptimize", engine::Behaviour);
VANTER_TYPE(ostrel::UIScrollViewRestore, "Ostrel.UIScrollViewRestore", engine::Behaviour);

void UIRawImageScroller::Describe(engine::Fields<UIRawImageScroller>& fields) {
  fields.Add("_image", &UIRawImageScroller::_image)
      .Add("_x", &UIRawImageScroller::_x)
      .Add("_y", &UIRawImageScroller::_y);
}

void UIRawImageScroller::OnAwake() {
  if (!_image) _image = engine::Ref<engine::RawImage>(Owner().GetComponent<engine::RawImage>());
}

void UIRawImageScroller::OnUpdate() {
  if (!_image) return;
  glm::vec4 rect = _image->UvRect();
  const float dt = engine::GameTime().deltaTime;
  // Scaling by the frame time keeps the speed independent of the frame rate: 0.5 per second over a
  // 0.02 s frame moves 0.01.
  rect.x += _x * dt;
  rect.y += _y * dt;
  _image->SetUvRect(rect);
}

void UILayoutOptimize::Describe(engine::Fields<UILayoutOptimize>& fields) {
  fields.Add("_waitForFrameCount", &UILayoutOptimize::_waitForFrameCount)
      .Add("_layoutGroup", &UILayoutOptimize::_layoutGroup);
}

engine::LayoutGroup* UILayoutOptimize::layoutGroup() {
  if (!_layoutGroup) _layoutGroup = engine::Ref<engine::LayoutGroup>(Owner().GetComponent<engine::LayoutGroup>());
  return _layoutGroup.Get();
}

namespace {
// The routine holds a reference to the group and tests it after the wait, as the group may be
// destroyed meanwhile.
engine::Task<> RestAfter(engine::Ref<engine::LayoutGroup> group, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame();
  if (group) group->SetEnabled(false);
}
}  // namespace

void UILayoutOptimize::HandleOptimize() {
  // An earlier wait still running would switch the group off in the middle of the new one.
  StopRoutine(_routine);
  engine::LayoutGroup* group = layoutGroup();
  if (!group) return;
  group->SetEnabled(true);
  if (_waitForFrameCount <= 0) {
    group->SetEnabled(false);
    return;
  }
  _routine = StartRoutine(RestAfter(_layoutGroup, _waitForFrameCount));
}

void UILayoutOptimize::OnEnable() {
  HandleOptimize();
}

void UILayoutOptimize::OnDisable() {
  StopRoutine(_routine);
  // The stopped routine can no longer switch the group off, so it is done here.
  if (engine::LayoutGroup* group = layoutGroup()) group->SetEnabled(false);
}

void UIScrollViewRestore::Describe(engine::Fields<UIScrollViewRestore>& fields) {
  fields.Add("_scrollRect", &UIScrollViewRestore::_scrollRect);
}

void UIScrollViewRestore::OnEnable() {
  if (!_scrollRect) {
    engine::ScrollRect* found = Owner().GetComponent<engine::ScrollRect>();
    // Children are searched only when the object itself has no scroll view; the find is kept for
    // later enables.
    if (!found) found = Owner().GetComponentInChildren<engine::ScrollRect>(true);
    _scrollRect = engine::Ref<engine::ScrollRect>(found);
  }
  if (!_scrollRect) return;
  _scrollRect->SetVerticalNormalizedPosition(_scrollRect->Vertical() ? 1.0f : 0.0f);
}

}  // namespace ostrel
