#pragma once

#include <istream>
// Plays a script against the application on a fixed time step, through real input events only. Queries print
// one line of JSON on standard output; the log goes to standard error. A failed expect or a time-out ends
// the run with a non-zero status.

#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/content/data.h"
#include "tools/drive/script.h"

namespace engine {
class SceneObject;
}

namespace drive {

class Driver {
 public:
  explicit Driver(app::Application& application);
  /// Runs every command; returns the exit status.
  int Run(const std::vector<Command>& commands);
  /// Reads, runs and answers one line at a time, so a program at the other end of a pipe can look before it
  /// acts; queries are flushed at once. Stops at the end of the input or at the first failure.
  int RunInteractive(std::istream& in);

 private:
  bool Execute(const Command& c);
  void Frames(double seconds);
  void Frame();
  bool WaitFor(const std::function<bool()>& done, double timeout);
  /// Evaluates a query (get, wallet, data, scene, texts, tree, stats) to a value.
  std::optional<engine::Data> Query(const std::vector<std::string>& words, std::string& error);
  engine::SceneObject* FindObject(const std::string& name) const;
  /// The object that walks for the player: `Player` itself, or the character under a kinematic player's root.
  engine::SceneObject* MovingPlayer() const;
  std::optional<glm::vec2> ScreenPointOf(const engine::SceneObject& object) const;
  void Pointer(int id, int phase, glm::vec2 position);
  /// Holds the on-screen joystick with a finger at `value` (-1..1); (0, 0) lifts the finger.
  bool Stick(const Command& c, glm::vec2 value);
  bool WalkTo(const Command& c, const std::string& name, double timeout);
  bool Fail(const Command& c, const std::string& message);

  app::Application& application;
  double step;
  bool quit = false;
  int stickFinger = 0;  ///< The finger that holds the on-screen joystick for `stick`, or 0.
  glm::vec2 stickCenter{0};
  float stickRadius = 0;
};

/// Query evaluation shared with the expect command.
engine::Data QueryScene();
engine::Data QueryTree(engine::SceneObject* root);
engine::Data QueryTexts();
engine::Data QueryStats(app::Application& application);
std::optional<engine::Data> QueryField(engine::SceneObject& object, const std::string& componentField,
                                       std::string& error);

}  // namespace drive
