/*
 * Drives the shops and the special-offer stands from the player's step onto a stand through to
 * purchase, close and grant. Stands are built from inline scene text, and their enter and exit
 * functions are called directly in place of a physics contact. A test then takes the open shop or
 * popup from GameStatic, calls its click handlers and advances time with Frames or Seconds,
 * because opening, closing and granting are spread over frames. Results are read from the wallets,
 * the unlock records, the captured toasts and the requests noted by the fake advertisements.
 */
#include "framework/presentation/popup/popup_manager.h"
#include "game/collections/shops/character_skin_shop.h"
#include "game/collections/shops/shop_scroll.h"
#include "game/collections/shops/ui_popup_confirm.h"
#include "game/collections/shops/wing_shop.h"
#include "game/collections/stands/offer_stands.h"
#include "game/collections/stands/shop_stands.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"
#include "tests/framework/presentation/presentation_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game::test {

// In the first two cases content minus view is -80 and 0, so there is nothing to scroll and the
// answer must be 1, the top. The 0.5 case fits a point a quarter of the cell below its top edge,
// centred in the view: 537.5 - 37.5 = 500, less half the view gives 300, which is half of the 600
// units that can scroll. The same sum falls below 0 for the first row and beyond 600 for the last,
// hence exactly 1 and 0.
TEST(ShopScrollTest, ShowsTheCellAQuarterBelowTheTopAndNeverDividesByNothing) {
  struct Case {
    float cellY, cellHeight, content, view, expected;
  };
  const Case cases[] = {
      {-300, 150, 400, 480, 1},      // the list fits its view: the top
      {-300, 150, 480, 480, 1},      // exactly fits
      {-75, 150, 1000, 400, 1},      // the first row
      {-962.5f, 150, 1000, 400, 0},  // the last row
      {-537.5f, 150, 1000, 400, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ScrollPositionFor(c.cellY, c.cellHeight, c.content, c.view), c.expected, 1e-4f)
        << c.cellY << " in " << c.content << " over " << c.view;
}

/// The world's popup root, a player to step on stands, the fake advertisements and the toasts.
class ShopTest : public ostrel::test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    engine::ContentLoader::LoadLayers();
    BuildStage();
    player = Build("{name: Player, tag: Player, components: [{type: Game.VanterCharacter, _type: Player}]}")
                 .GetComponent<VanterCharacter>();
    // Shared between the helper and the fixture, so a test can set what is due beforehand and read
    // the requests afterwards.
    ads = std::make_shared<FakeAdsMediation>();
    AdsHelper::SetMediation(ads);
    // Toasts are observed through the log: a line starting with the prefix is stored without it,
    // so tests compare the bare message. The lambda holds this fixture's address and must be
    // removed before the fixture goes.
    sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
      constexpr std::string_view kToast = "toast: ";
      if (line.starts_with(kToast)) toasts.emplace_back(line.substr(kToast.size()));
    });
  }
  // The error check makes any logged error fail the test, even one that looks for none itself. It
  // runs before the base teardown, so it covers the test body and not the dismantling of the
  // engine.
  void TearDown() override {
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    engine::Log::RemoveSink(sink);
    PresentationTest::TearDown();
  }
  // The extra fields are spliced in straight after the type name, so a non-empty string has to
  // begin with a comma. The Animated/Container children are there for offer stands, whose fields
  // refer to them by path. The scene owns the returned component.
  template <class Stand>
  Stand& MakeStand(const std::string& fields = "") {
    std::string type = engine::TypeRegistry::Of<Stand>().FullName();
    engine::SceneObject& o = Build("{name: Stand, components: [{type: " + type + fields +
                                   "}], children: [{name: Animated, children: [{name: Container}]}]}");
    return *o.GetComponent<Stand>();
  }
  static void SetWallet(CurrencyType type, double amount) { DataCurrency::Get(type).value(amount); }
  static double Coins() { return DataCurrency::Get(CurrencyType::Coin).value(); }
  static double Gems() { return DataCurrency::Get(CurrencyType::Gem).value(); }
  // Position in the catalogue, counted from 0. An order outside it, negative ones included, makes
  // at() throw.
  static Wing_Config& Wing(int order) { return *FactoryWing::Configs().at(static_cast<size_t>(order)).Get(); }
  // Half a second lets the opening finish. The stand is kept in the fixture so that a test can
  // also step off it; the result is null if no shop came up, which callers assert first.
  Wing_Shop* OpenWingShop() {
    stand = &MakeStand<Stand_Wing_Shop>();
    stand->OnTriggerEnterFunc(*player);
    Seconds(0.5);
    return GameStatic::Get().WingShop.Get();
  }

  VanterCharacter* player = nullptr;
  Stand_Wing_Shop* stand = nullptr;
  std::shared_ptr<FakeAdsMediation> ads;
  std::vector<std::string> toasts;
  int sink = 0;
};

TEST_F(ShopTest, WingsAreBoughtInOrderAndARefusedPurchaseCostsNothing) {
  Wing_Shop* shop = OpenWingShop();
  ASSERT_NE(shop, nullptr);
  auto* preview = shop->Owner().GetComponent<Wing_Shop_Preview>();
  ASSERT_EQ(shop->Items().size(), FactoryWing::Configs().size());
  EXPECT_EQ(preview->GetConfig(), &Wing(0));  // nothing equipped: the first cell

  // One coin short is the closest refusal; the exact price below must pass and leave 0, which pins
  // the comparison at both sides of the boundary.
  SetWallet(CurrencyType::Coin, Wing(0).CostConverted() - 1);
  preview->ButtonUnlock_OnClick();
  EXPECT_EQ(toasts.back(), GameConstants::MsgNotEnoughMoney);
  EXPECT_FALSE(Wing(0).IsUnlocked());

  SetWallet(CurrencyType::Coin, Wing(0).CostConverted());
  preview->ButtonUnlock_OnClick();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Wing(0).IsEquipped());
  EXPECT_EQ(DataWing::Best().value(), 0);

  // Two places ahead: refused in order, even with the coins for it.
  SetWallet(CurrencyType::Coin, 1e9);
  // Posting the selection on the bus moves the preview to another wing without a tap on its cell.
  // With wing 0 as the best, wing 1 is next in line, so wing 3 is out of order, and the huge
  // balance rules out a refusal for lack of money.
  Event_Wing_Shop_ItemSelected e(&Wing(3));
  ostrel::StaticBus<Event_Wing_Shop_ItemSelected>::Post(&e);
  preview->ButtonUnlock_OnClick();
  EXPECT_EQ(toasts.back(), GameConstants::MsgUnlockWingBySortOrder);
  EXPECT_EQ(Coins(), 1e9);
  EXPECT_FALSE(Wing(3).IsUnlocked());
}

// With nothing left to buy the preview holds no config, so both buttons have to cope with null:
// the 100 coins stay and the last wing remains worn.
TEST_F(ShopTest, WithEveryWingBoughtUnlockAndEquipDoNothing) {
  for (const auto& w : FactoryWing::Configs()) w->Data().Unlock();
  FactoryWing::Configs().back()->SaveBest();
  FactoryWing::Configs().back()->Equip();
  Wing_Shop* shop = OpenWingShop();
  ASSERT_NE(shop, nullptr);
  auto* preview = shop->Owner().GetComponent<Wing_Shop_Preview>();
  EXPECT_EQ(preview->GetConfig(), nullptr);
  EXPECT_FLOAT_EQ(shop->_scrollRect->VerticalNormalizedPosition(), 0);  // the last wing's row, at the bottom
  SetWallet(CurrencyType::Coin, 100);
  preview->ButtonUnlock_OnClick();
  preview->ButtonEquip_OnClick();
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(FactoryWing::Configs().back()->IsEquipped());
}

// Two frames in, the shop exists but is still opening. The exit has to be remembered and carried
// out afterwards; comparing against a one-element list checks both the placement name and that it
// was requested once.
TEST_F(ShopTest, LeavingWhileTheShopOpensClosesItOnceOpenAndAsksForOneBreak) {
  ads->interstitialDue = true;
  stand = &MakeStand<Stand_Wing_Shop>();
  stand->OnTriggerEnterFunc(*player);
  Frames(2);
  ASSERT_TRUE(GameStatic::Get().WingShop);
  stand->OnTriggerExitFunc(*player);  // still opening: a plain close would be dropped
  Seconds(1);
  EXPECT_FALSE(GameStatic::Get().WingShop);
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"UI_Popup_ShopWing_Close"});
}

// Stepping back on must cancel the close left pending by the exit. One second is enough for that
// close to have happened, as the previous test shows, so a shop still active proves the
// cancellation.
TEST_F(ShopTest, SteppingBackOnWhileTheShopOpensKeepsItOpen) {
  stand = &MakeStand<Stand_Wing_Shop>();
  stand->OnTriggerEnterFunc(*player);
  Frames(2);
  stand->OnTriggerExitFunc(*player);  // off the pad's edge while it opens...
  Frames(2);
  stand->OnTriggerEnterFunc(*player);  // ...and back on in time
  Seconds(1);
  ASSERT_TRUE(GameStatic::Get().WingShop);
  EXPECT_TRUE(GameStatic::Get().WingShop->Owner().ActiveInHierarchy());
}

// An interstitial is due, so the empty list shows that destruction by unloading does not take the
// path of a player's close.
TEST_F(ShopTest, AShopTornDownWithItsSceneAsksForNoBreak) {
  ads->interstitialDue = true;
  ASSERT_NE(OpenWingShop(), nullptr);
  runtime->UnloadScene(Active());
  EXPECT_TRUE(ads->interstitials.empty());
}

TEST_F(ShopTest, SkinCellsPopInOneAfterAnother) {
  auto& skinStand = MakeStand<Stand_Skin_Shop>();
  skinStand.OnTriggerEnterFunc(*player);
  // A single frame, not the usual half second, so the pop-in is caught near its beginning.
  Frames(1);
  CharacterSkin_Shop* shop = GameStatic::Get().CharacterSkinShop.Get();
  ASSERT_NE(shop, nullptr);
  const auto& items = shop->Items();
  ASSERT_EQ(items.size(), 8u);
  auto scale = [&](size_t i) { return items[i]->_root->LocalScale().x; };
  // Cell i starts 0.05 s after cell i - 1 and is full size 0.25 s after its start.
  Seconds(0.1);
  // Cell 7 starts at 7 * 0.05 = 0.35 s and is full at 0.6 s. The samples at about 0.1, 0.3 and 0.7
  // s therefore find cell 0 growing, cell 0 full with cell 7 not begun, and cell 7 full.
  EXPECT_GT(scale(0), 0.1f);
  EXPECT_FLOAT_EQ(scale(7), 0);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(scale(0), 1);
  EXPECT_FLOAT_EQ(scale(7), 0);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(scale(7), 1);
  EXPECT_EQ(shop->Owner().GetComponent<CharacterSkin_Shop_Preview>()->GetConfig(),
            FactoryCharacterSkin::Configs()[1].Get());  // the first skin is worn: the next one is on show
}

/// Crystal Wings, offered for 30 gems.
class WingOfferTest : public ShopTest {
 protected:
  // Returns null when the stand makes no offer. The frames before the step give the new stand time
  // to start.
  UIPopupConfirm_Wing* Enter() {
    offerStand = &MakeStand<Stand_Wing_Special>(
        ", _animated: Animated, _container: Animated/Container, _wingConfig: config/wings/crystal, _unlockType: Gem, "
        "_unlockCurrency: \"30\"");
    Frames(2);
    offerStand->OnTriggerEnterFunc(*player);
    Seconds(0.5);
    return GameStatic::Get().PopupConfirmWing.Get();
  }
  Wing_Config& Crystal() { return *FactoryWing::Get("wing_crystal"); }
  Stand_Wing_Special* offerStand = nullptr;
};

TEST_F(WingOfferTest, OneYesChargesOnceAndTheWingFollowsTheClose) {
  // Enough for two purchases at 30, so a second charge would show as 0 instead of being hidden by
  // an empty wallet.
  SetWallet(CurrencyType::Gem, 60);
  UIPopupConfirm_Wing* offer = Enter();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->Info().UseCurrency);
  offer->ButtonYes_Onclick();
  offer->ButtonYes_Onclick();
  EXPECT_EQ(Gems(), 30);
  EXPECT_FALSE(Crystal().IsUnlocked());  // granted when the popup has closed
  Seconds(0.5);
  EXPECT_FALSE(GameStatic::Get().PopupConfirmWing);
  EXPECT_TRUE(Crystal().IsEquipped());
  EXPECT_EQ(DataWing::Best().value(), 0);   // an offer leaves the bought order alone
  offerStand->OnTriggerEnterFunc(*player);  // bare now: no second offer
  EXPECT_FALSE(GameStatic::Get().PopupConfirmWing);
}

// The gems leave at the click but the wing comes with the close. Unloading between the two must
// still deliver it, or the player would have paid for nothing.
TEST_F(WingOfferTest, PaidGemsGrantTheWingEvenWhenTheSceneGoesMidClose) {
  SetWallet(CurrencyType::Gem, 30);
  UIPopupConfirm_Wing* offer = Enter();
  ASSERT_NE(offer, nullptr);
  offer->ButtonYes_Onclick();
  Frames(2);  // closing
  runtime->UnloadScene(Active());
  EXPECT_EQ(Gems(), 0);
  EXPECT_TRUE(Crystal().IsUnlocked());
}

TEST_F(WingOfferTest, ShortOfGemsOpensTheMoreGemsPopupAndTheOfferWaits) {
  SetWallet(CurrencyType::Gem, 29);
  UIPopupConfirm_Wing* offer = Enter();
  ASSERT_NE(offer, nullptr);
  // Counted with the offer already open, so one more means the second popup joined it and did not
  // replace it.
  int before = ostrel::PopupManager::Count();
  offer->ButtonYes_Onclick();
  EXPECT_EQ(Gems(), 29);
  EXPECT_EQ(ostrel::PopupManager::Count(), before + 1);
  SetWallet(CurrencyType::Gem, 30);
  // A refused click must not use up the single Yes that the offer accepts; after the top-up from
  // 29 to 30 the same popup charges normally.
  offer->ButtonYes_Onclick();  // the offer is still open for another try
  EXPECT_EQ(Gems(), 0);
}

TEST_F(WingOfferTest, AStandBareFromTheStartOffersNothingAndGoesQuietly) {
  // Unlocked before Enter builds the stand, so the stand finds the wing already owned when it
  // starts and hides its display.
  Crystal().Data().Unlock();
  Enter();
  EXPECT_FALSE(GameStatic::Get().PopupConfirmWing);
  EXPECT_FALSE(offerStand->Owner().Find("Animated")->ActiveSelf());
  engine::Engine().Destroy(offerStand->Owner());
  Frames(1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// This stand names no currency, and its Yes leads to a rewarded advertisement once the popup has
// closed. The stand is destroyed while the advertisement is still running, so the grant and its
// toast cannot depend on the stand being alive.
TEST_F(ShopTest, AWatchedSkinIsGrantedEvenWhenItsStandIsGone) {
  auto& skinStand = MakeStand<Stand_CharacterSkin_Special>(
      ", _animated: Animated, _container: Animated/Container, _skinConfig: config/skins/knight");
  Frames(2);
  skinStand.OnTriggerEnterFunc(*player);
  Seconds(0.5);
  UIPopupConfirm_CharacterSkin* offer = GameStatic::Get().PopupConfirmCharacterSkin.Get();
  ASSERT_NE(offer, nullptr);
  offer->ButtonYes_Onclick();
  EXPECT_TRUE(ads->rewardedPlacements.empty());  // the advertisement waits for the close
  Seconds(0.5);
  ASSERT_EQ(ads->rewardedPlacements, std::vector<std::string>{"Map_ShopStand_SkinSpecial_Unlock"});
  engine::Engine().Destroy(skinStand.Owner());
  Frames(1);
  // Plays the advertisement's completion callback, held by the fake, with true for a reward
  // earned.
  ads->pending(true);
  CharacterSkin_Config* knight = FactoryCharacterSkin::Get("skin_knight");
  EXPECT_TRUE(knight->IsUnlocked());
  EXPECT_TRUE(knight->IsEquipped());
  EXPECT_EQ(toasts.back(), GameConstants::WatchRewardSuccessMsg);
}

// The bag is filled until no slot is left; the assertion inside the loop ends the test if an add
// fails, which would otherwise repeat forever. The 100 gems cover the price of 60, so only the
// missing slot can cause the refusal, and the untouched balance shows that it is checked before
// the charge.
TEST_F(ShopTest, APetStandTurnsAFullInventoryAwayBeforeAnyPayment) {
  Pet_Config* whale = FactoryPet::Get("pet_w1_cosmo_whale");
  ASSERT_NE(whale, nullptr);
  while (DataInventory::IsPetSlotAvailable()) ASSERT_TRUE(DataInventory::TryAddNewPet(whale));
  SetWallet(CurrencyType::Gem, 100);
  auto& petStand = MakeStand<Stand_Pet_Special>(
      ", _animated: Animated, _container: Animated/Container, _petConfig: config/pets/cosmo_whale, _unlockType: Gem, "
      "_unlockCurrency: \"60\"");
  Frames(2);
  petStand.OnTriggerEnterFunc(*player);
  Seconds(0.5);
  UIPopupConfirm_Pet* offer = GameStatic::Get().PopupConfirmPet.Get();
  ASSERT_NE(offer, nullptr);
  offer->ButtonYes_Onclick();
  EXPECT_EQ(toasts.back(), GameConstants::MsgNoSlotToHatchPet);
  EXPECT_EQ(Gems(), 100);
}

}  // namespace game::test
