#pragma once
// Loads scenes by build index, name or path. The build list is content/scenes/build.yaml; a scene named
// NAME lives in content/scenes/NAME.yaml. A name ending in .yaml is a content path ("scenes/World1.yaml"),
// and the scene takes the file's stem as its name; a path must stay inside the content folder.
//
// A single load: the old scenes (all but the persistent one) are destroyed, the new scene's objects are
// created and enabled, the active scene changes (old, new), and their first frames follow. A load asked for
// inside a frame happens at that frame's end. Asynchronous loads take at least one frame and may hold back
// activation until allowed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous load.
class SceneLoad {
 public:
  float Progress() const { return progress; }
  bool IsDone() const { return done; }
  bool allowSceneActivation = true;
  Event<> completed;
  /// Empty unless the load failed (then it is done, and the scenes are as they were).
  const std::string& Error() const { return error; }

 private:
  friend class SceneManager;
  float progress = 0;
  bool done = false;
  std::string error;
};

class SceneManager {
 public:
  static const std::vector<std::string>& BuildList();
  static int BuildIndexOf(std::string_view name);
  /// Loads now, or at the end of the current frame when called inside one. Errors are logged.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads at once, wherever it is called from; returns the new scene or nullptr after a logged error.
  static Scene* LoadNow(std::string_view name, LoadSceneMode mode);
  static Scene& Active();
  static void SetProgress(SceneLoad& load, float progress);
  static void FinishAsync(SceneLoad& load, std::string error = {});
};

}  // namespace engine
