#pragma once
// The wing shop: every catalogue wing as a cell, the selected one in a detail panel, bought with coins in
// catalogue order and equipped from there. Opened and closed by the wing shop stand; when it has closed, an
// interstitial break is asked for.

#include "game/collections/shops/shop_parts.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/events.h"

namespace game {

class Wing_Shop_Item;

struct WingShopTraits {
  using Config = Wing_Config;
  using Factory = FactoryWing;
  using Data = DataWing;
  using ItemSelected = Event_Wing_Shop_ItemSelected;
  using Refresh = Event_Wing_Shop_Refresh;
  using Item = Wing_Shop_Item;
  static const std::string& Name(const Wing_Config& c) { return c.WingName; }
  static const std::string& MsgOrder() { return GameConstants::MsgUnlockWingBySortOrder; }
  static constexpr float kPopInDelay = 0;  // wing cells appear at once
};

class Wing_Shop_Item : public ShopItem<WingShopTraits> {
 public:
  static void Describe(engine::Fields<Wing_Shop_Item>& fields);
  static constexpr float AnimationDelay = 0.02f;  ///< Not used: wing cells have no entry animation.
};

class Wing_Shop_Preview : public ShopPreview<WingShopTraits> {
 public:
  static void Describe(engine::Fields<Wing_Shop_Preview>& fields);
};

class Wing_Shop : public ShopList<WingShopTraits> {
 public:
  static void Describe(engine::Fields<Wing_Shop>& fields);
  void ScrollToCurrentWing() { ScrollToCurrent(); }
};

}  // namespace game
