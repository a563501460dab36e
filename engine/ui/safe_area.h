#pragma once
// Keeps its rectangle inside the screen's safe area (away from notches and rounded corners): the anchors are set
// to the safe area as fractions of the screen, the offsets to zero. Put it on a full-screen child of a canvas.

#include "engine/scene/component.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class SafeArea : public Component, public ILayoutController {
 public:
  static void Describe(Fields<SafeArea>& fields) {}
  /// Applies the interface's current safe area; the interface calls it every frame before layout.
  void Apply();
  int LayoutOrder() const override { return 0; }
  void ApplyLayout() override { Apply(); }

 protected:
  void OnEnable() override { Apply(); }
};

}  // namespace engine
