#pragma once
// Camera framing. CameraOrthographicFitRectTransform fits an orthographic camera so that a world box shows inside
// an area of the interface (at once, or animated on a sequence that dies with the component).
// CameraPerspectiveFitView sets a perspective camera's field of view so that a view size shows whole at a
// distance, automatically at creation, before the first frame or at every enable, and on request as a tween.
// CameraOrthorgraphicDrawView only marks a camera for the editor.

#include <functional>

#include <glm/glm.hpp>

#include "engine/content/field_codec.h"
#include "engine/render/bounds.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace ostrel {

class CameraOrthographicFitRectTransform : public MonoCached {
 public:
  static void Describe(engine::Fields<CameraOrthographicFitRectTransform>& fields) {}

  /// `canvasRect` is the whole canvas, `targetRect` the part of it the content shall fill, `bounds` the
  /// content's world box; `fitPivot` (0..1 per axis) places the content in the area along the axis it does not
  /// fill.
  static void Fit(engine::Camera& camera, engine::RectTransform& canvasRect, engine::RectTransform& targetRect,
                  const engine::Bounds& bounds, glm::vec2 fitPivot);
  /// The same, moving and zooming the camera there over `duration` seconds.
  void Fit(engine::Camera& camera, engine::RectTransform& canvasRect, engine::RectTransform& targetRect,
           const engine::Bounds& bounds, glm::vec2 fitPivot, float duration, engine::Ease ease);

 protected:
  void OnDestroy() override;

 private:
  engine::Sequence _sequence;
};

class CameraOrthorgraphicDrawView : public MonoCached {
 public:
  static void Describe(engine::Fields<CameraOrthorgraphicDrawView>& fields) {}
};

class CameraPerspectiveFitView : public engine::Behaviour {
 public:
  enum class CallMethod { WhenCreated = 0, BeforeFirstFrame = 1, WhenEnabled = 2, None = 3 };
  static void Describe(engine::Fields<CameraPerspectiveFitView>& fields);

  /// Tweens the field of view to show `viewSize` at `distance`; none without a camera.
  engine::Tween FitView(glm::vec2 viewSize, float distance, float duration, engine::Ease ease,
                        std::function<void()> onStart = {}, std::function<void()> onComplete = {});
  engine::Camera* camera();

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FitNow();
  CallMethod _callMethod = CallMethod::WhenCreated;
  glm::vec2 _viewSize{0};  ///< Width, height in world units.
  float _distance = 0;
  engine::Ref<engine::Camera> _camera;
  engine::Tween _tween;
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::CameraPerspectiveFitView::CallMethod> {
  static constexpr std::pair<ostrel::CameraPerspectiveFitView::CallMethod, const char*> values[] = {
      {ostrel::CameraPerspectiveFitView::CallMethod::WhenCreated, "WhenCreated"},
      {ostrel::CameraPerspectiveFitView::CallMethod::BeforeFirstFrame, "BeforeFirstFrame"},
      {ostrel::CameraPerspectiveFitView::CallMethod::WhenEnabled, "WhenEnabled"},
      {ostrel::CameraPerspectiveFitView::CallMethod::None, "None"}};
};
}  // namespace engine
