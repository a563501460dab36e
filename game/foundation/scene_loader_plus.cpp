/*
 * Runs a scene change as one coroutine: play the cover in, load, run the caller's callback, play
 * the cover out. The index overload of Load turns its index into a name and hands over to the
 * other, which starts LoadRoutine on the registered loader. The routine steers ScreenTransition
 * through invert and Play and then polls its progress once a frame, while the transition's own
 * OnUpdate moves that progress. A loader must have run OnAwake before Load is called, since that
 * is where it registers itself.
 */
#include "game/foundation/scene_loader_plus.h"

#include "engine/content/asset.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"

namespace game {

VANTER_TYPE(game::ScreenTransition, "Game.ScreenTransition", engine::Behaviour);
VANTER_TYPE(game::SceneLoaderPlus, "Game.SceneLoaderPlus", engine::Behaviour);

namespace {
engine::Ref<SceneLoaderPlus>& Registered() {
  // The one loader of the game; later ones remove themselves.
  static engine::Ref<SceneLoaderPlus> _instance;
  // Runs once, on the first call, so the reset hook that clears the reference is added a single
  // time.
  static bool registered = [] {
    engine::StaticState::OnReset([] { _instance = nullptr; });
    return true;
  }();
  (void)registered;
  return _instance;
}
}  // namespace

void ScreenTransition::Describe(engine::Fields<ScreenTransition>& fields) {
  fields.Add("_duration", &ScreenTransition::_duration);
}

void ScreenTransition::OnAwake() {
  _group = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
  Apply();
}

void ScreenTransition::Play() {
  _progress = 0;
  _playing = true;
  Apply();
}

void ScreenTransition::progress(float value) {
  _progress = glm::clamp(value, 0.0f, 1.0f);
  Apply();
}

void ScreenTransition::invert(bool value) {
  _invert = value;
  Apply();
}

void ScreenTransition::OnUpdate() {
  if (!_playing) return;
  // Unscaled time keeps the cover moving while game time is stopped. With a duration of 0.35 and a
  // frame of 0.07 s the step is 0.2, so about five frames finish it; a duration of 0 or less
  // finishes in one.
  float step = _duration > 0 ? engine::GameTime().unscaledDeltaTime / _duration : 1;
  _progress = glm::min(1.0f, _progress + step);
  if (_progress >= 1) _playing = false;
  Apply();
}

void ScreenTransition::Apply() {
  // Progress 0.25 gives a cover of 0.25 while covering and 0.75 while uncovering.
  float cover = _invert ? 1 - _progress : _progress;
  if (engine::CanvasGroup* group = _group.Get()) {
    group->SetAlpha(cover);
    group->SetBlocksRaycasts(cover > 0);  // a covered or half-covered screen takes no taps
  }
}

void SceneLoaderPlus::Describe(engine::Fields<SceneLoaderPlus>& fields) {
  fields.Add("_transition", &SceneLoaderPlus::_transition);
}

SceneLoaderPlus* SceneLoaderPlus::Instance() {
  return Registered().Get();
}

void SceneLoaderPlus::OnAwake() {
  // A second loader leaves before it registers or touches a transition, and the identity test in
  // OnDestroy keeps its removal from clearing the first one's registration.
  if (Registered()) {
    engine::Engine().Destroy(Owner());
    return;
  }
  Registered() = engine::Ref<SceneLoaderPlus>(this);
  engine::Engine().DontDestroyOnLoad(Owner());
  if (!_transition) _transition = engine::Ref<ScreenTransition>(GetComponent<ScreenTransition>());
  if (ScreenTransition* transition = _transition.Get()) {
    // Inverted at progress 1 means a cover of 0, so the game starts with a clear screen that takes
    // input.
    transition->invert(true);
    transition->progress(1);
  }
}

void SceneLoaderPlus::OnDestroy() {
  if (Registered().Get() == this) Registered() = nullptr;
}

void SceneLoaderPlus::Load(const std::string& sceneName, std::function<void()> onComplete,
                           std::function<void()> onFailed) {
  SceneLoaderPlus* loader = Instance();
  if (!loader) {
    engine::Log::Error("[SceneLoaderPlus] Instance is missing in scene!");
    return;
  }
  loader->StartRoutine(
      LoadRoutine(engine::Ref<SceneLoaderPlus>(loader), sceneName, std::move(onComplete), std::move(onFailed)));
}

void SceneLoaderPlus::Load(int sceneIndex, std::function<void()> onComplete, std::function<void()> onFailed) {
  const auto& list = engine::SceneManager::BuildList();
  if (sceneIndex < 0 || sceneIndex >= static_cast<int>(list.size())) {
    engine::Log::Error("[SceneLoaderPlus] no scene at build index {}", sceneIndex);
    if (onFailed) onFailed();
    return;
  }
  Load(list[static_cast<size_t>(sceneIndex)], std::move(onComplete), std::move(onFailed));
}

// The name and callbacks are taken by value because the routine outlives the call that started it.
engine::Task<> SceneLoaderPlus::LoadRoutine(engine::Ref<SceneLoaderPlus> self, std::string sceneName,
                                            std::function<void()> onComplete, std::function<void()> onFailed) {
  self->_loading = true;
  engine::Ref<ScreenTransition> transition = self->_transition;
  if (transition) {
    // After an earlier uncover the progress is still 1, so this call alone sets full cover; Play
    // puts it back to 0 before the routine first waits.
    transition->invert(false);
    transition->Play();
    while (transition && transition->progress() < 1) co_await engine::NextFrame();
  }
  bool loaded = false;
  if (engine::Resources::Exists("scenes/" + sceneName)) {
    std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!load->IsDone()) co_await engine::NextFrame();
    // A finished load is not taken as success: the requested scene must also be the active one.
    loaded = engine::SceneManager::Active().Name() == sceneName;
  }
  if (!loaded) {
    // Never leave the screen covered: say so, let the caller put its state back, and lift the cover.
    engine::Log::Error("[SceneLoaderPlus] scene \"{}\" did not load", sceneName);
    if (onFailed) onFailed();
  } else if (onComplete) {
    onComplete();
  }
  if (transition) {
    transition->invert(true);
    transition->Play();
    while (transition && transition->progress() < 1) co_await engine::NextFrame();
  }
  // The loader may have been destroyed during the waits, so the reference is tested again.
  if (self) self->_loading = false;
}

}  // namespace game
