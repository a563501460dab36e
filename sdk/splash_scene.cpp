/*
 * Splits the splash into two routines that OnStart launches together, one for the timed wait and
 * one for the SDK start. Each raises its own flag when done, and OnUpdate polls the flags every
 * frame, handing over on the first one that finds both set. The slower of the two therefore
 * decides how long the splash stays.
 */
#include "sdk/splash_scene.h"

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "sdk/quenlo_sdk.h"

namespace quenlo {

VANTER_TYPE(quenlo::SplashScene, "Quenlo.SplashScene", engine::Behaviour);

void SplashScene::Describe(engine::Fields<SplashScene>& fields) {
  fields.Add("timeLoading", &SplashScene::timeLoading)
      .Add("_onStarted", &SplashScene::_onStarted)
      .Add("_onCompleted", &SplashScene::_onCompleted);
}

void SplashScene::OnAwake() {
  if (_onStarted) _onStarted->Invoke();
}

void SplashScene::OnStart() {
  StartRoutine(DelayToLoading(engine::Ref<SplashScene>(this)));
  StartRoutine(GameInit(engine::Ref<SplashScene>(this)));
}

engine::Task<> SplashScene::DelayToLoading(engine::Ref<SplashScene> self) {
  co_await engine::Seconds(self->timeLoading);
  self->_loadingComplete = true;
}

engine::Task<> SplashScene::GameInit(engine::Ref<SplashScene> self) {
  try {
    QuenloSdk::InitOnStartup();
  } catch (const std::exception& e) {
    // A misconfigured SDK must not hold the player on the splash: report it and hand over all the same.
    engine::Log::Error("Quenlo SDK start-up stopped: {}", e.what());
  }
  self->_initComplete = true;
  co_return;
}

void SplashScene::OnUpdate() {
  if (!_loadingComplete || !_initComplete) return;
  // Clearing both flags makes the handover happen once; left set, they would trigger it again on
  // every later frame.
  _loadingComplete = _initComplete = false;
  if (_onCompleted) {
    _onCompleted->Invoke();
  } else {
    engine::SceneManager::LoadSceneAsync(
        engine::SceneManager::BuildList().size() > 1 ? engine::SceneManager::BuildList()[1] : std::string());
  }
}

}  // namespace quenlo
