/*
 * Drives the engine: each frame advances time, runs fixed steps, starts and updates behaviours,
 * ticks tasks and modules, and then frees what was queued for destruction. Enabled behaviours wait
 * in a pending list until RunStarts merges them into the sorted update list; disabling one clears
 * its slot, and the gaps are closed when no phase is walking the list. Destruction runs hooks over
 * a whole subtree before memory is released. Hooks can enable, disable or destroy other objects
 * while they run, so the loops work on copies, indices or handles.
 */
#include "engine/scene/runtime.h"

#include <algorithm>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/behaviour.h"
#include "engine/tasks/scheduler.h"

namespace engine {

namespace {
Runtime* current = nullptr;
// A capped 0.1 s frame needs six 60 Hz steps; the spare room absorbs the carried remainder.
constexpr int kMaxFixedStepsPerFrame = 8;
// LayerName returns a reference, so its answer for a layer out of range needs storage that
// outlives the call.
const std::string kUnnamedLayer;

// Places a behaviour after every one of its own or an earlier execution order, so ties keep their arrival order.
// This one rule orders the per-frame callbacks and the quit hooks alike.
void InsertInExecutionOrder(std::vector<Behaviour*>& list, Behaviour* b) {
  int order = b->Type().ExecutionOrder();
  // upper_bound finds the first entry with a greater order: adding order 0 to orders 0, 0, 5
  // inserts at index 2, after its equals and before the 5.
  auto it = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, Behaviour* x) { return x && o < x->Type().ExecutionOrder(); });
  list.insert(it, b);
}
}  // namespace

std::string Runtime::ApplicationDir() const {
  return settings.contentDir.empty() ? std::string(VANTER_CONTENT_DIR) : settings.contentDir;
}

Runtime::Runtime(RuntimeSettings s) : settings(std::move(s)) {
  // Throws before current is touched, so a failed second engine leaves the running one registered.
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  if (!settings.clock) settings.clock = std::make_shared<SystemClock>();
  scheduler = std::make_unique<TaskScheduler>();
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  // The persistent scene is created first, so it sits at the front of the list: lookups search it
  // first and the destructor, which unloads from the back, reaches it last.
  persistent = &CreateScene("DontDestroyOnLoad");
  activeScene = &CreateScene("Untitled");
}

Runtime::~Runtime() {
  // Quit hooks run while all scenes are still loaded. Current() keeps working until the last line,
  // so hooks and destructors called on the way can still reach the engine.
  if (!quitting) Quit();
  // Unload every scene (hooks first), stop all tasks, then the modules, then class-wide state.
  while (!scenes.empty()) UnloadScene(*scenes.back());
  scheduler->Clear();
  while (!modules.empty()) modules.pop_back();
  // The index holds plain pointers to the modules just destroyed.
  moduleIndex.clear();
  scheduler.reset();
  StaticState::ResetAll();
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Runtime::Exists() {
  return current != nullptr;
}

void Runtime::ReportException(const char* what) {
  try {
    // Rethrows the exception being handled to find its type, so this must be called from within a
    // catch block; with no exception in flight, a bare throw ends the program.
    throw;
  } catch (const std::exception& e) {
    Log::Error("{}: {}", what, e.what());
  } catch (...) {
    Log::Error("{}: unknown error", what);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

Scene& Runtime::CreateScene(std::string name, int buildIndex, std::string path) {
  // Scenes are held by pointer, so references handed out stay valid when the vector grows.
  scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
  Scene& scene = *scenes.back();
  // Ids count upwards and are not reused, so the id of an unloaded scene does not come to mean a
  // newer one.
  scene.handle.id = nextSceneId++;
  return scene;
}

void Runtime::SetActiveScene(Scene& scene) {
  if (&scene == activeScene) return;
  SceneHandle previous = activeScene ? activeScene->Handle() : SceneHandle{};
  // Set before the event is raised, so listeners that ask for the active scene get the new one.
  activeScene = &scene;
  onActiveSceneChanged.Raise(previous, scene.Handle());
}

void Runtime::UnloadScene(Scene& scene) {
  // A copy, because destroy hooks may add or remove roots while the loop runs.
  std::vector<SceneObject*> roots = scene.roots;
  for (SceneObject* root : roots) RunDestroyHooks(*root);
  for (auto& module : modules) module->OnSceneUnloaded(scene);
  for (SceneObject* root : scene.roots) delete root;
  scene.roots.clear();
  scene.loaded = false;
  // Both pointers are cleared before the scene is freed below; after the erase the scene reference
  // must not be used.
  if (activeScene == &scene) activeScene = nullptr;
  if (persistent == &scene) persistent = nullptr;
  std::erase_if(scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  // Falls back to the newest remaining scene, without raising onActiveSceneChanged.
  if (!activeScene && !scenes.empty()) activeScene = scenes.back().get();
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
  // Climbs to the topmost ancestor, so passing a child moves the whole tree it belongs to.
  SceneObject* root = &object;
  while (root->parent) root = root->parent;
  if (root->scene == persistent) return;
  // Must come before SetSceneRecursive, which changes the scene that the root would be removed
  // from.
  if (root->scene) root->scene->RemoveRoot(root);
  root->SetSceneRecursive(persistent);
  persistent->AddRoot(root);
}

SceneObject* Runtime::FindObject(std::string_view pathOrName) const {
  // The scenes' own lookup is tried in every scene first; path endings count only when that finds
  // nothing anywhere.
  for (auto& scene : scenes) {
    if (SceneObject* found = scene->Find(pathOrName)) return found;
  }
  // The end of a path, anywhere: "Button" finds "HUD/Panel/Button".
  std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* o) -> SceneObject* {
    if (!o->IsAlive()) return nullptr;
    std::string path = o->Path();
    // The ending must start right after a slash. For "Button" (6 characters) in "HUD/Panel/Button"
    // (16), index 16 - 6 - 1 = 9 is a slash, so it matches; in "HUD/BigButton" index 6 is "g", so
    // it does not. The size test keeps that index from wrapping below zero.
    if (path == pathOrName || (path.size() > pathOrName.size() && path.ends_with(pathOrName) &&
                               path[path.size() - pathOrName.size() - 1] == '/'))
      return o;
    for (SceneObject* child : o->children)
      if (SceneObject* found = search(child)) return found;
    return nullptr;
  };
  for (auto& scene : scenes)
    for (SceneObject* root : scene->roots)
      if (SceneObject* found = search(root)) return found;
  return nullptr;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
  std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* o) -> SceneObject* {
    // An inactive or dead object ends the search of its branch, so its descendants are not looked
    // at.
    if (!o->IsAlive() || !o->ActiveInHierarchy()) return nullptr;
    if (o->tag == tag) return o;
    for (SceneObject* child : o->children)
      if (SceneObject* found = search(child)) return found;
    return nullptr;
  };
  for (auto& scene : scenes)
    for (SceneObject* root : scene->roots)
      if (SceneObject* found = search(root)) return found;
  return nullptr;
}

int Runtime::LayerFromName(std::string_view name) const {
  // Slots without a name are skipped, and when two layers share a name the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (!layerNames[i].empty() && layerNames[i] == name) return i;
  return -1;
}
const std::string& Runtime::LayerName(int layer) const {
  return layer >= 0 && layer < 32 ? layerNames[layer] : kUnnamedLayer;
}
void Runtime::SetLayerName(int layer, std::string name) {
  // An index outside 0 to 31 is ignored.
  if (layer >= 0 && layer < 32) layerNames[layer] = std::move(name);
}

// ---------------------------------------------------------------------------------------------------------------
// Component life cycle

void Runtime::ComponentEnabled(Component& component) {
  // Set before the hook so that OnEnable may disable its own component: SetEnabled(false) then
  // sees the flag, ComponentDisabled clears it and runs OnDisable, and the test below keeps the
  // behaviour out of the pending list. If the hook disables and enables again, the inner call has
  // already listed it, and the listed flag prevents a second entry.
  component.enabledCalled = true;
  Guard("OnEnable", [&] { component.OnEnable(); });
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour && !behaviour->listed && component.enabledCalled) {
    behaviour->listed = true;
    pendingBehaviours.push_back(behaviour);
  }
}

void Runtime::ComponentDisabled(Component& component) {
  // Cleared before OnDisable runs, so a nested disable from inside the hook does not call it
  // again.
  component.enabledCalled = false;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    // Routines end before OnDisable, and also for a behaviour that is in neither list.
    behaviour->StopAllRoutines();
    if (behaviour->listed) {
      behaviour->listed = false;
      // The update list may be walked right now: clear the slot. The pending list is not walked: erase.
      if (auto it = std::find(behaviours.begin(), behaviours.end(), behaviour); it != behaviours.end()) {
        *it = nullptr;
        // Lets CompactUpdateList return at once when there is nothing to close up.
        ++deadBehaviourSlots;
      } else if (auto p = std::find(pendingBehaviours.begin(), pendingBehaviours.end(), behaviour);
                 p != pendingBehaviours.end()) {
        pendingBehaviours.erase(p);
      }
    }
  }
  Guard("OnDisable", [&] { component.OnDisable(); });
}

void Runtime::MergePendingBehaviours() {
  if (pendingBehaviours.empty()) return;
  // Taken in the order of enabling, which InsertInExecutionOrder preserves among equal orders.
  auto pending = std::move(pendingBehaviours);
  pendingBehaviours.clear();
  // upper_bound needs a partition; null slots break it, so compact first when there are any.
  for (Behaviour* b : pending)
    if (b) InsertInExecutionOrder(behaviours, b);
}

void Runtime::CompactUpdateList() {
  if (deadBehaviourSlots == 0) return;
  std::erase(behaviours, nullptr);
  deadBehaviourSlots = 0;
}

void Runtime::RunStarts() {
  CompactUpdateList();
  // Starting may enable more behaviours; they start in this pass too.
  while (!pendingBehaviours.empty()) {
    // Copied because the merge empties the pending list. OnStart thus runs in the order of
    // enabling within a batch, while the per-frame hooks follow execution order.
    auto batch = pendingBehaviours;
    MergePendingBehaviours();
    for (Behaviour* b : batch) {
      // A behaviour enabled again after its first start joins the update list but gets no second
      // OnStart. One disabled by an earlier OnStart in the batch stays unstarted and gets its turn
      // after it is next enabled.
      if (!b || b->started || !b->IsActiveAndEnabled()) continue;
      b->started = true;
      Guard("OnStart", [b] { b->OnStart(); });
    }
    // Closes the slots cleared by the hooks above, so the next merge searches a list without gaps.
    CompactUpdateList();
  }
}

template <class Hook>
void Runtime::ForEachBehaviour(Hook hook) {
  // The list holds only started, enabled behaviours on active objects: disabling one (or its object) clears
  // its slot at once. Behaviours enabled during the phase join before the next one.
  size_t count = behaviours.size();
  // Slots are read one by one at their turn, so a behaviour disabled earlier in the same phase is
  // skipped.
  for (size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours[i]) hook(b);
}

template <class Hook>
void Runtime::ForEachModule(const char* what, Hook hook) {
  // By index: a hook may add a module (one created on first use).
  for (size_t i = 0; i < modules.size(); ++i) Guard(what, [&] { hook(*modules[i]); });
}

template <class Hook>
void Runtime::ForEachEnabled(Hook hook) {
  // Application callbacks reach every enabled behaviour, started or not.
  // Held by handle: a hook may destroy other behaviours at once.
  std::vector<std::shared_ptr<ObjectHandle>> all;
  for (const auto* list : {&behaviours, &pendingBehaviours})
    for (Behaviour* b : *list)
      if (b) all.push_back(b->Handle());
  // Every condition is tested at the behaviour's own turn, since an earlier hook may have disabled
  // or destroyed it.
  for (const auto& handle : all) {
    auto* b = static_cast<Behaviour*>(handle->object);
    if (b && b->IsAlive() && b->IsActiveAndEnabled()) hook(b);
  }
}

void Runtime::RunDestroyHooks(Component& component) {
  // Gives an enabled component its OnDisable before OnDestroy. One that was never awake gets no
  // OnDestroy, and clearing awake makes a second call do nothing.
  if (component.enabledCalled) ComponentDisabled(component);
  if (component.awake) Guard("OnDestroy", [&] { component.OnDestroy(); });
  component.awake = false;
}

void Runtime::RunDestroyHooks(SceneObject& object) {
  // Disable and destroy hooks for the whole subtree before anything is freed; children last to first.
  std::vector<SceneObject*> kids = object.children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) RunDestroyHooks(**it);
  std::vector<Component*> list;
  for (auto& c : object.components) list.push_back(c.get());
  for (auto it = list.rbegin(); it != list.rend(); ++it) RunDestroyHooks(**it);
  // Changed after this object's own hooks, which therefore still see it as active and alive. Its
  // children were already marked dead by the recursion above.
  object.activeInHierarchy = false;
  for (Component* c : list) c->MarkDead();
  object.MarkDead();
}

void Runtime::Destroy(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    if (so->destroyRequested) return;
    so->destroyRequested = true;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    // Other code reaches the transform through its object, so it goes only together with that
    // object.
    if (c == c->owner->transform) throw std::logic_error("a transform cannot be destroyed alone");
  }
  // Only queues: no hook runs yet and the object stays alive. The queue keeps a handle, as the
  // object may be freed by other means before its turn. A component queued twice is skipped the
  // second time, when it is already dead.
  destroyQueue.push_back(object.Handle());
}

void Runtime::DestroyAfter(Object& object, double gameSeconds) {
  struct Delay {
    // The handle is a parameter because parameters are kept in the coroutine frame across the
    // wait, whereas a lambda's captures would be lost with the lambda object.
    static Task<> Run(std::shared_ptr<ObjectHandle> target, double seconds) {
      co_await Seconds(seconds);
      // The target may have gone during the wait. Otherwise it joins the normal destroy queue.
      if (target->object && target->object->IsAlive()) Runtime::Current().Destroy(*target->object);
    }
  };
  Delay::Run(object.Handle(), gameSeconds).Forget();
}

void Runtime::DestroyImmediate(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    RunDestroyHooks(*so);
    FreeObject(*so);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    RunDestroyHooks(*c);
    c->MarkDead();
    auto& list = c->owner->components;
    // Erasing the owning pointer is what frees the component, so c must not be used afterwards.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

void Runtime::FreeObject(SceneObject& object) {
  // Unlinked first, so that neither the parent nor the scene keeps a pointer to freed memory.
  if (object.parent) {
    std::erase(object.parent->children, &object);
  } else if (object.scene) {
    object.scene->RemoveRoot(&object);
  }
  delete &object;
}

void Runtime::ProcessDestroyQueue() {
  while (!destroyQueue.empty()) {
    // The queue is taken over before hooks run. Whatever they ask to destroy lands in the emptied
    // queue and is handled by another round of the outer loop, within the same call.
    auto queue = std::move(destroyQueue);
    destroyQueue.clear();
    std::vector<Object*> toFree;
    for (auto& handle : queue) {
      Object* o = handle->object;
      // Destroying a parent marks its subtree dead, so a child queued after its parent is skipped
      // here and not freed a second time. A child queued before its parent enters toFree first and
      // is freed first.
      if (!o || !o->IsAlive()) continue;
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        RunDestroyHooks(*so);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        RunDestroyHooks(*c);
        c->MarkDead();
      }
      toFree.push_back(o);
    }
    // Freeing waits until the hooks of the whole batch have run, so those hooks can still reach
    // each other's objects.
    for (Object* o : toFree) {
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        FreeObject(*so);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        auto& list = c->owner->components;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void Runtime::Frame(double realSeconds) {
  inFrame = true;
  // Real time below takes the full value, game time the clamped one: with a cap of 0.1, a 0.5 s
  // stall adds 0.5 to realtimeSinceStartup but 0.1 to unscaledTime. A negative duration gives a
  // step of zero.
  double step = std::clamp(realSeconds, 0.0, Time::kMaxDeltaTime);
  time.realtimeSinceStartup += realSeconds;
  time.unscaledDeltaTime = static_cast<float>(step);
  time.unscaledTime += step;
  time.deltaTime = static_cast<float>(step * time.timeScale);
  time.time += time.deltaTime;
  ++time.frameCount;

  ForEachModule("input", [&](RuntimeModule& module) { module.BeginFrame(); });

  // Physics steps (none at time scale 0).
  fixedAccumulator += time.deltaTime;
  int steps = 0;
  float frameDelta = time.deltaTime;
  // The tolerance keeps float rounding from dropping a step: 0.1 s is six 60 Hz steps, not five and a rest.
  constexpr double kStepTolerance = 1e-6;
  // Time that does not fill a step is carried to the next frame.
  while (time.fixedDeltaTime > 0 && fixedAccumulator + kStepTolerance >= time.fixedDeltaTime) {
    fixedAccumulator -= time.fixedDeltaTime;
    // Drops the backlog after eight steps, so slow frames cannot pile up ever more physics work.
    // At time scale 2 a 0.1 s frame asks for twelve 60 Hz steps: eight run, the ninth pass clears
    // the accumulator and leaves.
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator = 0;
      break;
    }
    time.inFixedStep = true;
    // Hooks and tasks that read deltaTime during a fixed step get the fixed length; the frame's
    // own value is put back below before OnUpdate needs it.
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ForEachModule("physics", [&](RuntimeModule& module) { module.FixedStep(time.fixedDeltaTime); });
    ForEachBehaviour([](Behaviour* b) { Guard("OnFixedUpdate", [b] { b->OnFixedUpdate(); }); });
    scheduler->Tick(TaskScheduler::Phase::FixedStep, time);
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
  }

  // Comes after the fixed steps, so a newly enabled behaviour gets OnStart before its first
  // OnFixedUpdate. One enabled during the updates below waits for the next frame.
  RunStarts();
  ForEachBehaviour([](Behaviour* b) { Guard("OnUpdate", [b] { b->OnUpdate(); }); });
  scheduler->Tick(TaskScheduler::Phase::Update, time);
  ForEachModule("after update", [&](RuntimeModule& module) { module.AfterUpdate(); });
  ForEachBehaviour([](Behaviour* b) { Guard("OnLateUpdate", [b] { b->OnLateUpdate(); }); });
  ForEachModule("after late update", [&](RuntimeModule& module) { module.AfterLateUpdate(); });
  ForEachModule("render", [&](RuntimeModule& module) { module.Render(); });
  scheduler->Tick(TaskScheduler::Phase::EndOfFrame, time);
  ProcessDestroyQueue();
  // Cleared before the actions run, so an action that itself calls RunAtEndOfFrame has its new
  // action run at once. Actions added by the destroy hooks just above were still queued and run in
  // this loop.
  inFrame = false;
  while (!endOfFrameActions.empty()) {
    auto actions = std::move(endOfFrameActions);
    endOfFrameActions.clear();
    for (auto& action : actions) Guard("end of frame", action);
    // Frees what the actions asked to destroy now, not a frame later.
    ProcessDestroyQueue();
  }
  CompactUpdateList();
}

void Runtime::RunAtEndOfFrame(std::function<void()> action) {
  if (!inFrame) {
    Guard("end of frame", action);
    return;
  }
  endOfFrameActions.push_back(std::move(action));
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
  // With a parent that belongs to a scene the copy goes into that scene, otherwise into the active
  // one.
  Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : *activeScene;
  // The copy is built under its parent, so its hooks wait for the parent's activation like any other child.
  SceneObject& copy = ContentLoader::Clone(original, scene, parent);
  // Carries over position and rotation but not scale.
  if (parent && keepWorld) {
    copy.GetTransform().SetPosition(original.GetTransform().Position());
    copy.GetTransform().SetRotation(original.GetTransform().Rotation());
  }
  return copy;
}

void Runtime::SetPaused(bool value) {
  if (paused == value) return;
  // Stored before anyone is told, so IsPaused already gives the new value in the callbacks.
  // Modules hear first, then behaviours, then listeners of the event.
  paused = value;
  ForEachModule("pause", [&](RuntimeModule& module) { module.OnPause(value); });
  ForEachEnabled([value](Behaviour* b) { Guard("OnApplicationPause", [&] { b->OnApplicationPause(value); }); });
  Guard("pause event", [&] { onPause.Raise(value); });
}

void Runtime::SetFocus(bool focused) {
  // No focus state is kept, so a repeated call with the same value notifies again.
  ForEachEnabled([focused](Behaviour* b) { Guard("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); }); });
  Guard("focus event", [&] { onFocus.Raise(focused); });
}

void Runtime::Quit() {
  if (quitting) return;
  // Set before the hooks, so a hook that calls Quit returns at once and the destructor does not
  // run them again. Nothing is unloaded here.
  quitting = true;
  // Quit hooks run on every live behaviour before any teardown, in execution order like the frame's callbacks
  // (ties in scene and hierarchy order): a hook of a later order sees what the earlier ones did.
  std::vector<Behaviour*> ordered;
  for (auto& scene : scenes)
    for (SceneObject* root : scene->roots)
      for (Behaviour* b : root->GetComponentsInChildren<Behaviour>(true)) InsertInExecutionOrder(ordered, b);
  // Held by handle: a quit hook may destroy other behaviours at once.
  std::vector<std::shared_ptr<ObjectHandle>> all;
  all.reserve(ordered.size());
  for (Behaviour* b : ordered) all.push_back(b->Handle());
  for (const auto& handle : all) {
    auto* b = static_cast<Behaviour*>(handle->object);
    // Behaviours on inactive objects were collected too, but one that never had OnAwake gets no
    // quit hook.
    if (b && b->IsAlive() && b->IsAwake()) Guard("OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  }
  Guard("quit event", [&] { onQuit.Raise(); });
}

}  // namespace engine
