#pragma once
// The engine's object identity: every engine object has an id that is never reused, and game code holds
// engine objects only through Ref<T>, a weak handle that reads as none once its object is destroyed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class TypeInfo;

/// Thrown when code uses a Ref that reads as none. The frame loop catches it around every callback.
class NoneReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Shared between an object and the handles to it; the object clears `object` when it is destroyed.
struct ObjectHandle {
  class Object* object = nullptr;
  uint64_t id = 0;
};

/// Base of every engine object (scene objects, components, assets). Not copyable; destroyed by the engine.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t Id() const { return handle->id; }
  const std::string& Name() const { return name; }
  void SetName(std::string_view value) { name = value; }
  /// False once destruction was requested; the memory stays valid until the end of the frame.
  bool IsAlive() const { return alive; }

  /// The declared type of the object; components and assets override it through their TypeInfo.
  virtual const TypeInfo& Type() const;

  const std::shared_ptr<ObjectHandle>& Handle() const { return handle; }

 protected:
  friend class Runtime;
  friend class SceneObject;
  friend class Component;
  void MarkDead() { alive = false; }

  std::string name;

 private:
  std::shared_ptr<ObjectHandle> handle;
  bool alive = true;
};

/// A weak handle to an engine object. Compares and hashes by id; reads as none after destruction was requested.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle(object ? object->Handle() : nullptr) {}
  Ref(T& object) : handle(object.Handle()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : handle(other.RawHandle()) {}

  /// The object, or nullptr when none. Never store the result beyond the current call.
  T* Get() const {
    if (!handle || !handle->object) return nullptr;
    auto* object = static_cast<Object*>(handle->object);
    return object->IsAlive() ? static_cast<T*>(object) : nullptr;
  }
  /// The object; throws NoneReferenceError when none.
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNone() const { return Get() == nullptr; }
  /// True when the handle was set at some point, even if its object is gone.
  bool WasSet() const { return handle != nullptr; }
  uint64_t Id() const { return handle ? handle->id : 0; }
  void Reset() { handle.reset(); }

  template <class U>
  Ref<U> Cast() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle; }
  static Ref FromHandle(std::shared_ptr<ObjectHandle> h) {
    Ref r;
    r.handle = std::move(h);
    return r;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Id() == other.Id();
  }
  bool operator==(std::nullptr_t) const { return IsNone(); }

 private:
  T& Checked() const {
    T* object = Get();
    if (!object) throw NoneReferenceError("use of a none reference");
    return *object;
  }
  std::shared_ptr<ObjectHandle> handle;
};

/// Engine null test for a raw pointer that may point at an object awaiting destruction.
inline bool IsNone(const Object* object) {
  return object == nullptr || !object->IsAlive();
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<uint64_t>()(ref.Id()); }
};
