#include "framework/presentation/view/view.h"

#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/tween/guarded_fade.h"
#include "framework/presentation/view/view_transition.h"

namespace ostrel {

VANTER_TYPE(ostrel::View, "Ostrel.View", engine::Behaviour);

void View::Describe(engine::Fields<View>& fields) {
  fields.Add("_openDuration", &View::_openDuration)
      .Add("_closeDuration", &View::_closeDuration)
      .Add("_sfxOpen", &View::_sfxOpen)
      .Add("_extras", &View::_extras)
      .Add("_hideOnBlock", &View::_hideOnBlock)
      .Add("_transitionEntities", &View::_transitionEntities);
}

void View::OnAwake() {
  _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

engine::CanvasGroup* View::canvasGroup() const {
  return _canvasGroup.Get();
}

bool View::interactable() const {
  return _canvasGroup && _canvasGroup->Interactable();
}

void View::interactable(bool value) {
  if (_canvasGroup) _canvasGroup->SetInteractable(value);
}

void View::Open(std::function<void()> onComplete) {
  engine::Task<> open = ProcessOpen(false);
  if (!onComplete) {
    open.Forget();
    return;
  }
  // The callback waits on the open; it runs only when this open raised its end event (not when a later
  // operation cut it short, nor when the view died meanwhile).
  struct Waiter {
    static engine::Task<> Run(engine::Task<> open, engine::Ref<View> view, uint64_t run, std::function<void()> done) {
      co_await open;
      if (view && view->_openEnded == run) done();
    }
  };
  Waiter::Run(std::move(open), engine::Ref<View>(this), _openRun, std::move(onComplete)).Forget();
}

void View::Close(std::function<void()> onComplete) {
  engine::Task<> close = ProcessClose(false);
  if (!onComplete) {
    close.Forget();
    return;
  }
  struct Waiter {
    static engine::Task<> Run(engine::Task<> close, std::function<void()> done) {
      try {
        co_await close;
      } catch (const engine::OperationCanceled&) {
      }
      if (done) done();
    }
  };
  Waiter::Run(std::move(close), std::move(onComplete)).Forget();
}

void View::Block() {
  interactable(false);
  if (_hideOnBlock) ProcessClose(true).Forget();
}

void View::Reveal() {
  interactable(true);
  if (_hideOnBlock) ProcessOpen(true).Forget();
}

void View::RenewCancel() {
  if (_cancelToken) _cancelToken->Cancel();
  _cancelToken = std::make_shared<engine::CancellationSource>();
}

void View::BuildSequence() {
  _sequence = engine::tween::NewSequence();
  if (_sfxOpen) AudioManager::Play(_sfxOpen.Get(), false);
  bool hasEntities = false;
  for (auto& e : _transitionEntities) hasEntities = hasEntities || static_cast<bool>(e);
  if (_extras.empty() && !hasEntities) {
    if (engine::CanvasGroup* group = canvasGroup()) {
      engine::Ref<engine::CanvasGroup> target(group);
      _sequence.Append(GuardedFade(*group, 1.0f, 1.0f));
      _sequence.AppendCallback([target] {
        if (target) target->SetAlpha(1);
      });
    } else {
      _sequence.AppendInterval(1.0f);
    }
  } else {
    for (auto& extra : _extras)
      if (extra) extra->Apply(*this, _sequence);
    for (auto& entity : _transitionEntities)
      if (entity) entity->Apply(*this, _sequence);
  }
  _sequence.SetUpdate(true).SetAutoKill(false).SetTarget(*this);
}

engine::Task<> View::ProcessOpen(bool isShow) {
  engine::Ref<View> self(this);
  const uint64_t run = ++_openRun;
  _isOpening = true;
  _isClosing = false;
  _closed = false;
  RenewCancel();
  std::shared_ptr<engine::CancellationSource> cancel = _cancelToken;
  if (!_sequence) BuildSequence();
  (isShow ? _onShowStart : _onOpenStart).Raise();
  if (!self) co_return;
  Owner().SetActive(true);
  interactable(false);
  if (_openDuration > 0) {
    _sequence.SetTimeScale(1.0f / _openDuration);
    _sequence.Complete();
    _sequence.Restart(true);
    _sequence.PlayForward();
    try {
      co_await engine::RealSeconds(_openDuration, cancel->Token());
    } catch (const engine::OperationCanceled&) {
      co_return;  // a newer operation took over: no end event, still not interactable
    }
    if (!self) co_return;
  } else {
    _sequence.Complete();
  }
  _openEnded = run;
  (isShow ? _onShowEnd : _onOpenEnd).Raise();
  if (!self) co_return;
  interactable(true);
  _isOpening = false;
}

engine::Task<> View::ProcessClose(bool isHiding) {
  if (_isClosing) co_return;
  engine::Ref<View> self(this);
  _isOpening = false;
  _isClosing = true;
  _closingIsHide = isHiding;
  RenewCancel();
  std::shared_ptr<engine::CancellationSource> cancel = _cancelToken;
  if (!_sequence) BuildSequence();
  if (!_hasInitializedSequence) {
    _sequence.Complete();  // every tween gets its values before the first backwards play
    _hasInitializedSequence = true;
  }
  _sequence.Goto(_sequence.Duration(true), true);
  (isHiding ? _onHideStart : _onCloseStart).Raise();
  if (!self) co_return;
  if (isHiding && !_isClosing) co_return;  // a listener showed the view again: the show wins
  interactable(false);
  if (_closeDuration > 0) {
    _sequence.SetTimeScale(1.0f / _closeDuration);
    _sequence.PlayBackwards();
    try {
      co_await engine::RealSeconds(_closeDuration, cancel->Token());
    } catch (const engine::OperationCanceled&) {
      // A cancelled wait does not stop the close; it finishes at once (unless the view died meanwhile, in
      // which case its destruction already finished it).
    }
    if (!self || _closed) co_return;                    // its destruction finished the close
    if (isHiding && cancel != _cancelToken) co_return;  // a newer show (or close) took over: it wins
    // A close goes on whatever cut its wait short: it has left the stack and must end there.
  } else {
    _sequence.Rewind();
  }
  FinishClose(isHiding);
}

void View::FinishClose(bool isHiding) {
  if (isHiding) {
    _onHideEnd.Raise();
    if (IsAlive()) Owner().SetActive(false);
  } else {
    _closed = true;
    _onCloseEnd.Raise();
  }
  _isClosing = false;
}

void View::OnDestroy() {
  _destroying = true;
  if (_cancelToken) _cancelToken->Cancel();
  _sequence.Kill();
  if (_closed) return;
  // Destroyed with its scene: finish the close here, so that listeners of the close (the settings view's
  // unpause) run before the view is gone. A hide in progress ends first; the close then starts and ends.
  if (_isClosing && _closingIsHide) _onHideEnd.Raise();
  if (!_isClosing || _closingIsHide) {
    _isClosing = true;
    _closingIsHide = false;
    _onCloseStart.Raise();
  }
  FinishClose(false);
}

void View::GetTransitionEntities() {
  _transitionEntities.clear();
  for (ViewTransitionEntity* e : Owner().GetComponentsInChildren<ViewTransitionEntity>(true))
    _transitionEntities.emplace_back(e);
}

}  // namespace ostrel
