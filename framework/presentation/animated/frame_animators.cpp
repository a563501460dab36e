/*
 * Three components share BuildFrames, which turns a list of frame paths into one tween sequence of
 * callbacks and waits; they differ in the picture they write to. Each sequence() builds on first
 * use and caches the result, so the lifecycle methods and PlayReverse can ask for it in any order.
 * The callbacks hold a reference to their component and test it before use, because the sequence
 * is run by the tween system and not by the component.
 */
#include "framework/presentation/animated/frame_animators.h"

#include <functional>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace ostrel {

VANTER_TYPE(ostrel::UIImageAnimated, "Ostrel.UIImageAnimated", engine::Behaviour);
VANTER_TYPE(ostrel::UIRawImageAnimated, "Ostrel.UIRawImageAnimated", engine::Behaviour);
VANTER_TYPE(ostrel::SpriteRendererAnimated, "Ostrel.SpriteRendererAnimated", engine::Behaviour);

namespace {

/// One callback showing frame i and one interval per frame; `after` runs after each interval when given.
engine::Sequence BuildFrames(const engine::Object& target, size_t count, int fps, int loops, engine::LoopType type,
                             std::function<void(size_t)> show, std::function<void(size_t)> after = {}) {
  engine::Sequence sequence = engine::tween::NewSequence();
  // A rate of 0 or less plays as one frame per second, which avoids a division by zero.
  const float interval = 1.0f / static_cast<float>(fps > 0 ? fps : 1);
  for (size_t i = 0; i < count; ++i) {
    // Showing comes before waiting, so frame 0 appears at once and the last frame keeps its full
    // time: 4 frames at 10 fps show at 0, 0.1, 0.2 and 0.3 s and end at 0.4 s.
    sequence.AppendCallback([show, i] { show(i); });
    sequence.AppendInterval(interval);
    if (after) sequence.AppendCallback([after, i] { after(i); });
  }
  // Without SetAutoKill(false) a finished sequence would be discarded, and the next enable would
  // have nothing to restart.
  sequence.SetTarget(target).SetLoops(loops, type).SetAutoKill(false);
  return sequence;
}

}  // namespace

// Interface image.

void UIImageAnimated::Describe(engine::Fields<UIImageAnimated>& fields) {
  fields.Add("_frames", &UIImageAnimated::_frames)
      .Add("_fps", &UIImageAnimated::_fps)
      .Add("_loopCount", &UIImageAnimated::_loopCount)
      .Add("_loopType", &UIImageAnimated::_loopType)
      .Add("_image", &UIImageAnimated::_image);
}

engine::Sequence UIImageAnimated::sequence() {
  if (_sequence) return _sequence;
  if (!_image) _image = engine::Ref<engine::Image>(Owner().GetComponentInChildren<engine::Image>(true));
  // Returning before the assignment leaves _sequence empty, so a later call tries the build again.
  if (!_image || _frames.empty()) return {};
  engine::Ref<UIImageAnimated> self(this);
  const int count = static_cast<int>(_frames.size());
  _sequence = BuildFrames(
      *this, _frames.size(), _fps, _loopCount, _loopType,
      [self](size_t i) {
        if (self && self->_image) self->_image->SetSprite(self->_frames[i]);
      },
      [self, count](size_t i) {
        // Raised at the end of the frame's interval, just before the next one shows; the first of
        // 5 frames reports (1, 5).
        if (self) self->OnAnimated.Raise(static_cast<int>(i) + 1, count);
      });
  _sequence.OnStart([self] {
    if (self) self->OnStart.Raise();
  });
  // An endless loop never completes, so OnStop is not raised for it.
  _sequence.OnComplete([self] {
    if (self) self->OnStop.Raise();
  });
  _sequence.OnRewind([self] {
    if (self) self->OnRewind.Raise();
  });
  return _sequence;
}

// Activation comes first because enabling restarts the sequence forwards; the pause and the
// backward play then override that. The hiding handler stays on OnRewind until OnDisable clears
// it.
void UIImageAnimated::PlayReverse() {
  Owner().SetActive(true);
  engine::Ref<engine::SceneObject> object(&Owner());
  OnRewind.Add(*this, [object] {
    if (object) object->SetActive(false);
  });
  engine::Sequence played = sequence();
  played.Pause();
  played.PlayBackwards();
}

void UIImageAnimated::OnAwake() {
  sequence();
}

void UIImageAnimated::OnEnable() {
  sequence().Restart(true);
}

void UIImageAnimated::OnDisable() {
  _sequence.Pause();
  // Drops the handler PlayReverse added, which would otherwise hide the object on a later rewind.
  // Other listeners go with it and must be added again after a disable.
  OnRewind.Clear();
}

void UIImageAnimated::OnDestroy() {
  // The sequence outlives its completion, so it has to be killed here.
  _sequence.Kill();
}

// Interface raw image.

void UIRawImageAnimated::Describe(engine::Fields<UIRawImageAnimated>& fields) {
  fields.Add("_frames", &UIRawImageAnimated::_frames)
      .Add("_fps", &UIRawImageAnimated::_fps)
      .Add("_loopCount", &UIRawImageAnimated::_loopCount)
      .Add("_loopType", &UIRawImageAnimated::_loopType)
      .Add("_rawImage", &UIRawImageAnimated::_rawImage);
}

// Built once like the interface image, but frames are set as texture paths and no events are
// raised.
engine::Sequence UIRawImageAnimated::sequence() {
  if (_sequence) return _sequence;
  if (!_rawImage) _rawImage = engine::Ref<engine::RawImage>(Owner().GetComponentInChildren<engine::RawImage>(true));
  if (!_rawImage || _frames.empty()) return {};
  engine::Ref<UIRawImageAnimated> self(this);
  _sequence = BuildFrames(*this, _frames.size(), _fps, _loopCount, _loopType, [self](size_t i) {
    if (self && self->_rawImage) self->_rawImage->SetTexturePath(self->_frames[i]);
  });
  return _sequence;
}

void UIRawImageAnimated::OnAwake() {
  sequence();
}

void UIRawImageAnimated::OnEnable() {
  // Asking sequence() and not the field gives a component that had no image or frames at creation
  // another chance to build.
  sequence().Restart(true);
}

void UIRawImageAnimated::OnDisable() {
  _sequence.Pause();
}

void UIRawImageAnimated::OnDestroy() {
  _sequence.Kill();
}

// World picture.

void SpriteRendererAnimated::Describe(engine::Fields<SpriteRendererAnimated>& fields) {
  fields.Add("_frames", &SpriteRendererAnimated::_frames)
      .Add("_fps", &SpriteRendererAnimated::_fps)
      .Add("_loopCount", &SpriteRendererAnimated::_loopCount)
      .Add("_loopType", &SpriteRendererAnimated::_loopType)
      .Add("_spriteRenderer", &SpriteRendererAnimated::_spriteRenderer);
}

engine::Sequence SpriteRendererAnimated::sequence() {
  if (_sequence) return _sequence;
  if (!_spriteRenderer)
    _spriteRenderer = engine::Ref<engine::Image>(Owner().GetComponentInChildren<engine::Image>(true));
  // An empty result is not cached, so the next enable looks for the picture again.
  if (!_spriteRenderer || _frames.empty()) return {};
  engine::Ref<SpriteRendererAnimated> self(this);
  _sequence = BuildFrames(*this, _frames.size(), _fps, _loopCount, _loopType, [self](size_t i) {
    if (self && self->_spriteRenderer) self->_spriteRenderer->SetSprite(self->_frames[i]);
  });
  return _sequence;
}

void SpriteRendererAnimated::OnAwake() {
  sequence();
}

void SpriteRendererAnimated::OnEnable() {
  sequence().Restart(true);
}

void SpriteRendererAnimated::OnDisable() {
  // The position reached is not resumed, since the next enable restarts from the first frame.
  _sequence.Pause();
}

void SpriteRendererAnimated::OnDestroy() {
  _sequence.Kill();
}

}  // namespace ostrel
