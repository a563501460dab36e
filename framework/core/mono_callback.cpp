/*
 * Passes engine callbacks on to subscribers as events. The per-phase hooks each raise one event,
 * while active scene changes arrive through a subscription made in OnCreated and dropped in
 * OnDestroyed. The singleton base runs first in the creation, destruction and quit hooks, so
 * registration is settled before the hub's own step.
 */
#include "framework/core/mono_callback.h"

namespace ostrel {

VANTER_TYPE(ostrel::MonoCallback, "Ostrel.MonoCallback", ostrel::MonoCached);
VANTER_TYPE(ostrel::MonoCached, "Ostrel.MonoCached", engine::Behaviour);

void MonoCallback::Describe(engine::Fields<MonoCallback>& fields) {
  fields.ExecutionOrder(100);
}

void MonoCallback::OnCreated() {
  MonoSingleton::OnCreated();
  engine::Engine().onActiveSceneChanged.Add(this, &MonoCallback::EngineActiveSceneChanged);
}

void MonoCallback::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  engine::Engine().onActiveSceneChanged.Remove(this, &MonoCallback::EngineActiveSceneChanged);
}

void MonoCallback::OnQuitting() {
  MonoSingleton::OnQuitting();  // Instance() answers none while the quit event runs
  EventApplicationQuit.Raise();
}

void MonoCallback::OnUpdate() {
  EventUpdate.Raise();
}
void MonoCallback::OnLateUpdate() {
  EventLateUpdate.Raise();
}
void MonoCallback::OnFixedUpdate() {
  EventFixedUpdate.Raise();
}
void MonoCallback::OnApplicationPause(bool pauseStatus) {
  EventApplicationPause.Raise(pauseStatus);
}
void MonoCallback::OnApplicationFocus(bool hasFocus) {
  EventApplicationFocus.Raise(hasFocus);
}

// Raises the event directly and not through the virtual OnEventActiveSceneChanged, so overriding
// that method does not intercept the engine's scene changes.
void MonoCallback::EngineActiveSceneChanged(engine::SceneHandle previous, engine::SceneHandle current) {
  EventActiveSceneChanged.Raise(previous, current);
}

void MonoCallback::OnEventActiveSceneChanged(engine::SceneHandle previous, engine::SceneHandle current) {
  EventActiveSceneChanged.Raise(previous, current);
}

}  // namespace ostrel
