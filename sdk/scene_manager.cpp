/*
 * Switches scenes by name and keeps the current and previous names for going back. Each switch
 * starts a routine that polls the asynchronous load, and INSTANCE is the switcher that awoke last.
 */
#include "sdk/scene_manager.h"

#include "engine/content/scene_manager.h"
#include "engine/core/static_state.h"

VANTER_TYPE(quenlo::SceneManager, "Quenlo.SceneManager", engine::Behaviour);

namespace quenlo {

namespace {
SceneManager*& TheInstance() {
  return engine::ResettableState<SceneManager*>();
}
}  // namespace

void SceneManager::Describe(engine::Fields<SceneManager>& f) {
  f.Add("oldScene", &SceneManager::oldScene).Add("currentScene", &SceneManager::currentScene);
}

SceneManager* SceneManager::INSTANCE() {
  return TheInstance();
}

void SceneManager::OnAwake() {
  TheInstance() = this;
}

void SceneManager::OnDestroy() {
  if (TheInstance() == this) TheInstance() = nullptr;
}

// The names change before the load finishes, so a failed load still leaves the requested name as
// current.
void SceneManager::ChangeScene(std::string name) {  // by value: BackScene passes oldScene itself
  isChangeScene = true;
  oldScene = currentScene;
  currentScene = name;
  StartRoutine(Load(engine::Ref<SceneManager>(this), std::move(name)));
}

// After a switch from A to B, this loads A and makes B the old scene, so a second call returns to
// B.
void SceneManager::BackScene() {
  if (oldScene == currentScene) oldScene = "Splash";
  ChangeScene(oldScene);
}

void SceneManager::ReloadScene() {
  StartRoutine(Load(engine::Ref<SceneManager>(this), currentScene));
}

engine::Task<> SceneManager::Load(engine::Ref<SceneManager> self, std::string name) {
  std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(name);
  // A failed load is done too (and logged); waiting on its progress would never end.
  while (!load->IsDone() || (load->Error().empty() && load->Progress() < 1)) co_await engine::FixedStep{};
  // The load can destroy this switcher along with its scene, hence the check on the reference.
  if (self) self->isChangeScene = false;
}

}  // namespace quenlo
