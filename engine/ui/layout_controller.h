#pragma once
// Something that sizes or places interface rectangles during the layout pass. The pass visits objects top-down;
// on each object its controllers run by LayoutOrder() (safe area, then fitters, then groups), so a group places its
// children inside the size just fitted, before the children's own controllers run.

namespace engine {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual int LayoutOrder() const = 0;
  virtual void ApplyLayout() = 0;
};

}  // namespace engine
