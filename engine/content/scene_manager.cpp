#include "engine/content/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/tasks/task.h"

namespace engine {

namespace {
struct SceneFile {
  std::string name;
  std::string path;
};
/// A scene is asked for by name ("World1") or by its content path ("scenes/World1.yaml").
SceneFile FileOf(std::string_view nameOrPath) {
  std::string s(nameOrPath);
  if (s.ends_with(".yaml")) return {std::filesystem::path(s).stem().string(), s};
  return {s, "scenes/" + s + ".yaml"};
}
}  // namespace

const std::vector<std::string>& SceneManager::BuildList() {
  static std::vector<std::string> list;
  list.clear();
  try {
    const Data& file = ContentLoader::LoadFile("scenes/build.yaml");
    if (const Data* scenes = file.Find("scenes"))
      for (const Data& s : scenes->Items()) list.push_back(s.AsString("scenes"));
  } catch (const ContentError& e) {
    Log::Error("{}", e.what());
  }
  return list;
}

int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& list = BuildList();
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Scene& SceneManager::Active() {
  return Runtime::Current().ActiveScene();
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
  Runtime& runtime = Runtime::Current();
  auto [sceneName, path] = FileOf(name);
  try {
    ContentLoader::LoadFile(path);  // a missing or bad file fails before anything is destroyed
  } catch (const ContentError& e) {
    Log::Error("cannot load scene \"{}\": {}", sceneName, e.what());
    return nullptr;
  }
  SceneHandle previous = runtime.ActiveScene().Handle();
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& s : runtime.Scenes())
      if (s.get() != &runtime.PersistentScene()) old.push_back(s.get());
    for (Scene* s : old) runtime.UnloadScene(*s);
  }
  Scene& scene = runtime.CreateScene(sceneName, BuildIndexOf(sceneName), path);
  // The new scene is active while its own hooks run, so objects they make land in it.
  if (mode == LoadSceneMode::Single) runtime.SetActiveSceneQuiet(scene);
  try {
    ContentLoader::LoadScene(scene, path);
  } catch (const ContentError& e) {
    Log::Error("cannot load scene \"{}\": {}", sceneName, e.what());
  }
  if (mode == LoadSceneMode::Single) {
    // The old scene is gone; its handle stays readable for the listeners.
    runtime.onActiveSceneChanged.Raise(previous, scene.Handle());
  }
  return &scene;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Runtime& runtime = Runtime::Current();
  if (!runtime.IsInFrame()) {
    LoadNow(name, mode);
    return;
  }
  std::string copy(name);
  runtime.RunAtEndOfFrame([copy, mode] { LoadNow(copy, mode); });
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("no scene at build index {}", buildIndex);
    return;
  }
  LoadScene(list[static_cast<size_t>(buildIndex)], mode);
}

namespace {
Task<> RunAsyncLoad(std::string name, LoadSceneMode mode, std::shared_ptr<SceneLoad> load) {
  co_await NextFrame{};
  try {
    ContentLoader::LoadFile(FileOf(name).path);
  } catch (const ContentError& e) {
    // Reported once, on the load itself, and nothing is unloaded.
    Log::Error("cannot load scene \"{}\": {}", name, e.what());
    SceneManager::FinishAsync(*load, e.what());
    co_return;
  }
  SceneManager::SetProgress(*load, 0.9f);  // parsed; waits here while activation is held back
  while (!load->allowSceneActivation) co_await NextFrame{};
  // Activation waits for the end of the frame, like any other load, so the old scene finishes its frame.
  Runtime::Current().RunAtEndOfFrame([name, mode, load] {
    bool loaded = SceneManager::LoadNow(name, mode) != nullptr;
    SceneManager::FinishAsync(*load, loaded ? std::string() : "cannot load scene \"" + name + "\"");
  });
}
}  // namespace

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto load = std::make_shared<SceneLoad>();
  load->progress = 0.1f;
  RunAsyncLoad(std::string(name), mode, load).Forget();
  return load;
}

void SceneManager::SetProgress(SceneLoad& load, float progress) {
  load.progress = progress;
}

void SceneManager::FinishAsync(SceneLoad& load, std::string error) {
  load.error = std::move(error);
  load.progress = 1;
  load.done = true;
  load.completed.Raise();
}

}  // namespace engine
