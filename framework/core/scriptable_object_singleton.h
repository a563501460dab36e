#pragma once
// A configuration asset reached by type: the first Instance() loads it from
// config/ScriptableObjectSingletons/<full type name> and runs OnInitialize once on that copy, so the class can
// index its tables. A missing asset answers none (logged, and tried again next time); Require() stops the caller
// with an error that names the path. Release() forgets it, so the next access reads the file again.

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/content/asset.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace ostrel {

template <class T>
class ScriptableObjectSingleton : public engine::Asset {
 public:
  static constexpr const char* s_rootFolderName = "ScriptableObjectSingletons";

  /// "config/ScriptableObjectSingletons/Ostrel.CFactory" for CFactory.
  static std::string ResourcePathOf() {
    return fmt::format("config/{}/{}", s_rootFolderName, engine::TypeRegistry::Of<T>().FullName());
  }

  static T* Instance() {
    engine::Ref<T>& slot = Slot();
    if (slot) return slot.Get();
    const std::string path = ResourcePathOf();
    slot = engine::Resources::Load<T>(path);
    T* asset = slot.Get();
    if (!asset) {
      engine::Log::Error("configuration asset missing: content/{}.yaml", path);
      return nullptr;
    }
    auto* base = static_cast<ScriptableObjectSingleton*>(asset);
    if (!base->initialized) {
      base->initialized = true;
      base->OnInitialize();
    }
    return asset;
  }

  /// The asset, or a std::runtime_error naming the missing path.
  static T& Require() {
    T* asset = Instance();
    if (!asset) throw std::runtime_error(fmt::format("configuration asset missing: content/{}.yaml", ResourcePathOf()));
    return *asset;
  }

  static void Release() {
    if (T* asset = Instance()) static_cast<ScriptableObjectSingleton*>(asset)->OnRelease();
    const std::string path = ResourcePathOf();
    Slot() = nullptr;
    engine::Resources::Unload(path);
  }

 protected:
  /// Runs once after each load; subclasses build their lookups here and call the base first.
  virtual void OnInitialize() {}
  virtual void OnRelease() {}

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    static bool registered = [] {
      engine::StaticState::OnReset([] { slot = nullptr; });
      return true;
    }();
    (void)registered;
    return slot;
  }
  bool initialized = false;
};

}  // namespace ostrel
