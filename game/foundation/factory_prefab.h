#pragma once
// Shared templates and views by kind: the landing dust and ground crack, the offer popups, the debug popup, the
// rating and gameplay views.

#include <string>

#include "engine/content/asset_reference.h"
#include "framework/core/scriptable_object_singleton.h"

namespace game {

class Currency_GetMore;

class FactoryPrefab : public ostrel::ScriptableObjectSingleton<FactoryPrefab> {
 public:
  static void Describe(engine::Fields<FactoryPrefab>& fields);
  /// Template paths of the climber's landing dust and ground crack; "" when not configured.
  static std::string VfxSmoke() { return Field(&FactoryPrefab::_vfxSmoke); }
  static std::string VfxGroundCrack() { return Field(&FactoryPrefab::_vfxGroundCrack); }
  static std::string DebugPopup() { return Field(&FactoryPrefab::_debugPopup); }
  static engine::AssetReference RatingView() { return Field(&FactoryPrefab::_ratingView); }
  static engine::AssetReference ViewGameplay() { return Field(&FactoryPrefab::_viewGameplay); }
  /// The get-more popups, opened through the popup system; none when not configured.
  static Currency_GetMore* CreateMoreCoin();
  static Currency_GetMore* CreateMoreGem();

 private:
  template <class V>
  static V Field(V FactoryPrefab::* member) {
    return Instance()->*member;
  }
  static Currency_GetMore* Create(const std::string& path);
  std::string _vfxSmoke;
  std::string _vfxGroundCrack;
  std::string _popupMoreCoin;
  std::string _popupMoreGem;
  std::string _uiNotificationText;
  std::string _debugPopup;
  engine::AssetReference _ratingView;
  engine::AssetReference _viewGameplay;
};

}  // namespace game
