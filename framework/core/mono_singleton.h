#pragma once
// A scene component with exactly one registered instance per type, found among the loaded objects or created
// on a new object named after the type's full name. By default it persists across scene loads; duplicates
// destroy their own object. After its quit hook, or while its instance is destroyed, Instance() answers none
// and creates nothing. Class-wide state is per type and resets with the engine.

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

template <class T>
class MonoSingleton : public MonoCached {
 public:
  static T* Instance() {
    State& s = GetState();
    if (s.applicationIsQuitting || s.isDestroyed) return nullptr;
    if (!s.instance) s.instance = engine::Ref<T>(engine::Engine().FindObjectOfType<T>());
    if (!s.instance) Instantiate();
    return s.instance.Get();
  }
  static bool hasInstance() { return static_cast<bool>(GetState().instance); }
  static bool IsDestroyed() { return GetState().isDestroyed; }
  static bool IsQuitting() { return GetState().applicationIsQuitting; }

 protected:
  virtual bool _dontDestroyOnLoad() const { return true; }
  virtual void OnCreated() {
    State& s = GetState();
    if (!s.instance) {
      s.isDestroyed = false;
      s.instance = engine::Ref<T>(static_cast<T*>(this));
      if (_dontDestroyOnLoad()) engine::Engine().DontDestroyOnLoad(Owner());
    } else if (s.instance.Get() != this) {
      engine::Engine().Destroy(Owner());  // a duplicate removes itself
    }
  }
  virtual void OnDestroyed() {
    State& s = GetState();
    if (s.instance.Get() == this) {
      s.instance = nullptr;
      s.isDestroyed = true;
    }
  }
  virtual void OnQuitting() {
    State& s = GetState();
    s.instance = nullptr;
    s.isDestroyed = true;
    s.applicationIsQuitting = true;
  }

  void OnAwake() override { OnCreated(); }
  void OnDestroy() override { OnDestroyed(); }
  void OnApplicationQuit() override { OnQuitting(); }

 private:
  struct State {
    engine::Ref<T> instance;
    bool applicationIsQuitting = false;
    bool isDestroyed = false;
  };
  static State& GetState() { return engine::ResettableState<State>(); }
  static void Instantiate() {
    if (hasInstance()) return;
    const std::string& name = engine::TypeRegistry::Of<T>().FullName();
    engine::SceneObject& object = engine::Engine().ActiveScene().CreateObject(name);
    T& component = object.AddComponent<T>();
    GetState().instance = engine::Ref<T>(&component);
  }
};

/// A plain object created on first access.
template <class T>
class Singleton {
 public:
  static T& instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<T>();
    return *slot;
  }
  static void SetInstance(std::unique_ptr<T> value) { Slot() = std::move(value); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    static bool registered = [] {
      engine::StaticState::OnReset([] { slot.reset(); });
      return true;
    }();
    (void)registered;
    return slot;
  }
};

}  // namespace ostrel
