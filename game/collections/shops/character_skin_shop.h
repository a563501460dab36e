#pragma once
// The skin shop: the wing shop's rules over the skin catalogue. Its cells pop in one after another.

#include "game/collections/shops/shop_parts.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/events.h"

namespace game {

class CharacterSkin_Shop_Item;

struct SkinShopTraits {
  using Config = CharacterSkin_Config;
  using Factory = FactoryCharacterSkin;
  using Data = DataCharacterSkin;
  using ItemSelected = Event_CharacterSkin_Shop_ItemSelected;
  using Refresh = Event_CharacterSkin_Shop_Refresh;
  using Item = CharacterSkin_Shop_Item;
  static const std::string& Name(const CharacterSkin_Config& c) { return c.SkinName; }
  static const std::string& MsgOrder() { return GameConstants::MsgUnlockSkinBySortOrder; }
  static constexpr float kPopInDelay = 0.05f;  ///< Seconds between two cells' pops.
};

class CharacterSkin_Shop_Item : public ShopItem<SkinShopTraits> {
 public:
  static void Describe(engine::Fields<CharacterSkin_Shop_Item>& fields);
  static constexpr float AnimationDelay = SkinShopTraits::kPopInDelay;
};

class CharacterSkin_Shop_Preview : public ShopPreview<SkinShopTraits> {
 public:
  static void Describe(engine::Fields<CharacterSkin_Shop_Preview>& fields);
};

class CharacterSkin_Shop : public ShopList<SkinShopTraits> {
 public:
  static void Describe(engine::Fields<CharacterSkin_Shop>& fields);
};

}  // namespace game
