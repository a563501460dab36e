#pragma once
// Small interface helpers: a raw image whose texture scrolls endlessly, a layout group that lays its children
// out for a few frames after each enable and then rests (its children keep their places), and a scroll view
// that goes back to its top (or its left) whenever it is enabled.

#include "engine/scene/behaviour.h"

namespace engine {
class LayoutGroup;
class RawImage;
class ScrollRect;
}  // namespace engine

namespace ostrel {

class UIRawImageScroller : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<UIRawImageScroller>& fields);

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::RawImage> _image;
  float _x = 0;  ///< Texture widths per second of game time.
  float _y = 0;
};

class UILayoutOptimize : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<UILayoutOptimize>& fields);
  /// Turns the layout on now and off again after `_waitForFrameCount` ends of frames (at once for 0).
  void HandleOptimize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::LayoutGroup* layoutGroup();
  int _waitForFrameCount = 1;
  engine::Ref<engine::LayoutGroup> _layoutGroup;
  engine::RoutineHandle _routine;
};

class UIScrollViewRestore : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<UIScrollViewRestore>& fields);

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::ScrollRect> _scrollRect;
};

}  // namespace ostrel
