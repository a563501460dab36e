#pragma once
// Clips the drawing of its object and everything below it to its rectangle (a scroll view's viewport), and lets
// rays hit the subtree only inside it. Screen-space canvases only; drawn with the scissor test.

#include "engine/scene/component.h"

namespace engine {

class RectMask : public Component {
 public:
  static void Describe(Fields<RectMask>& fields) {}
};

}  // namespace engine
