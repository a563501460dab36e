/*
 * Drives a popup's life with one tween sequence: enabling puts the popup on PopupManager's stack
 * and plays the sequence forward, closing plays it backwards, and the rewind callback deactivates
 * the owner or destroys it. Both ends go through OnDisable, which leaves the stack and raises
 * onCloseEnd. _isOpening tells the callbacks which direction is running, and _isEnabled decides
 * whether the back key is heard.
 */
#include "framework/presentation/popup/popup.h"

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/popup/popup_animation.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/ui/rect_utils.h"

namespace ostrel {

VANTER_TYPE(ostrel::Popup, "Ostrel.Popup", engine::Behaviour);

namespace {
constexpr const char* kBackKey = "Escape";
}

void Popup::Describe(engine::Fields<Popup>& fields) {
  fields.Add("_openDuration", &Popup::_openDuration)
      .Add("_closeDuration", &Popup::_closeDuration)
      .Add("_isLocked", &Popup::_isLocked)
      .Add("_deactiveOnClosed", &Popup::_deactiveOnClosed)
      .Add("_ignoreTimeScale", &Popup::_ignoreTimeScale)
      .Add("_sfxOpen", &Popup::_sfxOpen)
      .Add("_animations", &Popup::_animations);
}

engine::CanvasGroup* Popup::canvasGroup() const {
  return _canvasGroup.Get();
}

void Popup::OnAwake() {
  _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void Popup::OnEnable() {
  PopupManager::PushToStack(*this, true);
  _isOpening = true;
  _isEnabled = true;
  // Not interactable until the open has ended: a close asked for now would be dropped.
  if (_canvasGroup) _canvasGroup->SetInteractable(false);
  _onOpenStart.Raise();
  // Built once, after onOpenStart was raised, so listeners that the parts add to that event first
  // hear the second opening.
  if (!_sequence) BuildSequence();
  // Undoes the scale of an earlier close; otherwise a reused popup would open at closing speed.
  _sequence.SetTimeScale(1);
  _sequence.Restart(true);
  _sequence.PlayForward();
}

void Popup::BuildSequence() {
  _sequence = engine::tween::NewSequence();
  if (_sfxOpen) AudioManager::Play(_sfxOpen.Get(), false);
  if (_animations.empty()) {
    _sequence.AppendInterval(_openDuration);
  } else {
    for (auto& animation : _animations)
      if (animation) animation->Apply(*this, _sequence);
  }
  // Kept after completion, because closing plays this same sequence backwards.
  _sequence.SetAutoKill(false).SetTarget(*this);
  if (_ignoreTimeScale) _sequence.SetUpdate(true);
  _sequence.OnComplete([this] { OnForwardComplete(); });
  _sequence.OnRewind([this] { OnRewound(); });
}

void Popup::OnForwardComplete() {
  // _isOpening stays true after the open has ended, until a close begins.
  if (!_isOpening) return;
  _onOpenEnd.Raise();
  if (_canvasGroup) _canvasGroup->SetInteractable(true);
}

void Popup::OnRewound() {
  if (_isOpening || !IsAlive()) return;  // a rewind of an open in progress is not a close
  if (_deactiveOnClosed) {
    Owner().SetActive(false);
  } else {
    Owner().SetActive(false);  // leave the stack and raise onCloseEnd now, not at the frame's end
    engine::Engine().Destroy(Owner());
  }
}

void Popup::OnUpdate() {
  if (_isLocked || !_isEnabled) return;
  engine::Input* input = engine::Input::Find();
  if (input && input->GetKeyDown(kBackKey) && !_isLocked) ProcessClose(false);
}

void Popup::Close() {
  if (!_isLocked) ProcessClose(false);
}

void Popup::CloseForced(bool immediately) {
  ProcessClose(immediately);
}

void Popup::ProcessClose(bool immediately) {
  if (_sequence && _sequence.IsPlaying()) return;  // opening or closing: dropped, not queued, even when forced
  _isOpening = false;
  if (_canvasGroup) _canvasGroup->SetInteractable(false);
  _onCloseStart.Raise();
  if (immediately) {
    if (_sequence) _sequence.Goto(0, false);
    OnRewound();
    return;
  }
  // With 0.3 s to open and 0.1 s to close the scale is 3, so a 0.3 s sequence rewinds in 0.1 s. A
  // zero in either leaves the scale at 1.
  if (_openDuration > 0 && _closeDuration > 0) _sequence.SetTimeScale(_openDuration / _closeDuration);
  _sequence.PlayBackwards();
}

void Popup::SetupRectTransform() {
  StretchOverParent(GetTransform());
}

// Runs on a deactivation from outside as well; onCloseEnd then comes without onCloseStart.
void Popup::OnDisable() {
  _isEnabled = false;
  PopupManager::PopFromStack(*this);
  _onCloseEnd.Raise();
}

void Popup::OnDestroy() {
  // The sequence's callbacks hold a plain `this`, so it must not outlive the popup.
  _sequence.Kill();
}

}  // namespace ostrel
