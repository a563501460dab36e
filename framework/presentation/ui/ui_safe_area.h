#pragma once
// Keeps its rectangle on the screen's safe area (away from notches and rounded corners) by setting its anchors to
// the safe area as fractions of the screen; either axis may keep the full screen. Checks when enabled and, when
// asked, every frame; it reapplies only when the area, the screen size or the orientation changed.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/ui_rect.h"

namespace ostrel {

class UISafeArea : public engine::Behaviour {
 public:
  enum class Orientation { AutoRotation, Portrait, Landscape };
  static void Describe(engine::Fields<UISafeArea>& fields);

  void Refresh();
  /// `area` in screen pixels (origin bottom left).
  void ApplySafeArea(const engine::UiRect& area);

 protected:
  void OnEnable() override { Refresh(); }
  void OnUpdate() override {
    if (_refreshOnUpdate) Refresh();
  }

 private:
  bool _conformX = true;
  bool _conformY = true;
  bool _refreshOnUpdate = false;
  engine::UiRect _lastSafeArea;
  glm::ivec2 _lastScreenSize{0};
  Orientation _lastOrientation = Orientation::AutoRotation;  // so that the first check always applies
};

}  // namespace ostrel
