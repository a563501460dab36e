#pragma once
// The persistent loader of world scenes: it covers the screen with its transition, loads the scene in the
// background, and uncovers it again. ScreenTransition is that cover: a progress from 0 to 1 played on real
// time, and an invert flag (off: covering; on: uncovering). While it is not fully uncovered it blocks input.
// A load that fails leaves the old scene in place: the failure callback runs and the cover lifts all the same.

#include <functional>
#include <string>

#include "engine/scene/behaviour.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ScreenTransition : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ScreenTransition>& fields);
  /// Starts from progress 0 towards 1.
  void Play();
  float progress() const { return _progress; }
  void progress(float value);
  bool invert() const { return _invert; }
  void invert(bool value);

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  void Apply();
  float _duration = 0.35f;  ///< Real seconds of one cover or uncover.
  float _progress = 1;
  bool _invert = true;
  bool _playing = false;
  engine::Ref<engine::CanvasGroup> _group;
};

class SceneLoaderPlus : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<SceneLoaderPlus>& fields);
  /// `onComplete` after the scene has loaded, before the cover lifts; `onFailed` when it did not load.
  static void Load(const std::string& sceneName, std::function<void()> onComplete, std::function<void()> onFailed = {});
  static void Load(int sceneIndex, std::function<void()> onComplete, std::function<void()> onFailed = {});
  static SceneLoaderPlus* Instance();
  bool IsLoading() const { return _loading; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  static engine::Task<> LoadRoutine(engine::Ref<SceneLoaderPlus> self, std::string sceneName,
                                    std::function<void()> onComplete, std::function<void()> onFailed);
  engine::Ref<ScreenTransition> _transition;
  bool _loading = false;
};

}  // namespace game
