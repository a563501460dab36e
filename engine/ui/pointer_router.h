#pragma once
// Per-pointer routing of presses, clicks, hovers and drags to the handler interfaces.
//   Down: pointer-down goes to the nearest down handler above the hit; the click and drag targets are noted.
//   Move: enter/exit follow the hit; past the drag threshold begin-drag goes to the drag target, and when that is
//         not the pressed object (a scroll view under a button) the pressed object gets pointer-up and loses its
//         click; then drag events follow every move.
//   Up:   pointer-up goes to the pressed object wherever the pointer is; click only when released over the object
//         that was pressed; then end-drag. Click comes before end-drag.
// Handlers may destroy objects or change the hierarchy: targets are weak references and checked before each call.

#include <map>

#include "engine/ui/pointer_events.h"

namespace engine {

class UiSystem;

class PointerRouter {
 public:
  explicit PointerRouter(UiSystem& system) : system(system) {}
  void Handle(int pointerId, PointerPhase phase, glm::vec2 position);
  void Scroll(glm::vec2 position, float notches);
  /// True while the pointer is pressed on, or over, an interface object.
  bool IsOverUi(int pointerId) const;
  /// Ends every pointer at once: up and end-drag go to live targets, no clicks.
  void CancelAll();
  /// Forgets every pointer without events (the scene that held the targets is going away).
  void Forget() { pointers.clear(); }

 private:
  struct State {
    PointerEventData data;
    Ref<SceneObject> clickTarget;
    bool down = false;
  };
  void Down(State& s);
  void Move(State& s);
  void Up(State& s, bool cancelled);
  void UpdateHover(State& s, SceneObject* over);
  SceneObject* HitObject(glm::vec2 position) const;

  UiSystem& system;
  std::map<int, State> pointers;
};

}  // namespace engine
