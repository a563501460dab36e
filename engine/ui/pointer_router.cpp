/*
 * Keeps one State per pointer id and turns raw phases into calls on handler components. Handle
 * refreshes the position and delta, then passes the state to Down, Move or Up. HandlerObject finds
 * a target by walking up from the hit, and Execute calls the handlers on it. Down picks the
 * targets of a press, Move may take the press away in favour of a drag, and Up clears them, so the
 * three share the state and depend on that order.
 */
#include "engine/ui/pointer_router.h"

#include <vector>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr int kMousePointer = 0;

template <class H>
std::vector<H*> HandlersOn(SceneObject& object) {
  std::vector<H*> out;
  // An inactive or dead object yields no handlers, so HandlerObject walks past it to its parent
  // and Execute does nothing on it.
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return out;
  for (auto& c : object.Components())
    if (auto* h = ObjectCast<H>(c.get()); h && c->IsActiveAndEnabled()) out.push_back(h);
  return out;
}

/// The nearest object at or above `start` with an active handler of kind H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
  // A null start falls straight through to null, so callers can pass the result of a missed hit
  // test unchecked.
  for (SceneObject* o = start; o; o = o->Parent())
    if (!HandlersOn<H>(*o).empty()) return o;
  return nullptr;
}

/// Calls every handler of kind H on the target; returns whether there was one.
template <class H, class Call>
bool Execute(const Ref<SceneObject>& target, Call call) {
  SceneObject* object = target.Get();
  if (!object) return false;
  auto handlers = HandlersOn<H>(*object);
  for (H* h : handlers) Runtime::Guard("pointer handler", [&] { call(*h); });
  return !handlers.empty();
}
}  // namespace

SceneObject* PointerRouter::HitObject(glm::vec2 position) const {
  Graphic* hit = system.Raycast(position);
  return hit ? &hit->Owner() : nullptr;
}

void PointerRouter::Handle(int pointerId, PointerPhase phase, glm::vec2 position) {
  State& s = pointers[pointerId];
  s.data.pointerId = pointerId;
  // Measured from the stored position, which is (0, 0) for a new pointer. Down therefore zeroes
  // the delta, or a first touch would report a jump across the screen.
  s.data.delta = position - s.data.position;
  s.data.position = position;
  s.data.used = false;
  switch (phase) {
    case PointerPhase::Down:
      if (s.down) Up(s, true);  // a lost up: finish the old press first
      s.data.delta = glm::vec2(0);
      Down(s);
      break;
    case PointerPhase::Move:
      Move(s);
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      // The last stretch of travel is delivered as move and drag events before the release. The
      // press is tested again afterwards because handlers have run in between.
      if (s.down) Move(s);
      if (s.down) Up(s, phase == PointerPhase::Cancel);
      break;
  }
  // Touches end with their finger; the mouse keeps its state (hover) between presses.
  if (pointerId != kMousePointer && (phase == PointerPhase::Up || phase == PointerPhase::Cancel))
    pointers.erase(pointerId);
}

void PointerRouter::UpdateHover(State& s, SceneObject* over) {
  SceneObject* old = s.data.pointerEnter.Get();
  if (old == over) return;
  // Exit the old chain up to the shared ancestor, enter the new chain below it.
  SceneObject* common = nullptr;
  for (SceneObject* a = old; a && !common; a = a->Parent())
    for (SceneObject* b = over; b; b = b->Parent())
      if (a == b) {
        common = a;
        break;
      }
  // If A and B share a parent panel, going from A to B exits A and enters B while the panel hears
  // nothing. Going from A to its own child sends A no exit.
  for (SceneObject* a = old; a && a != common; a = a->Parent())
    Execute<IPointerExitHandler>(Ref<SceneObject>(a), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
  // Changed between the two loops, so exit handlers still see the old object and enter handlers
  // the new one.
  s.data.pointerEnter = over;
  for (SceneObject* b = over; b && b != common; b = b->Parent())
    Execute<IPointerEnterHandler>(Ref<SceneObject>(b), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void PointerRouter::Down(State& s) {
  s.down = true;
  s.data.pressPosition = s.data.position;
  s.data.dragging = false;
  s.data.eligibleForClick = true;
  SceneObject* hit = HitObject(s.data.position);
  s.data.hit = hit;
  UpdateHover(s, hit);
  SceneObject* press = HandlerObject<IPointerDownHandler>(hit);
  // Each target is searched on its own and they can differ: for a button inside a scroll view the
  // click goes to the button and the drag to the view. All are stored before pointer-down is sent,
  // so its handler sees them.
  s.clickTarget = HandlerObject<IPointerClickHandler>(hit);
  // Without a down handler the click target takes the press, so it still gets its up.
  s.data.pointerPress = press ? press : s.clickTarget.Get();
  s.data.pointerDrag = HandlerObject<IDragHandler>(hit);
  if (press)
    Execute<IPointerDownHandler>(s.data.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void PointerRouter::Move(State& s) {
  SceneObject* hit = HitObject(s.data.position);
  s.data.hit = hit;
  UpdateHover(s, hit);
  if (s.down && s.data.delta != glm::vec2(0))
    Execute<IPointerMoveHandler>(s.data.pointerPress, [&](IPointerMoveHandler& h) { h.OnPointerMove(s.data); });
  if (!s.down || !s.data.pointerDrag) return;
  // The distance is taken from the press position, not summed over moves. With a threshold of 10,
  // a press at (0, 0) starts dragging at (6, 8).
  if (!s.data.dragging && glm::length(s.data.position - s.data.pressPosition) >= system.DragThreshold()) {
    Execute<IBeginDragHandler>(s.data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
    s.data.dragging = true;
    if (s.data.pointerPress.Get() && s.data.pointerPress != s.data.pointerDrag) {
      // The drag belongs to someone else (a scroll view): the pressed child lets go and will not click.
      Execute<IPointerUpHandler>(s.data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
      s.data.eligibleForClick = false;
      // Emptied so that later moves and the final release do not reach this object, which has
      // already had its pointer-up.
      s.data.pointerPress = nullptr;
      s.clickTarget = nullptr;
    }
  }
  // The event that begins a drag also sends the first OnDrag, carrying only that event's delta and
  // not the whole distance since the press.
  if (s.data.dragging && s.data.delta != glm::vec2(0))
    Execute<IDragHandler>(s.data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void PointerRouter::Up(State& s, bool cancelled) {
  SceneObject* hit = cancelled ? nullptr : HitObject(s.data.position);
  s.data.hit = hit;
  Execute<IPointerUpHandler>(s.data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  SceneObject* clickHere = HandlerObject<IPointerClickHandler>(hit);
  // Compares the click handlers' objects rather than the graphics hit, so pressing a button's icon
  // and releasing on its label still clicks.
  if (!cancelled && s.data.eligibleForClick && clickHere && s.clickTarget.Get() == clickHere) {
    ++s.data.clickCount;
    Execute<IPointerClickHandler>(s.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
  }
  if (s.data.dragging) Execute<IEndDragHandler>(s.data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  // The press is cleared only after the events, so up, click and end-drag handlers can still read
  // its targets and the dragging flag.
  s.down = false;
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  s.data.pointerPress = nullptr;
  s.data.pointerDrag = nullptr;
  s.clickTarget = nullptr;
  // A lifted finger hovers over nothing, so its objects get their exit. The mouse keeps its hover
  // unless the press was cancelled.
  if (s.data.pointerId != kMousePointer || cancelled) UpdateHover(s, nullptr);
}

void PointerRouter::Scroll(glm::vec2 position, float notches) {
  State& s = pointers[kMousePointer];
  s.data.position = position;
  s.data.scrollDelta = notches;
  SceneObject* target = HandlerObject<IScrollHandler>(HitObject(position));
  Execute<IScrollHandler>(Ref<SceneObject>(target), [&](IScrollHandler& h) { h.OnScroll(s.data); });
  // The state outlives the call, so the notches are cleared to keep them out of later pointer
  // events.
  s.data.scrollDelta = 0;
}

bool PointerRouter::IsOverUi(int pointerId) const {
  // A lookup with find adds no state for an unknown pointer, which counts as not over the
  // interface.
  auto it = pointers.find(pointerId);
  if (it == pointers.end()) return false;
  return it->second.data.pointerEnter.Get() != nullptr || it->second.data.pointerPress.Get() != nullptr;
}

void PointerRouter::CancelAll() {
  for (auto& [id, s] : pointers)
    if (s.down) Up(s, true);
  pointers.clear();
}

}  // namespace engine
