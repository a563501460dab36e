#pragma once
// The developer console, present only when the game was started with --debug: a panel over the game with the
// frame figures, the active scene and the latest log lines, drawn after every canvas. Closing the panel (its
// close box or its Hide button) leaves a small "DEBUG" tab at the top of the screen that opens it again; F1
// toggles it as well. Pointers over the console's windows, and F1, go to the console only.
//
// Game code sees this header alone; the widgets are drawn with an immediate-mode library inside the source.
// Needs a current GLES 3 context to draw, none to run (the driver builds its frames without drawing).

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/object/event.h"
#include "engine/scene/runtime.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class DebugConsole : public RuntimeModule {
 public:
  static constexpr const char* kToggleKey = "F1";
  static constexpr int kLogLines = 60;  ///< Log lines kept for the panel.

  /// `fontPath`: the console's font; the library's built-in one when it cannot be read.
  explicit DebugConsole(std::string fontPath);
  ~DebugConsole() override;

  /// The module of the current runtime, or nullptr (a run without --debug).
  static DebugConsole* Find();

  bool IsPanelVisible() const { return panelVisible; }
  /// Shows or hides the panel; onPanelVisibilityChanged is raised when that changes it.
  void SetPanelVisible(bool visible);
  Event<bool> onPanelVisibilityChanged;

  /// Screen pixels from the bottom left. True when the console takes the event.
  bool Pointer(int pointerId, PointerPhase phase, glm::vec2 position);
  bool Key(std::string_view key, bool down);
  /// Where the console's windows stood in the last frame (pixels from the bottom left), for tests and the driver.
  bool Covers(glm::vec2 position) const;
  /// The centre of the panel's Hide button, or of the tab while the panel is hidden.
  glm::vec2 ToggleButtonCentre() const;

  /// Draws the last built frame into the current framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);

  // RuntimeModule: the frame is built after the cameras and the layout.
  void AfterLateUpdate() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  bool panelVisible = true;
};

}  // namespace engine
