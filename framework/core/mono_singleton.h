#pragma once
// A scene component with exactly one registered instance per type, found among the loaded objects or created
// on a new object named after the type's full name. By default it persists across scene loads; duplicates
// destroy their own object. After its quit hook, or while its instance is destroyed, Instance() answers none
// and creates nothing. Class-wide state is per type and resets with the engine.
//
// MonoSingleton<T> builds on MonoCached, MonoUISingleton<T> on the interface base MonoUICached; both follow the
// same rules, kept once in SingletonRegistry<T>, through the same hooks, kept once in SingletonComponent.

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

/// The class-wide registration and flags of one singleton component type, and the rules that use them.
template <class T>
struct SingletonRegistry {
  engine::Ref<T> s_instance;             ///< the registered instance
  bool s_applicationIsQuitting = false;  ///< set by the type's quit hook; never cleared
  bool s_isDestroyed = false;            ///< the registered instance died or the application quits

  static SingletonRegistry& Get() { return engine::ResettableState<SingletonRegistry>(); }

  /// The live instance: found among the loaded active objects, else created; none while destroyed or quitting.
  static T* Instance() {
    SingletonRegistry& s = Get();
    if (s.s_applicationIsQuitting || s.s_isDestroyed) return nullptr;
    if (!s.s_instance) s.s_instance = engine::Ref<T>(engine::Engine().FindObjectOfType<T>());
    if (!s.s_instance) Instantiate();
    return s.s_instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(Get().s_instance); }

  /// Creation hook: the first instance registers (and persists when asked to); a duplicate destroys its
  /// object; one found by Instance() before its hook ran stays registered and is not made persistent.
  static void Created(T& self, bool dontDestroyOnLoad) {
    SingletonRegistry& s = Get();
    if (!s.s_instance) {
      s.s_isDestroyed = false;
      s.s_instance = engine::Ref<T>(&self);
      if (dontDestroyOnLoad) engine::Engine().DontDestroyOnLoad(self.Owner());
    } else if (s.s_instance.Get() != &self) {
      engine::Engine().Destroy(self.Owner());  // a duplicate removes itself
    }
  }
  static void Destroyed(T& self) {
    SingletonRegistry& s = Get();
    if (s.s_instance.Get() == &self) {
      s.s_instance = nullptr;
      s.s_isDestroyed = true;
    }
  }
  static void Quitting() {
    SingletonRegistry& s = Get();
    s.s_instance = nullptr;
    s.s_isDestroyed = true;
    s.s_applicationIsQuitting = true;
  }

 private:
  static void Instantiate() {
    if (HasInstance()) return;
    const std::string& name = engine::TypeRegistry::Of<T>().FullName();
    engine::SceneObject& object = engine::Engine().ActiveScene().CreateObject(name);
    T& component = object.AddComponent<T>();  // its creation hook registers it
    Get().s_instance = engine::Ref<T>(&component);
  }
};

/// The singleton hooks over a component base (MonoCached or MonoUICached). The engine's hooks run the singleton
/// hooks; subclasses override those instead.
template <class T, class Base>
class SingletonComponent : public Base {
 protected:
  using Registry = SingletonRegistry<T>;

  virtual bool _dontDestroyOnLoad() const { return true; }
  virtual void OnCreated() { Registry::Created(static_cast<T&>(*this), _dontDestroyOnLoad()); }
  virtual void OnDestroyed() { Registry::Destroyed(static_cast<T&>(*this)); }
  virtual void OnQuitting() { Registry::Quitting(); }

  void OnAwake() final { OnCreated(); }
  void OnDestroy() final { OnDestroyed(); }
  void OnApplicationQuit() final { OnQuitting(); }
};

template <class T>
class MonoSingleton : public SingletonComponent<T, MonoCached> {
  using Registry = SingletonRegistry<T>;

 public:
  static T* Instance() { return Registry::Instance(); }
  static bool hasInstance() { return Registry::HasInstance(); }
  static bool IsDestroyed() { return Registry::Get().s_isDestroyed; }
  static bool IsQuitting() { return Registry::Get().s_applicationIsQuitting; }
};

/// The same rules over the interface base; its accessors are spelled instance, hasInstance and isDestroyed.
template <class T>
class MonoUISingleton : public SingletonComponent<T, MonoUICached> {
  using Registry = SingletonRegistry<T>;

 public:
  static T* instance() { return Registry::Instance(); }
  static bool hasInstance() { return Registry::HasInstance(); }
  static bool isDestroyed() { return Registry::Get().s_isDestroyed; }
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
