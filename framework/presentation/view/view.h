#pragma once
// A full screen (gameplay interface, settings, rating, no connection, advertisement break) loaded by reference
// and stacked per scene by the ViewContainer. It opens and closes on one reversible tween sequence built in
// normalised time (one unit lasts the open or the close duration) on unscaled time, so views animate while the
// game is paused. Every open, show, close or hide cancels the wait of the one before. A view destroyed before it
// finished closing (its scene went away) still raises its close events, so whoever paused the game on its open
// hears of the close.

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/event.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
}

namespace ostrel {

class AudioConfig;
class ViewExtra;
class ViewTransitionEntity;

class View : public MonoCached {
 public:
  static void Describe(engine::Fields<View>& fields);

  /// Starts an open without waiting; `onComplete` runs when it ends normally.
  void Open(std::function<void()> onComplete = {});
  /// Starts a close without waiting; `onComplete` runs when it has finished.
  void Close(std::function<void()> onComplete = {});
  void Block();
  void Reveal();
  engine::Task<> ProcessOpen(bool isShow);
  engine::Task<> ProcessClose(bool isHiding);
  /// Fills the transition entities with every ViewTransitionEntity below the view, inactive ones included.
  void GetTransitionEntities();

  engine::Sequence sequence() const { return _sequence; }
  bool hideOnBlock() const { return _hideOnBlock; }
  bool IsOpening() const { return _isOpening; }
  bool IsClosing() const { return _isClosing; }
  bool interactable() const;
  void interactable(bool value);
  engine::CanvasGroup* canvasGroup() const;
  /// True from the start of its destruction (its scene is going away); the stack does not reveal then.
  bool IsBeingDestroyed() const { return _destroying; }
  float openDuration() const { return _openDuration; }
  float closeDuration() const { return _closeDuration; }

  engine::Event<>& onOpenStart() { return _onOpenStart; }
  engine::Event<>& onOpenEnd() { return _onOpenEnd; }
  engine::Event<>& onCloseStart() { return _onCloseStart; }
  engine::Event<>& onCloseEnd() { return _onCloseEnd; }
  engine::Event<>& onShowStart() { return _onShowStart; }
  engine::Event<>& onShowEnd() { return _onShowEnd; }
  engine::Event<>& onHideStart() { return _onHideStart; }
  engine::Event<>& onHideEnd() { return _onHideEnd; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void BuildSequence();
  void RenewCancel();
  void FinishClose(bool isHiding);

  float _openDuration = 0.3f;   ///< Real seconds of an open or a show.
  float _closeDuration = 0.3f;  ///< Real seconds of a close or a hide.
  engine::Ref<AudioConfig> _sfxOpen;
  std::vector<std::shared_ptr<ViewExtra>> _extras;
  bool _hideOnBlock = false;
  std::vector<engine::Ref<ViewTransitionEntity>> _transitionEntities;
  engine::Event<> _onOpenStart, _onOpenEnd, _onCloseStart, _onCloseEnd;
  engine::Event<> _onShowStart, _onShowEnd, _onHideStart, _onHideEnd;
  bool _isOpening = false;
  bool _isClosing = false;
  bool _closingIsHide = false;
  bool _closed = false;  // onCloseEnd was raised
  bool _destroying = false;
  bool _hasInitializedSequence = false;
  uint64_t _openRun = 0;    // counts opens and shows
  uint64_t _openEnded = 0;  // the last of them that raised its end event
  std::shared_ptr<engine::CancellationSource> _cancelToken;
  engine::Sequence _sequence;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace ostrel
