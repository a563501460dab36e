#pragma once
// How the rig's plain records read from and write to content: each as a map of its named fields, so a scene may
// give only the fields it changes. An unknown field is an error naming it. Included by the rig's sources only.

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/free_look_camera.h"
#include "engine/content/field_codec.h"

namespace engine {

namespace camera_codec {

/// One named member of a record: how to read it and how to write it.
struct Member {
  std::string_view name;
  std::function<void(const Data&, ReadContext&)> read;
  std::function<Data(WriteContext&)> write;
};

template <class V>
Member Bind(std::string_view name, V& value) {
  return {name, [&value](const Data& d, ReadContext& c) { FieldCodec<V>::Read(value, d, c); },
          [&value](WriteContext& c) { return FieldCodec<V>::Write(value, c); }};
}

inline void ReadMembers(const Data& d, ReadContext& c, const std::vector<Member>& members) {
  if (!d.IsMap()) d.Fail("", "expected a map of fields");
  for (const auto& [key, value] : d.Entries()) {
    const Member* found = nullptr;
    for (const Member& m : members)
      if (m.name == key) found = &m;
    if (!found) value.Fail(key, "unknown field \"" + key + "\"");
    found->read(value, c);
  }
}

inline Data WriteMembers(WriteContext& c, const std::vector<Member>& members) {
  Data out = Data::Map();
  for (const Member& m : members) out.Set(m.name, m.write(c));
  return out;
}

}  // namespace camera_codec

template <>
struct FieldCodec<CameraBlendDefinition> {
  static std::vector<camera_codec::Member> Members(CameraBlendDefinition& v) {
    return {camera_codec::Bind("style", v.style), camera_codec::Bind("time", v.time)};
  }
  static void Read(CameraBlendDefinition& v, const Data& d, ReadContext& c) {
    camera_codec::ReadMembers(d, c, Members(v));
  }
  static Data Write(const CameraBlendDefinition& v, WriteContext& c) {
    return camera_codec::WriteMembers(c, Members(const_cast<CameraBlendDefinition&>(v)));
  }
};

template <>
struct FieldCodec<CameraOrbit> {
  static std::vector<camera_codec::Member> Members(CameraOrbit& v) {
    return {camera_codec::Bind("height", v.height), camera_codec::Bind("radius", v.radius)};
  }
  static void Read(CameraOrbit& v, const Data& d, ReadContext& c) { camera_codec::ReadMembers(d, c, Members(v)); }
  static Data Write(const CameraOrbit& v, WriteContext& c) {
    return camera_codec::WriteMembers(c, Members(const_cast<CameraOrbit&>(v)));
  }
};

template <>
struct FieldCodec<CameraAxis> {
  static std::vector<camera_codec::Member> Members(CameraAxis& v) {
    return {camera_codec::Bind("Value", v.Value), camera_codec::Bind("maxSpeed", v.maxSpeed),
            camera_codec::Bind("minValue", v.minValue), camera_codec::Bind("maxValue", v.maxValue),
            camera_codec::Bind("wrap", v.wrap)};
  }
  static void Read(CameraAxis& v, const Data& d, ReadContext& c) { camera_codec::ReadMembers(d, c, Members(v)); }
  static Data Write(const CameraAxis& v, WriteContext& c) {
    return camera_codec::WriteMembers(c, Members(const_cast<CameraAxis&>(v)));
  }
};

/// The three rings, top first; exactly three.
template <>
struct FieldCodec<std::array<CameraOrbit, 3>> {
  static void Read(std::array<CameraOrbit, 3>& v, const Data& d, ReadContext& c) {
    if (!d.IsList() || d.Items().size() != v.size()) d.Fail("", "expected three orbits: top, middle, bottom");
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<CameraOrbit>::Read(v[i], d.Items()[i], c);
  }
  static Data Write(const std::array<CameraOrbit, 3>& v, WriteContext& c) {
    Data out = Data::List();
    for (const CameraOrbit& orbit : v) out.Push(FieldCodec<CameraOrbit>::Write(orbit, c));
    return out;
  }
};

}  // namespace engine
