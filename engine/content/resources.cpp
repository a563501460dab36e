/*
 * Loads YAML assets by content path and shares one cache, keyed by that path without its
 * extension. LoadAsset tries the cache, then parses the file, settles the type, creates the
 * object, fills its fields and stores it. It hands out a raw pointer; Keep gives shared ownership
 * of a cached asset. Content errors while loading are logged and give null.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {

VANTER_TYPE(engine::Asset, "Engine.Asset", engine::Asset);

namespace {
struct Entry {
  std::shared_ptr<Asset> asset;
};
std::unordered_map<std::string, Entry>& Loaded() {
  static std::unordered_map<std::string, Entry> loaded;
  // Registered once, on first use of the cache. The lambda calls Loaded() only when the reset
  // runs; a call during this initialisation would re-enter it.
  static bool registered = [] {
    StaticState::OnReset([] { Loaded().clear(); });
    return true;
  }();
  (void)registered;
  return loaded;
}
std::string FileOf(std::string_view path) {
  return std::string(path) + ".yaml";
}

class NoReferences : public ReadContext {
 public:
  Object* ResolveObject(const Data& path, std::string_view field) override {
    path.Fail(field, "a configuration asset cannot refer to scene objects");
  }
};
}  // namespace

bool Resources::Exists(std::string_view path) {
  return std::filesystem::exists(ContentLoader::ResolvePath(FileOf(path)));
}

std::optional<std::string> Resources::LoadBytes(std::string_view file) {
  std::string path;
  try {
    path = ContentLoader::ResolvePath(file);
  } catch (const ContentError& e) {
    Log::Error("{}", e.what());
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Asset* Resources::LoadAsset(std::string_view path, const TypeInfo& type) {
  auto& loaded = Loaded();
  std::string key(path);
  // A cached asset that is no longer alive counts as a miss and is replaced below; a live one of
  // another type gives null without a reload.
  if (auto it = loaded.find(key); it != loaded.end() && it->second.asset->IsAlive()) {
    Asset* a = it->second.asset.get();
    return a->Type().IsA(type) ? a : nullptr;
  }
  if (!Exists(path)) return nullptr;
  try {
    const Data& file = ContentLoader::LoadFile(FileOf(path));
    const TypeInfo* actual = &type;
    if (const Data* named = file.Find("type")) {
      actual = TypeRegistry::Find(named->AsString("type"));
      if (!actual || !actual->IsA(type)) named->Fail("type", "not a " + type.FullName());
    }
    if (!actual->CanCreate()) file.Fail("type", actual->FullName() + " cannot be created");
    std::unique_ptr<Object> made = actual->Create();
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) file.Fail("type", actual->FullName() + " is not an asset");
    // Ownership passes to the shared_ptr, so an error while reading fields frees the asset before
    // it reaches the cache.
    made.release();
    std::shared_ptr<Asset> shared(asset);
    NoReferences context;
    actual->ReadFields(*asset, file, context, {"type"});
    asset->resourcePath = key;
    asset->OnLoaded();
    asset->SetName(std::filesystem::path(key).filename().string());
    loaded[key] = Entry{shared};
    return asset;
  } catch (const ContentError& e) {
    Log::Error("{}", e.what());
    return nullptr;
  }
}

void Resources::UnloadUnused() {
  // A count of 1 means only the cache holds the asset. Raw pointers from LoadAsset do not count;
  // hold the result of Keep to carry an asset past this call.
  std::erase_if(Loaded(), [](const auto& entry) { return entry.second.asset.use_count() == 1; });
}

void Resources::Unload(std::string_view path) {
  Loaded().erase(std::string(path));
}

std::shared_ptr<Asset> Resources::Keep(const Asset& asset) {
  auto it = Loaded().find(asset.ResourcePath());
  return it == Loaded().end() ? nullptr : it->second.asset;
}

}  // namespace engine
