#pragma once
// A modal panel made from a template at run time. It opens on one tween sequence (built from its animation parts
// on the first open) and closes by playing that sequence backwards; at the start it deactivates itself, to be
// shown again, or destroys itself. Opened popups stack globally (PopupManager); only the top one answers the
// back key. From open start to open end the popup is not interactable, so a button cannot ask for a close that
// the opening would drop.

#include <memory>
#include <vector>

#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
}

namespace ostrel {

class AudioConfig;
class PopupAnimation;

class Popup : public MonoCached {
 public:
  static void Describe(engine::Fields<Popup>& fields);

  /// Closes unless locked.
  void Close();
  /// Closes whatever the lock. `immediately`: jump to the start, deactivate or destroy, raise onCloseEnd once.
  /// Like every close, it is dropped while the sequence plays (opening or already closing).
  void CloseForced(bool immediately = false);
  void ProcessClose(bool immediately = false);
  void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }
  /// Stretches the popup's rectangle over its parent.
  void SetupRectTransform();

  float openDuration() const { return _openDuration; }
  float closeDuration() const { return _closeDuration; }
  bool deactiveOnClosed() const { return _deactiveOnClosed; }
  bool ignoreTimeScale() const { return _ignoreTimeScale; }
  bool isLocked() const { return _isLocked; }
  void isLocked(bool value) { _isLocked = value; }
  bool isEnabled() const { return _isEnabled; }
  bool isOpening() const { return _isOpening; }
  engine::CanvasGroup* canvasGroup() const;
  engine::Sequence sequence() const { return _sequence; }

  engine::Event<>& onOpenStart() { return _onOpenStart; }
  engine::Event<>& onOpenEnd() { return _onOpenEnd; }
  engine::Event<>& onCloseStart() { return _onCloseStart; }
  engine::Event<>& onCloseEnd() { return _onCloseEnd; }

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void BuildSequence();
  void OnForwardComplete();
  void OnRewound();

  float _openDuration = 0.1f;   ///< Seconds.
  float _closeDuration = 0.1f;  ///< Seconds.
  bool _isLocked = false;
  bool _deactiveOnClosed = false;
  bool _ignoreTimeScale = false;
  engine::Ref<AudioConfig> _sfxOpen;
  std::vector<std::shared_ptr<PopupAnimation>> _animations;
  engine::Event<> _onOpenStart, _onOpenEnd, _onCloseStart, _onCloseEnd;
  bool _isOpening = false;
  bool _isEnabled = false;
  engine::Sequence _sequence;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace ostrel
