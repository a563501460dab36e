/*
 * Registers the skin shop's three components with the engine and exposes their fields. Each
 * Describe hands over to the DescribeFields of its shared template, so a new field is added there
 * and not here.
 */
#include "game/collections/shops/character_skin_shop.h"

namespace game {

VANTER_TYPE(game::CharacterSkin_Shop, "Torvane.CharacterSkin_Shop", engine::Behaviour);
VANTER_TYPE(game::CharacterSkin_Shop_Item, "Torvane.CharacterSkin_Shop_Item", ostrel::UIButtonBase);
VANTER_TYPE(game::CharacterSkin_Shop_Preview, "Torvane.CharacterSkin_Shop_Preview", engine::Behaviour);

void CharacterSkin_Shop::Describe(engine::Fields<CharacterSkin_Shop>& f) {
  DescribeFields(f);
}
void CharacterSkin_Shop_Item::Describe(engine::Fields<CharacterSkin_Shop_Item>& f) {
  DescribeFields(f);
}
void CharacterSkin_Shop_Preview::Describe(engine::Fields<CharacterSkin_Shop_Preview>& f) {
  DescribeFields(f);
}

}  // namespace game
