#pragma once
// A configuration asset reached by type: the first Instance() loads it from
// config/ScriptableObjectSingletons/<full type name> and runs OnInitialize once on that copy, so the class can
// index its tables. The game never runs without its assets: a missing or unreadable asset (a bad field, a
// reference to nothing) stops the caller with a MissingConfigurationError that names the file, and the next
// access tries the load again. Release() forgets it, so the next access reads the file again.

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/content/asset.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace ostrel {

/// A configuration asset that is not at its path or does not read.
class MissingConfigurationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class ScriptableObjectSingleton : public engine::Asset {
 public:
  static constexpr const char* s_rootFolderName = "ScriptableObjectSingletons";

  /// "config/ScriptableObjectSingletons/Ostrel.CFactory" for CFactory.
  static std::string ResourcePathOf() {
    return fmt::format("config/{}/{}", s_rootFolderName, engine::TypeRegistry::Of<T>().FullName());
  }

  /// The loaded asset; never none (throws MissingConfigurationError instead).
  static T* Instance() {
    engine::Ref<T>& instance = s_instance();
    if (instance) return instance.Get();
    const std::string path = ResourcePathOf();
    instance = engine::Resources::Load<T>(path);
    T* asset = instance.Get();
    if (!asset) {
      // Resources has logged why a file that is there did not read.
      throw MissingConfigurationError(fmt::format("configuration asset {}: content/{}.yaml",
                                                  engine::Resources::Exists(path) ? "unreadable" : "missing", path));
    }
    auto* base = static_cast<ScriptableObjectSingleton*>(asset);
    if (!base->initialized) {
      base->initialized = true;
      base->OnInitialize();
    }
    return asset;
  }

  static void Release() {
    static_cast<ScriptableObjectSingleton*>(Instance())->OnRelease();
    s_instance() = nullptr;
    engine::Resources::Unload(ResourcePathOf());
  }

 protected:
  /// Runs once after each load; subclasses build their lookups here and call the base first.
  virtual void OnInitialize() {}
  virtual void OnRelease() {}

 private:
  static engine::Ref<T>& s_instance() {
    static engine::Ref<T> instance;
    static bool registered = [] {
      engine::StaticState::OnReset([] { instance = nullptr; });
      return true;
    }();
    (void)registered;
    return instance;
  }
  bool initialized = false;
};

}  // namespace ostrel
