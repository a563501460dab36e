#pragma once
// The callback hub: one persistent component that re-raises the engine's application-wide callbacks as
// events, for code that is not a component or must not depend on its own object's lifetime. It runs after
// ordinary components in each phase (execution order 100).

#include "engine/object/event.h"
#include "engine/scene/scene.h"
#include "framework/core/mono_singleton.h"

namespace ostrel {

class MonoCallback : public MonoSingleton<MonoCallback> {
 public:
  static void Describe(engine::Fields<MonoCallback>& fields);

  engine::Event<> EventUpdate;
  engine::Event<> EventLateUpdate;
  engine::Event<> EventApplicationQuit;
  engine::Event<bool> EventApplicationPause;  ///< true going to the background, false coming back
  engine::Event<bool> EventApplicationFocus;
  engine::Event<> EventFixedUpdate;
  engine::Event<engine::SceneHandle, engine::SceneHandle> EventActiveSceneChanged;

  /// Raises EventActiveSceneChanged, for subclasses.
  virtual void OnEventActiveSceneChanged(engine::SceneHandle previous, engine::SceneHandle current);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnQuitting() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void EngineActiveSceneChanged(engine::SceneHandle previous, engine::SceneHandle current);
};

}  // namespace ostrel
