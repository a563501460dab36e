#pragma once
// Data assets: records authored as YAML under content/ and loaded by resource path, the file's path without
// ".yaml" (configuration under config/, models under models/, animation clips under animations/).
//
//   # content/config/ScriptableObjectSingletons/Ostrel.CFactory.yaml
//   type: Ostrel.CFactory          # optional when the caller names the type
//   _sceneLoaderFadeInDuration: 0.2
//
// Resources::Load<T>("config/ScriptableObjectSingletons/Ostrel.CFactory") loads it once and keeps it until
// UnloadUnused finds nothing referring to it. A missing file answers none; a bad one logs its error and
// answers none.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/field_codec.h"
#include "engine/object/object.h"

namespace engine {

class Asset : public Object {
 public:
  /// The resource path it was loaded from ("" for assets made in code).
  const std::string& ResourcePath() const { return resourcePath; }

 protected:
  /// Runs once after the fields are read (build meshes, index tables). Throw ContentError for bad data.
  virtual void OnLoaded() {}

 private:
  friend class Resources;
  std::string resourcePath;
};

class Resources {
 public:
  template <class T>
  static Ref<T> Load(std::string_view path) {
    Asset* a = LoadAsset(path, TypeRegistry::Of<T>());
    return Ref<T>(dynamic_cast<T*>(a));
  }
  static Asset* LoadAsset(std::string_view path, const TypeInfo& type);
  /// Whether a resource file exists at the path.
  static bool Exists(std::string_view path);
  /// The bytes of a content file named with its extension ("config/credits.txt"), read on each call; none when
  /// it is missing or the path leaves the content folder (that is logged as an error).
  static std::optional<std::string> LoadBytes(std::string_view file);
  /// Forgets every loaded asset that is not held elsewhere (Keep), so its next load reads the file again.
  static void UnloadUnused();
  /// Unloads one asset now: its handles read as none.
  static void Unload(std::string_view path);
  /// Keeps a shared hold on an asset (for owners that must not see it unloaded).
  static std::shared_ptr<Asset> Keep(const Asset& asset);
};

/// Asset fields name a resource path; the asset loads with the object that refers to it.
template <class T>
  requires std::is_base_of_v<Asset, T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Data& d, ReadContext&) {
    if (d.IsNull() || d.AsString().empty()) {
      v = nullptr;
      return;
    }
    v = Resources::Load<T>(d.AsString());
    if (!v) d.Fail("", "no " + TypeRegistry::Of<T>().FullName() + " at \"" + d.AsString() + "\"");
  }
  static Data Write(const Ref<T>& v, WriteContext&) { return v ? Data(v->ResourcePath()) : Data(); }
};

}  // namespace engine
