#pragma once
// Scenes load behind a transition screen: a persistent cover that fades in, holds while the next scene loads
// with its activation held back, lets it appear, and fades out. Four states (Idle, FadeIn, Loading, FadeOut) on
// the framework's state machine; durations from CFactory, on real time. Only Idle accepts a load; a load asked
// for during a transition is dropped and its callback never runs. An unknown scene is logged and changes nothing.
// The screen's animator plays the states "FadeIn" and "FadeOut" at speeds that fit each clip to its configured
// duration. SceneLoaderHelper makes the screen once from CFactory's template and falls back to plain loads without one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/scene_manager.h"
#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "framework/core/state_machine.h"

namespace engine {
class Animator;
}

namespace ostrel {

class SceneLoader : public MonoCached {
 public:
  enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };
  static constexpr const char* s_fadeIn = "FadeIn";
  static constexpr const char* s_fadeOut = "FadeOut";

  static void Describe(engine::Fields<SceneLoader>& fields) {}

  void Construct();
  void Load(int sceneIndex, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
            std::function<void()> onComplete = {});
  /// By scene name (a bare name, "World1"); the screen's own entry for scenes outside the build list too.
  void LoadByName(std::string_view sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                  std::function<void()> onComplete = {});
  void Reload();
  State CurrentState() const;
  float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
  float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }

  engine::Event<> OnComplete;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void State_OnFadeInStart();
  void State_OnLoadingUpdate();
  void State_OnFadeOutStart();
  void PlayAnimation(const char* state, float speed);

  float _fadeInAnimSpeed = 0;
  float _fadeOutAnimSpeed = 0;
  std::string _sceneName;
  engine::LoadSceneMode _mode = engine::LoadSceneMode::Single;
  std::shared_ptr<engine::SceneLoad> _sceneAsync;
  engine::Ref<engine::Animator> _animator;
  std::unique_ptr<StateMachine<State>> _stateMachine;
  engine::Tween _tween;
};

struct SceneLoaderHelper {
  /// Makes the screen when it does not exist and a template is configured.
  static void LazyInit();
  /// By build index, directly, without the transition.
  static void Load(int sceneIndex);
  static void Load(int sceneIndex, engine::LoadSceneMode mode);
  /// By name, directly; does not create the screen.
  static void Load(std::string_view sceneName);
  static void Load(std::string_view sceneName, engine::LoadSceneMode mode);
  static void LoadAsync(int index, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                        std::function<void()> onComplete = {});
  static void LoadAsync(std::string_view sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                        std::function<void()> onComplete = {});
  static void Reload();
  static SceneLoader* Instance();
};

struct SceneHelper {
  /// The active scene's name equals `name` exactly (letter case counts).
  static bool IsScene(std::string_view name);
};

}  // namespace ostrel
