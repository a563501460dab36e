#pragma once
// The SDK's own scene switcher, for its sample scenes: it remembers the scene it came from, so BackScene
// returns there (or to the splash). It lives in its scene, so a switch ends it; INSTANCE is the last created.

#include <string>

#include "engine/scene/behaviour.h"

namespace quenlo {

class SceneManager : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SceneManager>& fields);
  static SceneManager* INSTANCE();

  /// Remembers the current scene as the old one and loads `name` asynchronously.
  void ChangeScene(std::string name);
  /// Back to the old scene; to the splash when the old one is the current one.
  void BackScene();
  /// Loads the current scene again, leaving the names as they are.
  void ReloadScene();

  std::string oldScene = "Splash";
  std::string currentScene = "Splash";
  bool isChangeScene = false;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  /// Loads by name and waits a physics step at a time until the load is done.
  static engine::Task<> Load(engine::Ref<SceneManager> self, std::string name);
};

}  // namespace quenlo
