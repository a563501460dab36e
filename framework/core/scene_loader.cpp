/*
 * Drives a scene change through the transition screen, or as a plain load when there is no screen.
 * SceneLoaderHelper creates the one shared screen on demand and passes requests to it; the screen
 * resolves an index to a name, checks it and enters FadeIn. From there a delayed call moves it to
 * Loading, per-frame polling of the load moves it to FadeOut, and a second delayed call returns it
 * to Idle. Both delayed calls share one tween slot, so starting one kills the other.
 */
#include "framework/core/scene_loader.h"

#include "engine/animation/animator.h"
#include "engine/content/asset.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "framework/core/c_factory.h"

namespace ostrel {

VANTER_TYPE(ostrel::SceneLoader, "Ostrel.SceneLoader", engine::Behaviour);

namespace {
// Holds the shared screen. The reset handler is registered once, on the first call, and empties
// the reference whenever static state is reset, so the next LazyInit builds a new screen.
engine::Ref<SceneLoader>& Screen() {
  static engine::Ref<SceneLoader> screen;
  static bool registered = [] {
    engine::StaticState::OnReset([] { screen = nullptr; });
    return true;
  }();
  (void)registered;
  return screen;
}
bool ValidIndex(int index) {
  return index >= 0 && index < static_cast<int>(engine::SceneManager::BuildList().size());
}
}  // namespace

// Must run before any state change, since it creates the state machine. LazyInit calls it right
// after making the copy, and LoadByName calls it for a loader that was not made that way.
void SceneLoader::Construct() {
  _animator = engine::Ref<engine::Animator>(Owner().GetComponentInChildren<engine::Animator>(true));
  if (_animator) {
    for (const engine::AnimatorClipInfo& clip : _animator->Clips()) {
      // Each fade plays in exactly the configured time, whatever its authored length.
      if (clip.name == s_fadeIn) _fadeInAnimSpeed = clip.length / CFactory::sceneTransitionFadeInDuration();
      if (clip.name == s_fadeOut) _fadeOutAnimSpeed = clip.length / CFactory::sceneTransitionFadeOutDuration();
    }
  }
  _stateMachine = std::make_unique<StateMachine<State>>();
  _stateMachine->AddState(State::FadeIn, [this] { State_OnFadeInStart(); });
  _stateMachine->AddState(State::Loading, {}, [this] { State_OnLoadingUpdate(); }, {});
  _stateMachine->AddState(State::FadeOut, [this] { State_OnFadeOutStart(); });
  _stateMachine->AddState(State::Idle);
  _stateMachine->CurrentState(State::Idle);
}

SceneLoader::State SceneLoader::CurrentState() const {
  // Reads as Idle before Construct, which lets a first load pass the state checks and reach the
  // construction in LoadByName.
  return _stateMachine && _stateMachine->HasState() ? _stateMachine->CurrentState() : State::Idle;
}

void SceneLoader::OnStart() {
  // Hidden before its first frame, unless a load already started in the frame it was made.
  if (CurrentState() == State::Idle) Owner().SetActive(false);
}

void SceneLoader::OnUpdate() {
  if (_stateMachine) _stateMachine->Update();
}

void SceneLoader::OnDestroy() {
  // Stops a pending fade call from outliving the loader.
  _tween.Kill();
}

void SceneLoader::Load(int sceneIndex, engine::LoadSceneMode mode, std::function<void()> onComplete) {
  if (CurrentState() != State::Idle) return;  // dropped; its callback never runs
  if (!ValidIndex(sceneIndex)) {
    engine::Log::Error("scene loader: no scene with build index {}", sceneIndex);
    return;
  }
  // Continues by name, so both entries share one set of checks and one start sequence.
  LoadByName(engine::SceneManager::BuildList()[static_cast<size_t>(sceneIndex)], mode, std::move(onComplete));
}

void SceneLoader::LoadByName(std::string_view sceneName, engine::LoadSceneMode mode, std::function<void()> onComplete) {
  if (!_stateMachine) Construct();
  if (CurrentState() != State::Idle) return;  // dropped; its callback never runs
  if (sceneName.empty() || !engine::Resources::Exists("scenes/" + std::string(sceneName))) {
    engine::Log::Error("scene loader: no scene named \"{}\"", sceneName);
    return;
  }
  // Cleared only after the checks, so a refused load leaves the running transition's callbacks
  // alone. Handlers that outside code added to OnComplete before this call are removed too; add
  // them after it.
  OnComplete.Clear();
  if (onComplete) OnComplete.Add(std::move(onComplete));
  Owner().SetActive(true);
  // Copied into a string because the view may not outlive this call. Name and mode must be set
  // before FadeIn is entered, as its start handler reads both.
  _sceneName = sceneName;
  _mode = mode;
  _stateMachine->CurrentState(State::FadeIn);
}

void SceneLoader::Reload() {
  LoadByName(engine::SceneManager::Active().Name(), engine::LoadSceneMode::Single, {});
}

void SceneLoader::PlayAnimation(const char* state, float speed) {
  if (!_animator) return;
  _animator->Play(state);
  _animator->speed = speed;
}

// Loading begins at once, under the fade, but activation is held back so that the old scene is not
// replaced before the cover is up.
void SceneLoader::State_OnFadeInStart() {
  _sceneAsync = engine::SceneManager::LoadSceneAsync(_sceneName, _mode);
  _sceneAsync->allowSceneActivation = false;
  PlayAnimation(s_fadeIn, _fadeInAnimSpeed);
  _tween.Kill();
  engine::Ref<SceneLoader> self(this);
  // The scene stays held back for the whole fade plus the configured load time, even if it is
  // ready sooner: 0.5 s and 1 s give 1.5 s.
  const float hold = CFactory::sceneTransitionFadeInDuration() + CFactory::sceneTransitionLoadDuration();
  _tween = engine::tween::DelayedCall(
               hold,
               [self] {
                 // The loader may have been destroyed while the call was pending; the reference
                 // then tests false.
                 if (!self) return;
                 self->_stateMachine->CurrentState(State::Loading);
                 if (self->_sceneAsync) self->_sceneAsync->allowSceneActivation = true;
               },
               true)
               .SetTarget(*this);
}

void SceneLoader::State_OnLoadingUpdate() {
  // Polled on each update in this state; a slow load simply keeps the cover up longer.
  if (!_sceneAsync || !_sceneAsync->IsDone()) return;
  // The state changes before the callbacks run, so a transition load requested from a callback
  // meets FadeOut and is dropped. That also means the Clear below cannot remove a newer load's
  // callback.
  _stateMachine->CurrentState(State::FadeOut);
  // A load that failed (a scene file that does not read) uncovers the old scene and is not reported as done.
  if (_sceneAsync->Error().empty()) OnComplete.Raise();
  OnComplete.Clear();
}

void SceneLoader::State_OnFadeOutStart() {
  PlayAnimation(s_fadeOut, _fadeOutAnimSpeed);
  _tween.Kill();
  engine::Ref<SceneLoader> self(this);
  _tween = engine::tween::DelayedCall(
               CFactory::sceneTransitionFadeOutDuration(),
               [self] {
                 if (!self) return;
                 // From here on the screen accepts loads again.
                 self->_stateMachine->CurrentState(State::Idle);
                 self->Owner().SetActive(false);
               },
               true)
               .SetTarget(*this);
}

SceneLoader* SceneLoaderHelper::Instance() {
  return Screen().Get();
}

// Does nothing while a screen exists. With no template configured it leaves the screen empty,
// which callers take as the sign to load plainly.
void SceneLoaderHelper::LazyInit() {
  engine::Ref<SceneLoader>& screen = Screen();
  if (screen) return;
  const std::string& prefab = CFactory::sceneTransitionPrefab();
  if (prefab.empty()) return;
  engine::SceneObject& copy = engine::ContentLoader::Instantiate(prefab, nullptr);
  screen = engine::Ref<SceneLoader>(copy.GetComponent<SceneLoader>());
  if (!screen) {
    engine::Log::Error("transition template {} has no Ostrel.SceneLoader", prefab);
    // The reference stays empty here, so the copy is removed and the next request tries the
    // template again.
    engine::Engine().Destroy(copy);
    return;
  }
  screen->Construct();
  // The cover has to survive the Single load it hides.
  engine::Engine().DontDestroyOnLoad(copy);
  // Hidden from the start, so that its cover never takes the input of the frame it was made in; a load in that
  // frame shows it again.
  if (screen->CurrentState() == SceneLoader::State::Idle) copy.SetActive(false);
}

void SceneLoaderHelper::Load(int sceneIndex) {
  LazyInit();
  engine::SceneManager::LoadScene(sceneIndex, engine::LoadSceneMode::Single);
}

// Giving a mode, even Single, selects the transition: Load(2) switches directly, while Load(2,
// Single) goes through the screen if there is one.
void SceneLoaderHelper::Load(int sceneIndex, engine::LoadSceneMode mode) {
  LazyInit();
  if (SceneLoader* screen = Instance()) {
    screen->Load(sceneIndex, mode, {});
  } else {
    engine::SceneManager::LoadScene(sceneIndex, mode);
  }
}

void SceneLoaderHelper::Load(std::string_view sceneName) {
  engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void SceneLoaderHelper::Load(std::string_view sceneName, engine::LoadSceneMode mode) {
  LazyInit();
  if (SceneLoader* screen = Instance()) {
    screen->LoadByName(sceneName, mode, {});
  } else {
    engine::SceneManager::LoadScene(sceneName, mode);
  }
}

namespace {
// Both parameters are taken by value because the task is forgotten: the coroutine frame alone
// keeps the load and the callback alive until the end. As with the screen, a failed load does not
// call back.
engine::Task<> AwaitPlainLoad(std::shared_ptr<engine::SceneLoad> load, std::function<void()> onComplete) {
  co_await engine::Until([load] { return load->IsDone(); });
  if (load->Error().empty() && onComplete) onComplete();
}
}  // namespace

void SceneLoaderHelper::LoadAsync(int index, engine::LoadSceneMode mode, std::function<void()> onComplete) {
  LazyInit();
  if (SceneLoader* screen = Instance()) {
    screen->Load(index, mode, std::move(onComplete));
    return;
  }
  // The screen checks the index itself; the plain path needs its own check before subscripting the
  // build list.
  if (!ValidIndex(index)) {
    engine::Log::Error("scene loader: no scene with build index {}", index);
    return;
  }
  AwaitPlainLoad(engine::SceneManager::LoadSceneAsync(engine::SceneManager::BuildList()[index], mode),
                 std::move(onComplete))
      .Forget();
}

void SceneLoaderHelper::LoadAsync(std::string_view sceneName, engine::LoadSceneMode mode,
                                  std::function<void()> onComplete) {
  LazyInit();
  if (SceneLoader* screen = Instance()) {
    // During a transition this request is dropped together with its callback, whereas the plain
    // path below has no such state check.
    screen->LoadByName(sceneName, mode, std::move(onComplete));
    return;
  }
  AwaitPlainLoad(engine::SceneManager::LoadSceneAsync(sceneName, mode), std::move(onComplete)).Forget();
}

void SceneLoaderHelper::Reload() {
  LazyInit();
  if (SceneLoader* screen = Instance()) {
    // Also dropped while a transition is running.
    screen->Reload();
  } else {
    engine::SceneManager::LoadScene(engine::SceneManager::Active().Name(), engine::LoadSceneMode::Single);
  }
}

bool SceneHelper::IsScene(std::string_view name) {
  return engine::SceneManager::Active().Name() == name;
}

}  // namespace ostrel
