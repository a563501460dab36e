/*
 * Turns drags and pinches into orbit camera angles and distance in two stages. The touch field
 * tracks pointers in its down and up handlers and measures their movement in its update. The input
 * handler reads those measurements in the late update, lets them replace the mouse values, and
 * writes the result into the OrbitCameraController on its own object. The handler's execution
 * order must stay below the controller's, or input would show a frame late.
 */
#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/climbing/camera/camera_input_handler.h"
#include "game/climbing/camera/fixed_touch_field.h"
#include "game/climbing/camera/orbit_camera_controller.h"

namespace game {

VANTER_TYPE(game::CameraInputHandler, "Game.CameraInputHandler", engine::Behaviour);
VANTER_TYPE(game::FixedTouchField, "Game.FixedTouchField", engine::Behaviour);

namespace {
// Applies to drags and pinches alike: a drag of 100 screen units at touchSensitivity 0.5 turns the
// camera by 100 * 0.5 * 0.01 = 0.5 degrees.
constexpr float kTouchScale = 0.01f;
constexpr float kZoomThreshold = 0.01f;
}  // namespace

void CameraInputHandler::Describe(engine::Fields<CameraInputHandler>& f) {
  f.Add("touchField", &CameraInputHandler::touchField)
      .Add("useMouseInput", &CameraInputHandler::useMouseInput)
      .Add("mouseSensitivity", &CameraInputHandler::mouseSensitivity)
      .Add("touchSensitivity", &CameraInputHandler::touchSensitivity)
      .Add("zoomSpeed", &CameraInputHandler::zoomSpeed)
      .ExecutionOrder(40);  // before the orbit camera places itself
}

// The controller must sit on the same object; without one the late update returns early every
// frame.
void CameraInputHandler::OnAwake() {
  if (!touchField) touchField = engine::Ref<FixedTouchField>(engine::Engine().FindObjectOfType<FixedTouchField>());
  cameraController = engine::Ref<OrbitCameraController>(GetComponent<OrbitCameraController>());
}

void CameraInputHandler::OnStart() {
  // A scene wakes its objects in order: a touch panel in the HUD after the camera was not active yet at
  // creation. By the first frame every object of the scene is.
  if (!touchField) touchField = engine::Ref<FixedTouchField>(engine::Engine().FindObjectOfType<FixedTouchField>());
}

// Passing null before OnStart lets the search there fill the field again; after that it leaves
// only the mouse.
void CameraInputHandler::SetTouchField(FixedTouchField* newTouchField) {
  touchField = engine::Ref<FixedTouchField>(newTouchField);
}

void CameraInputHandler::OnLateUpdate() {
  OrbitCameraController* controller = cameraController.Get();
  engine::Input* input = engine::Input::Find();
  if (!controller || !input) return;
  glm::vec2 delta(0);
  // The desktop counts as not mobile: the right button orbits.
  if (useMouseInput && input->GetMouseButton(1))
    delta = glm::vec2(input->GetAxis("Mouse X"), input->GetAxis("Mouse Y")) * mouseSensitivity;
  FixedTouchField* field = touchField.Get();
  // A pressed panel replaces the mouse delta, even when the finger is still, so the two never add
  // up.
  if (field && field->Pressed) delta = field->TouchDist * touchSensitivity * kTouchScale;
  // Compares the squared length, so drags shorter than about 0.00001 are dropped. With no drag the
  // controller's angles are left untouched, which keeps values set through SetAngles.
  if (glm::dot(delta, delta) >= 1e-10f) {
    glm::vec3 euler = GetTransform().EulerAngles();
    // Brings 0..360 angles into -180..180 so that the clamp works: 350 becomes -10, and a delta.y
    // of 25 then gives -35, held at a minimum of -30. WriteAngles does not clamp, so it has to
    // happen here.
    float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
    controller->WriteAngles(euler.y + delta.x,
                            glm::clamp(pitch - delta.y, controller->minVerticalAngle, controller->maxVerticalAngle));
  }
  // Negated so that a positive wheel value brings the camera closer. At distance 5 and zoomSpeed
  // 2, a wheel value of 0.1 asks for 4.8.
  float amount = -input->GetAxis("Mouse ScrollWheel");
  if (field && field->NumPressed == 2) amount = field->DeltaMagnitudeDiff * kTouchScale;
  // Steps from the smoothed distance, not from the goal of an earlier zoom; SetDistance keeps the
  // result in range.
  if (std::abs(amount) > kZoomThreshold) controller->SetDistance(controller->Distance() + amount * zoomSpeed);
}

void FixedTouchField::Describe(engine::Fields<FixedTouchField>& f) {
  f.Add("panelRect", &FixedTouchField::panelRect);
}

void FixedTouchField::OnAwake() {
  if (!panelRect) panelRect = engine::Ref<engine::Transform>(&GetTransform());
}

void FixedTouchField::OnDisable() {
  // Hidden while pressed: no pointer-up will come, so let go here.
  NumPressed = 0;
  Pressed = false;
  TouchDist = glm::vec2(0);
  DeltaMagnitudeDiff = 0;
}

void FixedTouchField::OnPointerDown(engine::PointerEventData& data) {
  ++NumPressed;
  Pressed = true;
  // The latest pointer to go down becomes the one that drags. Storing its position here makes the
  // first update measure from the touch point instead of jumping from the last drag.
  PointerId = data.pointerId;
  PointerOld = data.position;
}

void FixedTouchField::OnPointerUp(engine::PointerEventData&) {
  --NumPressed;
  Pressed = false;
}

void FixedTouchField::OnUpdate() {
  engine::Input* input = engine::Input::Find();
  if (!Pressed || !input) {
    TouchDist = glm::vec2(0);
    return;
  }
  const auto& touches = input->Touches();
  // The mouse position stands in when no touch carries PointerId, so the panel can also be dragged
  // with a mouse.
  glm::vec2 current = input->MousePosition();
  for (const engine::Touch& t : touches)
    if (t.fingerId == PointerId) current = t.position;
  TouchDist = current - PointerOld;
  PointerOld = current;
  if (NumPressed != 2) {
    DeltaMagnitudeDiff = 0;
    return;
  }
  engine::RectTransform* rect = panelRect ? panelRect->AsRect() : nullptr;
  const engine::Touch* taken[2] = {};
  validTouchCount = 0;
  for (const engine::Touch& t : touches) {
    if (validTouchCount == 2) break;
    // Takes the first two touches inside the panel; if panelRect gives no rectangle, any touch
    // counts.
    if (!rect || rect->ContainsScreenPoint(t.position)) taken[validTouchCount++] = &t;
  }
  if (validTouchCount != 2) {
    DeltaMagnitudeDiff = 0;  // a pinch value from an earlier frame would zoom again
    return;
  }
  touchZeroPrevPos = taken[0]->position - taken[0]->deltaPosition;
  touchOnePrevPos = taken[1]->position - taken[1]->deltaPosition;
  // Previous gap minus present gap: fingers closing from 200 to 150 give +50, which the input
  // handler turns into a longer distance. Spreading them gives a negative value and zooms in.
  DeltaMagnitudeDiff =
      glm::distance(touchZeroPrevPos, touchOnePrevPos) - glm::distance(taken[0]->position, taken[1]->position);
}

}  // namespace game
