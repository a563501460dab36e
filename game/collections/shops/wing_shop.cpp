/*
 * Registers the wing shop's component types and hands their fields to DescribeFields.
 */
#include "game/collections/shops/wing_shop.h"

namespace game {

VANTER_TYPE(game::Wing_Shop, "Game.Wing_Shop", engine::Behaviour);
// The cell registers UIButtonBase as its base, where the list and the preview register Behaviour.
VANTER_TYPE(game::Wing_Shop_Item, "Game.Wing_Shop_Item", ostrel::UIButtonBase);
VANTER_TYPE(game::Wing_Shop_Preview, "Game.Wing_Shop_Preview", engine::Behaviour);

void Wing_Shop::Describe(engine::Fields<Wing_Shop>& f) {
  DescribeFields(f);
}
void Wing_Shop_Item::Describe(engine::Fields<Wing_Shop_Item>& f) {
  DescribeFields(f);
}
void Wing_Shop_Preview::Describe(engine::Fields<Wing_Shop_Preview>& f) {
  DescribeFields(f);
}

}  // namespace game
