#pragma once
// The framework's own settings asset: the scene transition screen (its template and the three durations), the
// damage-text pool, the toast template and the no-connection view. The static readers load the asset on first
// use; with the asset missing they stop the caller with an error naming its path. A template path that names no
// file makes the asset unreadable, so a wrong path stops the game at its first read instead of later.

#include <string>

#include "engine/content/asset_reference.h"
#include "framework/core/pool_prefab_config.h"
#include "framework/core/scriptable_object_singleton.h"

namespace ostrel {

class CFactory : public ScriptableObjectSingleton<CFactory> {
 public:
  static void Describe(engine::Fields<CFactory>& fields);

  static float sceneTransitionFadeInDuration() { return Instance()->_sceneLoaderFadeInDuration; }
  static float sceneTransitionLoadDuration() { return Instance()->_sceneLoaderLoadDuration; }
  static float sceneTransitionFadeOutDuration() { return Instance()->_sceneLoaderFadeOutDuration; }
  /// Template path of the transition screen; empty: scenes load without it.
  static const std::string& sceneTransitionPrefab() { return Instance()->_sceneLoaderPrefab; }
  static engine::Ref<PoolPrefabConfig> poolTextDamage() { return Instance()->_poolTextDamage; }
  /// Template path of the toast.
  static const std::string& UINotificationText() { return Instance()->_uiNotificationText; }
  static const engine::AssetReference& InternetChecking() { return Instance()->_internetChecking; }
  /// The store's page of the application: the page address (ending in "?id=") followed by the identifier.
  static std::string StorePageAddress() { return Instance()->_storePageAddress + Instance()->_applicationId; }

 protected:
  void OnLoaded() override;

 private:
  float _sceneLoaderFadeInDuration = 0.2f;   ///< Seconds.
  float _sceneLoaderLoadDuration = 0.1f;     ///< Seconds covered before the new scene may activate.
  float _sceneLoaderFadeOutDuration = 0.2f;  ///< Seconds.
  std::string _sceneLoaderPrefab;
  engine::Ref<PoolPrefabConfig> _poolTextDamage;
  std::string _uiNotificationText;
  engine::AssetReference _internetChecking;
  std::string _storePageAddress = "https://store.vanter-heights.example/apps/details?id=";
  std::string _applicationId = "com.vanter.heights";
};

}  // namespace ostrel
