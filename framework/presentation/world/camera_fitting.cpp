/*
 * Computes camera settings that frame given content and applies them at once or through tweens.
 * The orthographic side works from ratios between canvas, target area and content box. Its
 * animated form runs the immediate one to learn the end state, puts the camera back and tweens
 * there. The perspective side resolves a camera lazily, asks ExtensionsCameraPerspective for a
 * field of view and writes it directly or over time. Both components keep their running animation,
 * and kill it before starting another and when destroyed.
 */
#include "framework/presentation/world/camera_fitting.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/extensions_camera.h"

namespace ostrel {

VANTER_TYPE(ostrel::CameraOrthographicFitRectTransform, "Ostrel.CameraOrthographicFitRectTransform", engine::Behaviour);
VANTER_TYPE(ostrel::CameraOrthorgraphicDrawView, "Ostrel.CameraOrthorgraphicDrawView", engine::Behaviour);
VANTER_TYPE(ostrel::CameraPerspectiveFitView, "Ostrel.CameraPerspectiveFitView", engine::Behaviour);

namespace {
struct WorldRect {
  glm::vec2 size;
  glm::vec2 center;
};
// Uses just two opposite corners and their x and y, so the rectangle is expected to be unrotated
// and to face along z.
WorldRect Measure(const engine::RectTransform& rect) {
  std::array<glm::vec3, 4> corners = rect.WorldCorners();  // bottom left, top left, top right, bottom right
  glm::vec2 lo(corners[0]), hi(corners[2]);
  return {hi - lo, (lo + hi) * 0.5f};
}
}  // namespace

void CameraOrthographicFitRectTransform::Fit(engine::Camera& camera, engine::RectTransform& canvasRect,
                                             engine::RectTransform& targetRect, const engine::Bounds& bounds,
                                             glm::vec2 fitPivot) {
  const WorldRect c = Measure(canvasRect);
  const WorldRect t = Measure(targetRect);
  // Both sizes are divisors below. An empty rectangle leaves the camera untouched, and the
  // animated overload then tweens to the state it started from.
  if (t.size.x <= 0 || t.size.y <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
  const glm::vec2 b(bounds.Size());
  const glm::vec2 bc(bounds.Center());
  // Width first, then the height may only enlarge the view, so the content fits on both axes. With
  // a 16 x 9 canvas, an 8 x 9 target and a 4 x 3 box, the width becomes 4 * 16 / 8 = 8. A 16:9
  // camera is then 4.5 high, more than the needed 3 * 9 / 9 = 3, so the width decides.
  ExtensionsCameraOrthographic::SetWidth(camera, b.x * c.size.x / t.size.x);
  const float h = b.y * c.size.y / t.size.y;
  if (h > ExtensionsCameraOrthographic::GetHeight(camera)) camera.orthographicSize = h / 2;
  // Read back after both steps, since the position depends on the final view size.
  const glm::vec2 v(ExtensionsCameraOrthographic::GetWidth(camera), ExtensionsCameraOrthographic::GetHeight(camera));
  const glm::vec2 o = fitPivot - glm::vec2(0.5f);
  // The camera moves opposite to the target's offset from the canvas centre. If the 8 x 9 target
  // is the left half, its offset is -4 / 16 * 8 = -2 world units, so the camera goes 2 to the
  // right and the content appears on the left. A fitPivot of 0.5 makes the last term zero.
  const glm::vec2 place = bc - (t.center - c.center) / c.size * v + o * (b - (t.size.y / c.size.y) * v);
  engine::Transform& trans = camera.GetTransform();
  trans.SetPosition({place.x, place.y, trans.Position().z});
}

void CameraOrthographicFitRectTransform::Fit(engine::Camera& camera, engine::RectTransform& canvasRect,
                                             engine::RectTransform& targetRect, const engine::Bounds& bounds,
                                             glm::vec2 fitPivot, float duration, engine::Ease ease) {
  // Taken before the trial fit below, which overwrites both size and position. A call made during
  // a running animation thus continues from where the camera is now.
  const float startSize = camera.orthographicSize;
  engine::Transform& trans = camera.GetTransform();
  const glm::vec3 startPosition = trans.Position();
  Fit(camera, canvasRect, targetRect, bounds, fitPivot);
  const float endSize = camera.orthographicSize;
  const glm::vec3 endPosition = trans.Position();
  // Undo the trial fit, so that the camera does not jump to the end before the tween begins.
  camera.orthographicSize = startSize;
  trans.SetPosition(startPosition);

  // The old sequence would otherwise go on driving the same camera against the new one.
  _sequence.Kill();
  engine::Ref<engine::Camera> cam(&camera);
  _sequence = engine::tween::NewSequence();
  _sequence.SetTarget(*this);
  _sequence.Append(engine::tween::Move(trans, endPosition, duration).From(startPosition).SetEase(ease));
  _sequence.Join(engine::tween::To<float>(
                     camera, [cam] { return cam ? cam->orthographicSize : 0.0f; },
                     [cam](const float& size) {
                       if (cam) cam->orthographicSize = size;
                     },
                     endSize, duration)
                     .From(startSize)
                     .SetEase(ease));
}

void CameraOrthographicFitRectTransform::OnDestroy() {
  _sequence.Kill();
}

void CameraPerspectiveFitView::Describe(engine::Fields<CameraPerspectiveFitView>& fields) {
  fields.Add("_callMethod", &CameraPerspectiveFitView::_callMethod)
      .Add("_viewSize", &CameraPerspectiveFitView::_viewSize)
      .Add("_distance", &CameraPerspectiveFitView::_distance)
      .Add("_camera", &CameraPerspectiveFitView::_camera);
}

// Looks on the own object, then its children, then takes the main camera, and remembers the
// result. When nothing is found the reference stays empty, so the next call searches again.
engine::Camera* CameraPerspectiveFitView::camera() {
  if (_camera) return _camera.Get();
  engine::Camera* found = Owner().GetComponent<engine::Camera>();
  if (!found) found = Owner().GetComponentInChildren<engine::Camera>();
  if (!found) found = engine::Camera::Main();
  _camera = engine::Ref<engine::Camera>(found);
  return found;
}

void CameraPerspectiveFitView::FitNow() {
  engine::Camera* cam = camera();
  if (!cam) return;
  cam->fieldOfView = ExtensionsCameraPerspective::FOVFitRectAtDistance(*cam, _viewSize, _distance);
}

// This hook and the next two each check for their own CallMethod value, so at most one of them
// fits the camera. None matches no hook and leaves the work to FitView.
void CameraPerspectiveFitView::OnAwake() {
  if (_callMethod == CallMethod::WhenCreated) FitNow();
}

void CameraPerspectiveFitView::OnStart() {
  if (_callMethod == CallMethod::BeforeFirstFrame) FitNow();
}

void CameraPerspectiveFitView::OnEnable() {
  if (_callMethod == CallMethod::WhenEnabled) FitNow();
}

void CameraPerspectiveFitView::OnDestroy() {
  _tween.Kill();
}

// Works from its arguments and leaves _viewSize and _distance as they are. The goal is computed
// once here, so a change of the camera's aspect during the tween does not alter it.
engine::Tween CameraPerspectiveFitView::FitView(glm::vec2 viewSize, float distance, float duration, engine::Ease ease,
                                                std::function<void()> onStart, std::function<void()> onComplete) {
  engine::Camera* cam = camera();
  // Leaves before the kill below: without a camera a running tween is left alone and neither
  // callback is registered.
  if (!cam) return {};
  const float fov = ExtensionsCameraPerspective::FOVFitRectAtDistance(*cam, viewSize, distance);
  engine::Ref<engine::Camera> ref(cam);
  _tween.Kill();
  // Bound to the camera and killed with this component.
  _tween = engine::tween::To<float>(
               *cam, [ref] { return ref ? ref->fieldOfView : 0.0f; },
               [ref](const float& value) {
                 if (ref) ref->fieldOfView = value;
               },
               fov, duration)
               .SetEase(ease);
  // An empty std::function throws when called, so it is not registered.
  if (onStart) _tween.OnStart(std::move(onStart));
  if (onComplete) _tween.OnComplete(std::move(onComplete));
  return _tween;
}

}  // namespace ostrel
