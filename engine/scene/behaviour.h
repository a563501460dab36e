#pragma once
// A component with per-frame hooks. Per phase, behaviours run by their type's execution order (default 0),
// then in the order in which they were last enabled. Frame: fixed steps (physics, OnFixedUpdate), OnStart for
// newly enabled behaviours, OnUpdate, routines and tasks, tweens, OnLateUpdate, drawing, end-of-frame waits,
// deferred destruction.

#include <vector>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
// Behaviours list their fields in Describe; the codecs come with them.
#include "engine/content/field_codec.h"

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  /// Starts a routine owned by this behaviour: it runs at once to its first wait, and stops when the behaviour
  /// is disabled or destroyed. The returned handle stops it early.
  RoutineHandle StartRoutine(Task<> routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  friend class Runtime;
  friend class PhysicsWorld;

  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collider& other) {}
  virtual void OnCollisionExit(Collider& other) {}

 private:
  bool started = false;
  bool listed = false;  // in the runtime's update list or its pending list
  // The running routines in start order, chained through their states, so starting one allocates nothing.
  std::shared_ptr<detail::TaskStateBase> routines;
};

}  // namespace engine
