/*
 * Turns the application's resume and the first app-open load of a run into
 * QuenloAdsSdk::ShowAppOpen requests; the delay and gap rules are applied there. The resettable
 * state holds the current instance and the flag that limits the first-load check to once.
 */
#include "sdk/quenlo_app_open_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "sdk/quenlo_ads_sdk.h"
#include "sdk/remote_config.h"

VANTER_TYPE(quenlo::QuenloAppOpenManager, "Quenlo.QuenloAppOpenManager", engine::Behaviour);

namespace quenlo {

namespace {
struct State {
  QuenloAppOpenManager* instance = nullptr;
  bool needShowAppOpenFirst = true;
};
State& GetState() {
  return engine::ResettableState<State>();
}
}  // namespace

QuenloAppOpenManager* QuenloAppOpenManager::INSTANCE() {
  return GetState().instance;
}

void QuenloAppOpenManager::OnAwake() {
  GetState().instance = this;
  engine::Engine().DontDestroyOnLoad(Owner());
}

void QuenloAppOpenManager::OnDestroy() {
  if (GetState().instance == this) GetState().instance = nullptr;
}

void QuenloAppOpenManager::OnApplicationPause(bool paused) {
  if (!paused) QuenloAdsSdk::ShowAppOpen();
}

void QuenloAppOpenManager::CheckShowAppOpenFirst() {
  engine::Log::Info("CheckShowAppOpenFirst");
  State& s = GetState();
  if (!s.needShowAppOpenFirst) return;
  // Cleared before the remote setting is read, so if the first load finds it off, a later load
  // does not show one either.
  s.needShowAppOpenFirst = false;
  if (RemoteConfig::CONFIG().IsShowAppOpenFirst()) QuenloAdsSdk::ShowAppOpen();
}

}  // namespace quenlo
