#pragma once
// Keys, named axes, mouse and touches, the same answer to every reader within a frame. Events arrive through
// Inject() from the window's event pump or from the headless driver, are queued, and are applied at the start
// of the next frame; pointer events are handed on to the interface in the same order. Released input is
// exactly zero.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/scene/runtime.h"

namespace engine {

/// Keys by name: "W", "A", "Space", "Escape", "Up", "Left", "E", "T", "Return", "Backspace", ...
using KeyName = std::string;

struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Wheel, Text, RightButton };
  Type type = Type::KeyDown;
  KeyName key;            ///< Keys.
  int pointerId = 0;      ///< Pointers: the mouse is 0, fingers count from 1.
  glm::vec2 position{0};  ///< Pointers: pixels from the bottom left.
  float wheel = 0;        ///< Wheel notches, positive away from the user.
  bool pressed = false;   ///< RightButton: down or up.
  std::string text;       ///< Typed text.
};

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  Phase phase = Phase::Began;
};

class Input : public RuntimeModule {
 public:
  static Input* Find();

  void Inject(InputEvent event);

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  /// "Horizontal", "Vertical" (WASD and arrows), "HorizontalArrow", "VerticalArrow" (arrows only),
  /// "Mouse X", "Mouse Y" (pixels moved this frame, scaled), "Mouse ScrollWheel". Unknown names give 0.
  float GetAxis(std::string_view name) const;
  /// "Jump" is Space.
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetMouseButton(int button) const;
  glm::vec2 MousePosition() const { return mousePosition; }
  const std::vector<Touch>& Touches() const { return touches; }
  int TouchCount() const { return static_cast<int>(touches.size()); }

  void BeginFrame() override;

 private:
  static constexpr float kMouseAxisScale = 0.1f;
  std::vector<InputEvent> queue;
  std::unordered_set<std::string> held, downThisFrame, upThisFrame;
  std::vector<Touch> touches;
  glm::vec2 mousePosition{0};
  glm::vec2 mouseDelta{0};
  float wheel = 0;
  bool mouseDown = false;
  bool rightDown = false;
};

}  // namespace engine
