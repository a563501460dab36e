#pragma once
// Run-time type information declared by each class: its full type name ("Game.DataPet"), its base, its
// execution order and its field list. Loading content, copying templates, saves and the driver's `get` all
// use the one field list that the class's static Describe(Fields<T>&) writes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/data.h"
#include "engine/object/object.h"

namespace engine {

class Object;
class SceneObject;

/// Resolves object references while fields are read: a scene or template load, or a live copy.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  /// The object a reference path names ("Panel/Button", "" for none), or throws ContentError.
  virtual Object* ResolveObject(const Data& path, std::string_view field) = 0;
  /// For copies of live objects: the copy standing for `original`, or `original` itself when outside the copy.
  virtual Object* Remap(Object* original) { return original; }
};

/// Turns references into text while fields are written (saves, copies, the driver).
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Data ObjectPath(const Object* object) = 0;
};

/// A method content may bind an event to: no arguments, no result.
struct MethodInfo {
  std::string name;
  std::function<void(void* self)> call;
};

struct FieldInfo {
  std::string name;
  std::function<void(void* object, const Data& value, ReadContext& context)> read;
  std::function<Data(const void* object, WriteContext& context)> write;
};

class TypeInfo {
 public:
  const std::string& FullName() const { return fullName; }
  const TypeInfo* Base() const { return base; }
  int ExecutionOrder() const { return executionOrder; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory); }
  /// Creates a default instance; throws when the type is abstract.
  std::unique_ptr<Object> Create() const;
  /// Own fields only; AllFields() walks the bases first.
  const std::vector<FieldInfo>& OwnFields() const { return fields; }
  const FieldInfo* FindField(std::string_view name) const;
  /// A method of this type or a base that content may bind events to, or nullptr.
  const MethodInfo* FindMethod(std::string_view name) const;
  std::vector<const FieldInfo*> AllFields() const;

  /// Reads every entry of `map` into `self` (a pointer to this exact type, or to the engine object for
  /// object types); an unknown field is a ContentError naming it. Entries named in `skip` are left to the caller.
  void ReadFields(void* self, const Data& map, ReadContext& context, const std::vector<std::string>& skip = {}) const;
  Data WriteFields(const void* self, WriteContext& context) const;
  /// The object as a pointer to this type's own layout, for FieldInfo calls.
  void* SelfOf(Object* object) const { return toSelf(object); }
  void ReadFields(Object& object, const Data& map, ReadContext& context,
                  const std::vector<std::string>& skip = {}) const {
    ReadFields(toSelf(&object), map, context, skip);
  }
  Data WriteFields(const Object& object, WriteContext& context) const {
    return WriteFields(toSelf(const_cast<Object*>(&object)), context);
  }

 private:
  template <class T>
  friend class Fields;
  friend class TypeRegistry;
  std::string fullName;
  const TypeInfo* base = nullptr;
  int executionOrder = 0;
  bool orderSet = false;
  std::function<std::unique_ptr<Object>()> factory;
  std::function<void*(Object*)> toSelf = [](Object* o) -> void* { return o; };
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
};

/// Reads and writes one field type. Specialise for engine types; enums specialise EnumNames<E>.
template <class V, class = void>
struct FieldCodec;

template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info(info) {}
  /// Declares an authored or saved field. Name it as the content names it.
  template <class V>
  Fields& Add(std::string_view name, V T::* member) {
    FieldInfo field;
    field.name = name;
    field.read = [member](void* object, const Data& value, ReadContext& context) {
      FieldCodec<V>::Read(static_cast<T*>(object)->*member, value, context);
    };
    field.write = [member](const void* object, WriteContext& context) {
      return FieldCodec<V>::Write(static_cast<const T*>(object)->*member, context);
    };
    info.fields.push_back(std::move(field));
    return *this;
  }
  /// Declares a method that events in content may call ("_onCompleted: [{object: Manager, method: ...}]").
  Fields& Method(std::string_view name, void (T::*method)()) {
    info.methods.push_back({std::string(name), [method](void* self) { (static_cast<T*>(self)->*method)(); }});
    return *this;
  }
  /// Per-type execution order: lower runs first in every phase; default 0.
  Fields& ExecutionOrder(int order) {
    info.executionOrder = order;
    info.orderSet = true;
    return *this;
  }

 private:
  TypeInfo& info;
};

class TypeRegistry {
 public:
  /// Registers T under its declared full name. Call through VANTER_TYPE in T's source file.
  template <class T, class Base>
  static const TypeInfo& Register(std::string_view fullName) {
    TypeInfo& info = Storage<T>();
    info.fullName = fullName;
    if constexpr (!std::is_same_v<T, Base>) info.base = &Storage<Base>();
    if constexpr (std::is_base_of_v<Object, T>) {
      info.toSelf = [](Object* o) -> void* { return static_cast<T*>(o); };
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory = [] { return std::unique_ptr<Object>(new T()); };
      }
    }
    if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
      Fields<T> fields(info);
      T::Describe(fields);
    }
    Add(info, typeid(T));
    return info;
  }
  template <class T>
  static const TypeInfo& Of() {
    return Storage<T>();
  }
  static const TypeInfo* Find(std::string_view fullName);
  static const TypeInfo* Find(std::type_index type);
  /// The declared type of a live object (its most derived registered class).
  static const TypeInfo& Of(const Object& object);

 private:
  template <class T>
  static TypeInfo& Storage() {
    static TypeInfo info;
    return info;
  }
  static void Add(TypeInfo& info, std::type_index type);
};

}  // namespace engine

#define VANTER_CONCAT_(a, b) a##b
#define VANTER_CONCAT(a, b) VANTER_CONCAT_(a, b)
/// In a class's source file: VANTER_TYPE(game::CupRewardArea, "Game.CupRewardArea", engine::Behaviour)
/// A plain saved or configured record (not an engine object) with a Describe: VANTER_RECORD(game::PetEntry,
/// "Game.PetEntry")
#define VANTER_RECORD(Type, FullName) VANTER_TYPE(Type, FullName, Type)
#define VANTER_TYPE(Type, FullName, BaseType)                                              \
  [[maybe_unused]] static const ::engine::TypeInfo& VANTER_CONCAT(vanterType_, __LINE__) = \
      ::engine::TypeRegistry::Register<Type, BaseType>(FullName)
