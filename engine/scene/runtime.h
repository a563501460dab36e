#pragma once
// The running engine: time, scenes, the frame loop, deferred destruction, routines, and the modules
// (physics, rendering, audio, tweens, input, interface) that hook into the frame's phases.
// Exactly one Runtime exists at a time; Runtime::Current() reaches it. Destroying it resets all class-wide state.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/object/event.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace engine {

class Behaviour;
class TaskScheduler;

/// A part of the engine that takes part in the frame. Every hook is optional.
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  virtual void BeginFrame() {}         ///< Input is read here.
  virtual void FixedStep(float dt) {}  ///< Physics; before behaviours' OnFixedUpdate.
  virtual void AfterUpdate() {}        ///< After OnUpdate and routines (tweens, animation).
  virtual void AfterLateUpdate() {}    ///< Cameras placed; sound listener, interface layout.
  virtual void Render() {}             ///< Drawing.
  virtual void OnSceneUnloaded(Scene& scene) {}
  virtual void OnPause(bool paused) {}
};

/// Where content is read from and how the clock behaves; injected by the application or a test.
struct RuntimeSettings {
  std::string contentDir;  ///< Read-only application folder: content/ (scenes/, templates/, ...). Empty: built in.
  std::string dataDir;     ///< Persistent data folder, written by saves, preferences and the local services.
  std::string appVersion;  ///< The application's version text, as "1.7.3"; empty when none was given.
  uint64_t seed = 1;
  bool fixedTimeStep = false;  ///< The driver: every frame lasts exactly 1/fps seconds.
  int fps = 60;
  std::shared_ptr<Clock> clock;  ///< UTC clock; the system clock when empty.
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  const RuntimeSettings& Settings() const { return settings; }
  /// The read-only application folder: the settings' content folder, or the built-in one when that is empty.
  std::string ApplicationDir() const;
  /// The persistent data folder (saves, preferences).
  const std::string& PersistentDataDir() const { return settings.dataDir; }
  Time& GetTime() { return time; }
  const Clock& GetClock() const { return *settings.clock; }
  const Time& GetTime() const { return time; }

  // Modules.
  template <class M>
  M& AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules.push_back(std::move(module));
    moduleIndex[typeid(M)] = &ref;
    return ref;
  }
  template <class M>
  M* FindModule() const {
    auto it = moduleIndex.find(typeid(M));
    return it == moduleIndex.end() ? nullptr : static_cast<M*>(it->second);
  }
  TaskScheduler& Tasks() { return *scheduler; }

  // The frame.
  /// Runs one frame of `realSeconds` (capped at Time::kMaxDeltaTime for game time).
  void Frame(double realSeconds);
  bool IsInFrame() const { return inFrame; }
  /// Application pause (background / minimise) and focus; quit runs quit hooks on every live component,
  /// in execution order.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  void SetFocus(bool focused);
  void Quit();
  bool IsQuitting() const { return quitting; }
  /// Asks the application to end the run after this frame, as closing the window does (quit hooks, saves).
  void RequestQuit() { quitRequested = true; }
  bool IsQuitRequested() const { return quitRequested; }
  Event<bool> onPause;
  Event<bool> onFocus;
  Event<> onQuit;

  // Scenes.
  Scene& ActiveScene() const { return *activeScene; }
  Scene& PersistentScene() const { return *persistent; }
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
  Scene& CreateScene(std::string name, int buildIndex = -1, std::string path = {});
  void SetActiveScene(Scene& scene);
  /// Sets the active scene without raising the change (the scene manager raises it itself).
  void SetActiveSceneQuiet(Scene& scene) { activeScene = &scene; }
  /// Runs `action` after this frame's deferred destruction (or at once outside a frame).
  void RunAtEndOfFrame(std::function<void()> action);
  /// Unloads at once: disable and destroy hooks of every object, then frees them.
  void UnloadScene(Scene& scene);
  /// Moves a root object (and everything under it) into the persistent scene.
  void DontDestroyOnLoad(SceneObject& object);
  Event<SceneHandle, SceneHandle> onActiveSceneChanged;

  // Objects.
  /// Requests destruction at the end of the frame; harmless twice.
  void Destroy(Object& object);
  void Destroy(Object* object) {
    if (object) Destroy(*object);
  }
  void DestroyAfter(Object& object, double gameSeconds);
  /// Runs hooks and frees now. Not from inside the object's own hooks.
  void DestroyImmediate(Object& object);
  /// Deep copy of a live object and its subtree, with inner references remapped. Active copies run their
  /// awake and enable hooks before this returns.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorld = false);
  /// Every live active object's component of type T across loaded scenes, in a stable (creation) order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& scene : scenes)
      for (SceneObject* root : scene->Roots()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
      }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& scene : scenes)
      for (SceneObject* root : scene->Roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// First live object with this name or path-end in any loaded scene.
  SceneObject* FindObject(std::string_view pathOrName) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  size_t ObjectCount() const { return liveObjects; }

  /// Calls `fn`, catching and logging any exception (every engine callback goes through here).
  template <class F>
  static void Guard(const char* what, F&& fn) {
    try {
      fn();
    } catch (...) {
      ReportException(what);
    }
  }
  /// Logs the exception being handled as an error naming `what`.
  static void ReportException(const char* what);

  /// Layer names: 32 layers; unknown names give -1.
  int LayerFromName(std::string_view name) const;
  const std::string& LayerName(int layer) const;
  void SetLayerName(int layer, std::string name);

 private:
  friend class Component;
  friend class SceneObject;
  friend class Behaviour;
  friend class Scene;
  void Awaken(SceneObject& object);  // awake+enable the active subtree
  void ComponentEnabled(Component& component);
  void ComponentDisabled(Component& component);
  void RunDestroyHooks(SceneObject& object);
  void RunDestroyHooks(Component& component);
  void FreeObject(SceneObject& object);
  void ProcessDestroyQueue();
  void RunStarts();
  template <class Hook>
  void ForEachBehaviour(Hook hook);
  template <class Hook>
  void ForEachEnabled(Hook hook);
  template <class Hook>
  void ForEachModule(const char* what, Hook hook);
  void CompactUpdateList();
  void MergePendingBehaviours();

  RuntimeSettings settings;
  Time time;
  std::vector<std::unique_ptr<RuntimeModule>> modules;
  std::unordered_map<std::type_index, RuntimeModule*> moduleIndex;
  std::unique_ptr<TaskScheduler> scheduler;
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* activeScene = nullptr;
  Scene* persistent = nullptr;
  std::vector<Behaviour*> behaviours;  // enabled behaviours, sorted by execution order, then enable order
  size_t deadBehaviourSlots = 0;
  std::vector<Behaviour*> pendingBehaviours;  // enabled since the last merge; they join before the next update
  std::vector<std::shared_ptr<ObjectHandle>> destroyQueue;
  std::vector<std::function<void()>> endOfFrameActions;
  std::string layerNames[32];
  size_t liveObjects = 0;
  bool inFrame = false;
  bool paused = false;
  bool quitting = false;
  bool quitRequested = false;
  double fixedAccumulator = 0;
  uint64_t nextSceneId = 1;
};

/// Shorthands for game code.
inline Runtime& Engine() {
  return Runtime::Current();
}
inline const Time& GameTime() {
  return Runtime::Current().GetTime();
}

}  // namespace engine
