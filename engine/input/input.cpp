/*
 * Turns queued events into a snapshot of keys, mouse and touches. BeginFrame first resets the
 * per-frame state, then replays the queue in arrival order, and the getters only read the result.
 * The debug console is offered key and pointer events first, and one it takes changes neither the
 * state here nor the interface. Nothing here locks, so Inject and BeginFrame must not run at the
 * same time.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/ui/debug_console.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Gives null while no runtime exists, so callers have to test the result.
Input* Input::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<Input>() : nullptr;
}

void Input::Inject(InputEvent event) {
  queue.push_back(std::move(event));
}

void Input::BeginFrame() {
  downThisFrame.clear();
  upThisFrame.clear();
  mouseDelta = glm::vec2(0);
  wheel = 0;
  // Touches that ended last frame go; the rest become stationary until they move.
  std::erase_if(touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : touches) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = glm::vec2(0);
  }
  // Taking the queue out first means an event injected by a handler during the loop waits for the
  // next frame instead of growing the vector being walked.
  auto events = std::move(queue);
  queue.clear();
  UiSystem* ui = UiSystem::Find();
  DebugConsole* console = DebugConsole::Find();  // only with --debug; what it takes, nothing else sees
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::KeyDown:
        if (console && console->Key(e.key, true)) break;
        // A repeated KeyDown for a held key fails the insert, so it does not count as a new press,
        // yet the interface still receives the repeat.
        if (held.insert(e.key).second) downThisFrame.insert(e.key);
        if (ui) ui->Key(e.key, true);
        break;
      case InputEvent::Type::KeyUp:
        if (console && console->Key(e.key, false)) break;
        // A key pressed and released within one frame ends up in both per-frame sets, while GetKey
        // already reads false.
        if (held.erase(e.key)) upThisFrame.insert(e.key);
        if (ui) ui->Key(e.key, false);
        break;
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::PointerUp: {
        if (console) {
          PointerPhase phase = e.type == InputEvent::Type::PointerDown ? PointerPhase::Down
                               : e.type == InputEvent::Type::PointerUp ? PointerPhase::Up
                                                                       : PointerPhase::Move;
          if (console->Pointer(e.pointerId, phase, e.position)) break;
        }
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
        if (e.pointerId == 0) {
          // Deltas add up over the frame: moves from x 10 to 14 to 20 give 10, not just the last
          // 6.
          mouseDelta += e.position - mousePosition;
          mousePosition = e.position;
          if (e.type == InputEvent::Type::PointerDown) mouseDown = true;
          if (e.type == InputEvent::Type::PointerUp) mouseDown = false;
        }
        if (e.type == InputEvent::Type::PointerDown) {
          if (it == touches.end()) {
            // Pointer 0 gets a touch as well, so a mouse press also shows up in Touches().
            touches.push_back({e.pointerId, e.position, glm::vec2(0), Touch::Phase::Began});
          } else {
            it->position = e.position;
            it->phase = Touch::Phase::Began;
          }
        } else if (it != touches.end()) {
          // A move with no touch on record, such as a mouse hover, skips this branch and creates
          // none.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          if (e.type == InputEvent::Type::PointerUp) {
            // The ended touch stays listed until the next BeginFrame, which gives readers one
            // frame to see it.
            it->phase = Touch::Phase::Ended;
          } else if (it->phase != Touch::Phase::Began) {
            // Began outlasts moves in the same frame; otherwise a reader could miss the start of
            // the touch.
            it->phase = Touch::Phase::Moved;
          }
        }
        if (ui) {
          PointerPhase phase = e.type == InputEvent::Type::PointerDown ? PointerPhase::Down
                               : e.type == InputEvent::Type::PointerUp ? PointerPhase::Up
                                                                       : PointerPhase::Move;
          // A mouse that moves without a button is still a hover for the interface.
          ui->Pointer(e.pointerId, phase, e.position);
        }
        break;
      }
      case InputEvent::Type::Wheel:
        wheel += e.wheel;
        if (ui) ui->Scroll(e.position, e.wheel);
        break;
      case InputEvent::Type::Text:
        if (ui) ui->TextInput(e.text);
        break;
      case InputEvent::Type::RightButton:
        rightDown = e.pressed;
        break;
    }
  }
  // Sent after the loop so that the axes reflect every key change of this frame.
  if (ui) ui->SetKeyboardAxis({GetAxis("Horizontal"), GetAxis("Vertical")});
}

bool Input::GetKey(std::string_view key) const {
  return held.count(std::string(key)) > 0;
}
bool Input::GetKeyDown(std::string_view key) const {
  return downThisFrame.count(std::string(key)) > 0;
}
bool Input::GetKeyUp(std::string_view key) const {
  return upThisFrame.count(std::string(key)) > 0;
}

float Input::GetAxis(std::string_view name) const {
  // Opposite keys cancel to exactly 0.
  auto axis = [&](const char* negative, const char* positive) {
    return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
  };
  auto clamp = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
  // D and Right together sum to 2 and are clamped to 1; A and Right give 0.
  if (name == "Horizontal") return clamp(axis("A", "D") + axis("Left", "Right"));
  if (name == "Vertical") return clamp(axis("S", "W") + axis("Down", "Up"));
  if (name == "HorizontalArrow") return axis("Left", "Right");
  if (name == "VerticalArrow") return axis("Down", "Up");
  if (name == "Mouse X") return mouseDelta.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseDelta.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return wheel;
  return 0;
}

bool Input::GetButtonDown(std::string_view name) const {
  return name == "Jump" && GetKeyDown("Space");
}
bool Input::GetButton(std::string_view name) const {
  return name == "Jump" && GetKey("Space");
}

bool Input::GetMouseButton(int button) const {
  return button == 0 ? mouseDown : button == 1 ? rightDown : false;
}

}  // namespace engine
