/*
 * Ties the two settings assets to their field names and checks the template paths of CFactory once
 * it is loaded. Each Describe pairs a key with the member it fills. OnLoaded then reads those
 * filled members and throws on the first path that leads to no file.
 */
#include "framework/core/c_factory.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/content/content_loader.h"

namespace ostrel {

VANTER_TYPE(ostrel::PoolPrefabConfig, "Ostrel.PoolPrefabConfig", engine::Asset);
VANTER_TYPE(ostrel::CFactory, "Ostrel.CFactory", engine::Asset);

void PoolPrefabConfig::Describe(engine::Fields<PoolPrefabConfig>& fields) {
  fields.Add("_prefab", &PoolPrefabConfig::_prefab)
      .Add("_dontDestroyOnLoad", &PoolPrefabConfig::_dontDestroyOnLoad)
      .Add("_spawnAtStart", &PoolPrefabConfig::_spawnAtStart)
      .Add("_spawnCapacity", &PoolPrefabConfig::_spawnCapacity)
      .Add("_spawnCapacityMax", &PoolPrefabConfig::_spawnCapacityMax);
}

void CFactory::Describe(engine::Fields<CFactory>& fields) {
  fields.Add("_sceneLoaderFadeInDuration", &CFactory::_sceneLoaderFadeInDuration)
      .Add("_sceneLoaderLoadDuration", &CFactory::_sceneLoaderLoadDuration)
      .Add("_sceneLoaderFadeOutDuration", &CFactory::_sceneLoaderFadeOutDuration)
      .Add("_sceneLoaderPrefab", &CFactory::_sceneLoaderPrefab)
      .Add("_poolTextDamage", &CFactory::_poolTextDamage)
      .Add("_uiNotificationText", &CFactory::_uiNotificationText)
      .Add("_internetChecking", &CFactory::_internetChecking)
      .Add("_storePageAddress", &CFactory::_storePageAddress)
      .Add("_applicationId", &CFactory::_applicationId);
}

void CFactory::OnLoaded() {
  // Holds pointers to the members, so no path is copied. The names repeat the keys in Describe and
  // end up in the error, so rename both together.
  const std::pair<const char*, const std::string*> templates[] = {{"_sceneLoaderPrefab", &_sceneLoaderPrefab},
                                                                  {"_uiNotificationText", &_uiNotificationText},
                                                                  {"_internetChecking", &_internetChecking.path}};
  for (const auto& [field, path] : templates) {
    // An empty path counts as not set and passes. Existence is tested on the resolved path,
    // whereas the error quotes the path as the asset gives it.
    if (path->empty() || std::filesystem::exists(engine::ContentLoader::ResolvePath(*path))) continue;
    // The error points at the asset's own file: a resource path of "a/b" is reported as
    // "content/a/b.yaml".
    engine::SourceLocation where{std::make_shared<const std::string>("content/" + ResourcePath() + ".yaml"), 0};
    throw engine::ContentError(where, field, "no template at \"" + *path + "\"");
  }
}

}  // namespace ostrel
