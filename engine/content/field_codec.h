#pragma once
// Field codecs: how one field type reads from and writes to a Data value. Specialise FieldCodec<V> for a new
// field type; enums specialise EnumNames<E> instead and read by name or number.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/data.h"
#include "engine/object/type_info.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// For enum E: static constexpr std::pair<E, const char*> values[] = {{E::A, "A"}, ...};
template <class E>
struct EnumNames;

/// A colour with components in 0..1; authored as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
  glm::vec4 Vec() const { return {r, g, b, a}; }
  static Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
  /// Parses "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
  static std::optional<Color> FromHex(std::string_view text);
  std::string ToHex() const;
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& v, const Data& d, ReadContext&) { v = d.AsBool(); }
  static Data Write(bool v, WriteContext&) { return Data(v); }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static void Read(I& v, const Data& d, ReadContext&) {
    int64_t x = d.AsInt();
    if (x < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (x > 0 && static_cast<uint64_t>(x) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
      d.Fail("", "number out of range");
    v = static_cast<I>(x);
  }
  static Data Write(I v, WriteContext&) { return Data(static_cast<int64_t>(v)); }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static void Read(F& v, const Data& d, ReadContext&) { v = static_cast<F>(d.AsDouble()); }
  static Data Write(F v, WriteContext&) { return Data(static_cast<double>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const Data& d, ReadContext&) { v = d.IsNull() ? std::string() : d.AsString(); }
  static Data Write(const std::string& v, WriteContext&) { return Data(v); }
};

/// Vectors read from [x, y(, z(, w))].
template <int N, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<N, T, Q>> {
  static void Read(glm::vec<N, T, Q>& v, const Data& d, ReadContext& c) {
    if (!d.IsList() || d.Items().size() != static_cast<size_t>(N))
      d.Fail("", "expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) FieldCodec<T>::Read(v[i], d.Items()[static_cast<size_t>(i)], c);
  }
  static Data Write(const glm::vec<N, T, Q>& v, WriteContext& c) {
    Data out = Data::List();
    for (int i = 0; i < N; ++i) out.Push(FieldCodec<T>::Write(v[i], c));
    return out;
  }
};

/// Rotations are authored as Euler angles in degrees [x, y, z] (applied z, x, y), or as [x, y, z, w].
template <>
struct FieldCodec<glm::quat> {
  static void Read(glm::quat& v, const Data& d, ReadContext& c);
  static Data Write(const glm::quat& v, WriteContext& c);
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& v, const Data& d, ReadContext& c);
  static Data Write(const Color& v, WriteContext& c);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& v, const Data& d, ReadContext&) {
    if (d.IsNumber()) {
      v = static_cast<E>(d.AsInt());
      return;
    }
    for (const auto& [value, name] : EnumNames<E>::values)
      if (d.AsString() == name) {
        v = value;
        return;
      }
    d.Fail("", "unknown value \"" + d.AsString() + "\"");
  }
  static Data Write(E v, WriteContext&) {
    for (const auto& [value, name] : EnumNames<E>::values)
      if (value == v) return Data(name);
    return Data(static_cast<int64_t>(v));
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Read(std::vector<V>& v, const Data& d, ReadContext& c) {
    v.clear();
    if (d.IsNull()) return;
    if (!d.IsList()) d.Fail("", "expected a list");
    v.resize(d.Items().size());
    for (size_t i = 0; i < v.size(); ++i) {
      if constexpr (std::is_same_v<V, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(b, d.Items()[i], c);
        v[i] = b;
      } else {
        FieldCodec<V>::Read(v[i], d.Items()[i], c);
      }
    }
  }
  static Data Write(const std::vector<V>& v, WriteContext& c) {
    Data out = Data::List();
    for (const auto& item : v) out.Push(FieldCodec<V>::Write(item, c));
    return out;
  }
};

/// Maps with text or integer keys (enum keys by number).
template <class K, class V>
struct FieldCodec<std::map<K, V>> {
  static void Read(std::map<K, V>& v, const Data& d, ReadContext& c) {
    v.clear();
    if (d.IsNull()) return;
    if (!d.IsMap()) d.Fail("", "expected a map");
    for (const auto& [key, value] : d.Entries()) {
      K k{};
      if constexpr (std::is_same_v<K, std::string>) {
        k = key;
      } else {
        int64_t n = 0;
        try {
          n = std::stoll(key);
        } catch (...) {
          value.Fail(key, "expected a number as key");
        }
        k = static_cast<K>(n);
      }
      FieldCodec<V>::Read(v[k], value, c);
    }
  }
  static Data Write(const std::map<K, V>& v, WriteContext& c) {
    Data out = Data::Map();
    for (const auto& [key, value] : v) {
      if constexpr (std::is_same_v<K, std::string>) {
        out.Set(key, FieldCodec<V>::Write(value, c));
      } else {
        out.Set(std::to_string(static_cast<int64_t>(key)), FieldCodec<V>::Write(value, c));
      }
    }
    return out;
  }
};

/// A plain record registered with VANTER_RECORD: its fields by name, so old saves load.
template <class R>
  requires(std::is_class_v<R> && !std::is_base_of_v<Object, R> && requires(Fields<R>& f) { R::Describe(f); })
struct FieldCodec<R> {
  static void Read(R& v, const Data& d, ReadContext& c) { TypeRegistry::Of<R>().ReadFields(&v, d, c); }
  static Data Write(const R& v, WriteContext& c) { return TypeRegistry::Of<R>().WriteFields(&v, c); }
};

/// A shared plain record, saved as its fields: holders keep the record alive and at one address while the
/// list that owns it is re-ordered (the inventory's slots). Null stays null.
template <class R>
  requires(std::is_class_v<R> && !std::is_base_of_v<Object, R> && requires(Fields<R>& f) { R::Describe(f); })
struct FieldCodec<std::shared_ptr<R>> {
  static void Read(std::shared_ptr<R>& v, const Data& d, ReadContext& c) {
    v.reset();
    if (d.IsNull()) return;
    v = std::make_shared<R>();
    TypeRegistry::Of<R>().ReadFields(v.get(), d, c);
  }
  static Data Write(const std::shared_ptr<R>& v, WriteContext& c) {
    return v ? TypeRegistry::Of<R>().WriteFields(v.get(), c) : Data();
  }
};

/// Polymorphic records by kind name: {type: "Game.StepScale", ...fields}. Each owner holds its own copy.
template <class R>
  requires std::is_base_of_v<Object, R>
struct FieldCodec<std::shared_ptr<R>> {
  static void Read(std::shared_ptr<R>& v, const Data& d, ReadContext& c) {
    v.reset();
    if (d.IsNull()) return;
    const Data* type = d.Find("type");
    if (!type) d.Fail("type", "a record needs its type");
    const TypeInfo* info = TypeRegistry::Find(type->AsString());
    if (!info || !info->IsA(TypeRegistry::Of<R>()) || !info->CanCreate())
      type->Fail("type", "unknown record type \"" + type->AsString() + "\"");
    std::unique_ptr<Object> made = info->Create();
    v.reset(static_cast<R*>(made.release()));
    info->ReadFields(*v, d, c, {"type"});
  }
  static Data Write(const std::shared_ptr<R>& v, WriteContext& c) {
    if (!v) return Data();
    const TypeInfo& info = TypeRegistry::Of(*v);
    Data out = info.WriteFields(*v, c);
    out.Entries().insert(out.Entries().begin(), {"type", Data(info.FullName())});
    return out;
  }
};

/// Optional values: absent (null) or present. Present-but-empty differs from absent (an event with no listener).
template <class V>
struct FieldCodec<std::optional<V>> {
  static void Read(std::optional<V>& v, const Data& d, ReadContext& c) {
    if (d.IsNull()) {
      v.reset();
      return;
    }
    v.emplace();
    FieldCodec<V>::Read(*v, d, c);
  }
  static Data Write(const std::optional<V>& v, WriteContext& c) { return v ? FieldCodec<V>::Write(*v, c) : Data(); }
};

/// One authored event listener: a method of a component on an object of the scene, by path and full name:
/// {object: GameManager, method: Game.GameManager.OnSplashCompleted}.
struct BoundMethod {
  Ref<Component> component;
  const MethodInfo* method = nullptr;
  /// Resolves `d` through the context; throws ContentError naming what is missing.
  static BoundMethod Resolve(const Data& d, ReadContext& c);
  void Call() const;
};

/// References to objects or components inside the same scene or template, by path ("Panel/Button").
/// Asset references (models, sprites, sounds) specialise FieldCodec<Ref<Asset>> in their own headers.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Data& d, ReadContext& c) {
    if (d.IsNull() || (d.IsString() && d.AsString().empty())) {
      v = nullptr;
      return;
    }
    Object* o = c.ResolveObject(d, "");
    T* t = ResolveAs(o);
    if (!t) d.Fail("", "the object named there has no " + TypeRegistry::Of<T>().FullName());
    v = Ref<T>(t);
  }
  static Data Write(const Ref<T>& v, WriteContext& c) { return c.ObjectPath(v.Get()); }
  static T* ResolveAs(Object* o) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T> || std::is_abstract_v<T>) {
      if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetComponent<T>();
    }
    return nullptr;
  }
};

}  // namespace engine
