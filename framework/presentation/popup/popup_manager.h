#pragma once
// The global stack of open popups (bottom first) and the shared parent they are made under. The stack and the
// root outlast scene changes; a root destroyed with its scene reads as none and is claimed or looked up again
// (the last overlay canvas).

#include <string_view>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/scene_object.h"

namespace ostrel {

class Popup;

class PopupManager {
 public:
  /// The current root; when none is set, the last overlay canvas (kept), or none.
  static engine::Transform* root();
  static void SetRoot(engine::Transform* root);
  /// Instantiates the template (a content path) under the root, drawn on top, and returns its Popup (none, with an
  /// error logged, when the template has none). An active template opens at once.
  static Popup* Create(std::string_view templatePath);
  static Popup* Create(std::string_view templatePath, engine::Transform* specifiedRoot);
  static int Count();
  /// The popups on the stack, bottom first (dead entries skipped).
  static std::vector<Popup*> Stack();

  static void PushToStack(Popup& popup, bool isTopHidden = true);
  static void PopFromStack(Popup& popup);

  static engine::Event<>& eventRootUndefine();
  static engine::Event<Popup*>& eventPopupOpened();
  static engine::Event<Popup*>& eventPopupClosed();
};

}  // namespace ostrel
