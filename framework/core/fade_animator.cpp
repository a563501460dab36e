/*
 * Fades a canvas group by playing named clips. Play picks a clip and rewinds its clock, OnUpdate
 * advances that clock, and Apply turns it into an alpha through normalizedTime. With no current
 * clip, updates do nothing.
 */
#include "framework/core/fade_animator.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"

namespace ostrel {

VANTER_RECORD(ostrel::FadeClip, "Ostrel.FadeClip");
VANTER_TYPE(ostrel::FadeAnimator, "Ostrel.FadeAnimator", engine::Behaviour);

void FadeClip::Describe(engine::Fields<FadeClip>& fields) {
  fields.Add("name", &FadeClip::name)
      .Add("length", &FadeClip::length)
      .Add("alphaFrom", &FadeClip::alphaFrom)
      .Add("alphaTo", &FadeClip::alphaTo);
}

void FadeAnimator::Describe(engine::Fields<FadeAnimator>& fields) {
  fields.Add("_clips", &FadeAnimator::_clips).Add("_speed", &FadeAnimator::_speed);
}

void FadeAnimator::Play(const std::string& state) {
  for (const FadeClip& clip : _clips)
    if (clip.name == state) {
      _current = state;
      _time = 0;
      // Writes the clip's first alpha now, so the group does not keep its old alpha until the next
      // update.
      Apply();
      return;
    }
}

float FadeAnimator::normalizedTime() const {
  // The clamp holds a finished clip at 1, and its end alpha is rewritten on each update until
  // another clip plays.
  for (const FadeClip& clip : _clips)
    if (clip.name == _current) return clip.length > 0 ? std::clamp(_time / clip.length, 0.0f, 1.0f) : 1.0f;
  return 0;
}

void FadeAnimator::OnUpdate() {
  if (_current.empty()) return;
  _time += engine::GameTime().unscaledDeltaTime * _speed;
  Apply();
}

void FadeAnimator::Apply() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  for (const FadeClip& clip : _clips)
    if (clip.name == _current) {
      group->SetAlpha(clip.alphaFrom + (clip.alphaTo - clip.alphaFrom) * normalizedTime());
      return;
    }
}

}  // namespace ostrel
