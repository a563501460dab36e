/*
 * Moves a content rectangle inside a viewport by drag, wheel, glide and spring. CalculateOffset
 * tells how far the content must move to close a gap at the view's edges, and SetContentPosition
 * writes a position and raises onValueChanged. OnBeginDrag records the points OnDrag measures
 * from; OnLateUpdate samples the content's speed during the drag and spends it once dragging is
 * cleared. SetNormalized writes the content directly and raises no event itself.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VANTER_TYPE(engine::ScrollRect, "Engine.ScrollRect", engine::Behaviour);

namespace {
constexpr float kStopSpeed = 1;  // units per second below which gliding stops

// How far the content shows when pulled `overStretch` past its edge: less and less, never more than the view.
float RubberDelta(float overStretch, float viewSize) {
  // With a view of 200, a pull of 200 shows (1 - 1 / 1.55) * 200, about 71.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target; never overshoots, and changes nothing at dt 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  // Keeps the division below defined when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without going negative, so a long frame cannot fling the value away.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Coming from below, a result above the target has passed it; coming from above, one at or below
  // it has. Either way the value lands on the target and stops.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}
}  // namespace

void ScrollRect::Describe(Fields<ScrollRect>& fields) {
  fields.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("movementType", &ScrollRect::movement)
      .Add("elasticity", &ScrollRect::elasticity)
      .Add("inertia", &ScrollRect::inertia)
      .Add("decelerationRate", &ScrollRect::decelerationRate)
      .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform& ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return *v;
  auto* own = GetTransform().AsRect();
  if (!own) throw NoneReferenceError("a scroll view needs a RectTransform: " + Owner().Path());
  return *own;
}

UiRect ScrollRect::ViewBounds() const {
  return Viewport().Rect();
}

UiRect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  // The local position can lag behind a resized parent until this runs.
  c->Sync();
  UiRect r = c->Rect();
  glm::vec2 at(c->LocalPosition());
  UiRect bounds{r.min + at, r.max + at};
  glm::vec2 excess = ViewBounds().Size() - bounds.Size();
  glm::vec2 pivot = c->Pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0) {
      // Content 100 tall in a view of 300 has an excess of 200; with pivot 1 all of it goes below,
      // so short content rests at the top.
      bounds.min[axis] -= excess[axis] * pivot[axis];
      bounds.max[axis] += excess[axis] * (1 - pivot[axis]);
    }
  return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0);
  if (movement == ScrollMovement::Unrestricted) return offset;
  UiRect view = ViewBounds(), bounds = ContentBounds();
  glm::vec2 min = bounds.min + delta, max = bounds.max + delta;
  // If the view starts at 0 and the content would start at 10, a gap shows and the offset is -10.
  // The bounds are at least as large as the view, so apart from rounding only one edge per axis
  // can have a gap.
  if (horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical) {
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  glm::vec2 current = c->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
  glm::vec2 normalized = NormalizedPosition();
  // Compared with the last value sent rather than the last position, so a change of content or
  // view size is also reported at the next call.
  if (normalized != lastNotified) {
    lastNotified = normalized;
    onValueChanged.Invoke(normalized);
  }
}

void ScrollRect::OnPointerDown(PointerEventData&) {
  velocity = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  glm::vec2 local;
  // Measured in the viewport's space, which stays still while the content moves under the pointer.
  if (!Viewport().ScreenPointToLocal(data.position, local)) return;
  pointerStart = local;
  contentStart = content->AnchoredPosition();
  velocity = glm::vec2(0);
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging || !IsActiveAndEnabled() || !content) return;
  glm::vec2 local;
  if (!Viewport().ScreenPointToLocal(data.position, local)) return;
  // Taken from the start of the drag, not from the last event, so the content stays under the
  // pointer again after an overstretch.
  glm::vec2 position = contentStart + (local - pointerStart);
  glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movement == ScrollMovement::Elastic) {
    glm::vec2 viewSize = ViewBounds().Size();
    // Adding offset has put the content back on its edge. Subtracting the damped part pulls it out
    // again, so an offset of -200 in a view of 200 leaves it about 71 past the edge.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  glm::vec2 delta(0, -data.scrollDelta);
  if (!vertical && horizontal) delta = glm::vec2(data.scrollDelta, 0);
  glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // The wheel stops at the edges even in elastic mode; only a drag or a glide goes past them.
  if (movement == ScrollMovement::Clamped || movement == ScrollMovement::Elastic)
    position += CalculateOffset(position - content->AnchoredPosition());
  velocity = glm::vec2(0);
  SetContentPosition(position);
}

void ScrollRect::OnLateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = GameTime().unscaledDeltaTime;
  glm::vec2 offset = CalculateOffset(glm::vec2(0));
  glm::vec2 position = c->AnchoredPosition();
  if (!dragging && (offset != glm::vec2(0) || velocity != glm::vec2(0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (movement == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = velocity[axis];
        // The target is the edge itself, and SmoothDamp updates speed in place, so a glide running
        // past the edge passes its velocity on to the spring.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity[axis] = std::abs(speed) < kStopSpeed ? 0 : speed;
      } else if (inertia) {
        // The power makes the slowing independent of the frame rate: at 0.135, two frames of half
        // a second keep 0.367 * 0.367 = 0.135.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[axis]) < kStopSpeed) velocity[axis] = 0;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    if (movement == ScrollMovement::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging && inertia && dt > 0) {
    glm::vec2 fresh = (c->AnchoredPosition() - previousPosition) / dt;
    // At a frame of 0.02 s the new sample counts for 0.2, so one uneven frame does not decide the
    // glide; the cap at 1 stops long frames from overshooting the sample.
    velocity = glm::mix(velocity, fresh, std::min(1.0f, dt * 10));
  }
  // Recorded on frames without a drag too, so the first sample of a drag covers one frame of
  // movement.
  previousPosition = c->AnchoredPosition();
}

void ScrollRect::OnDisable() {
  // A flag left set would hold back glide and spring in OnLateUpdate after the next enable.
  dragging = false;
  velocity = glm::vec2(0);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  UiRect view = ViewBounds(), bounds = ContentBounds();
  glm::vec2 out(0);
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    // Nothing is hidden here, so there is no range to divide by and the result is just one end or
    // the other.
    if (hidden <= 0)
      out[axis] = view.min[axis] > bounds.min[axis] + 1e-4f ? 1.0f : 0.0f;
    else
      out[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  UiRect view = ViewBounds(), bounds = ContentBounds();
  float hidden = bounds.Size()[axis] - view.Size()[axis];
  if (hidden <= 0) return;
  // Inverse of NormalizedPosition: with 300 hidden, value 1 puts the content's lower edge 300
  // below the view's, which shows the top.
  float wantedMin = view.min[axis] - value * hidden;
  glm::vec2 position = c->AnchoredPosition();
  position[axis] += wantedMin - bounds.min[axis];
  // Changes under 0.01 units are dropped, and the velocity is then kept.
  if (std::abs(position[axis] - c->AnchoredPosition()[axis]) < 0.01f) return;
  glm::vec2 current = c->AnchoredPosition();
  current[axis] = position[axis];
  c->SetAnchoredPosition(current);
  velocity[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalized(0, value.x);
  SetNormalized(1, value.y);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalized(1, value);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalized(0, value);
}

}  // namespace engine
