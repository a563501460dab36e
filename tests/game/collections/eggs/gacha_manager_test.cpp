/*
 * Runs whole hatches and reward reveals on the fixture's stage and checks what they cost, what
 * they show and whether the player gets control back. A test sets coins and mode, starts the
 * hatch, then steps a fixed time or polls with RunUntil until a state is reached. Coins, pet slots
 * and mode are shared static state that outlives a single hatch, so loops over several cases set
 * the coins again and depend on the order of their cases.
 */
#include "tests/game/collections/eggs/hatch_fixture.h"

namespace game::test {

TEST_F(HatchTest, AHatchPaysHidesTheWorldRevealsThePetAndGivesEverythingBack) {
  ASSERT_NE(machine, nullptr);
  Coins(1000);  // exactly one egg
  StartOneHatch();
  // No frame has run yet, so payment, the new pet slot and the locked player belong to the Hatch
  // call itself, not to the later reveal.
  EXPECT_DOUBLE_EQ(Coins(), 0);
  EXPECT_EQ(DataInventory::PetSlotCount(), 1);
  EXPECT_FALSE(WorldShown());
  EXPECT_FALSE(CanMove());
  EXPECT_TRUE(Gacha_Static::IsInProgress().value());
  EXPECT_EQ(runtime->FindObjectsOfType<Egg>().size(), 1u);

  // Polls once a frame for up to 6 * 60 = 360 frames.
  ASSERT_TRUE(RunUntil([&] { return Info().IsShown(); }, 6));
  Pet* pet = Gacha_Manager::SummonedPet();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Config(), Gacha_Static::Summoned());
  EXPECT_TRUE(runtime->FindObjectsOfType<Egg>().empty());  // each egg goes once its pet is out
  Info().ButtonClose_OnClick();                            // still fading in: ignored
  Seconds(0.6);
  // Still claimable after the fade: the early click was dropped, not kept for later.
  ASSERT_TRUE(Info().IsClaimable());
  Seconds(2);  // a single hatch waits for the player
  EXPECT_TRUE(Info().IsShown());

  Info().ButtonClose_OnClick();
  Seconds(0.5);
  EXPECT_TRUE(StageEmpty());
  EXPECT_TRUE(WorldShown());
  EXPECT_TRUE(CanMove());
  EXPECT_FALSE(Gacha_Static::IsInProgress().value());
}

TEST_F(HatchTest, TooFewCoinsOrNoFreeSlotPayNothingAndSayWhy) {
  // 999 is one coin under the price of 1000. 5000 covers five eggs, so in the second case it is
  // the full inventory that refuses.
  struct Case {
    double coins;
    bool fillInventory;
    const std::string& message;
  } cases[] = {{999, false, GameConstants::MsgNotEnoughMoney}, {5000, true, GameConstants::MsgNoSlotToHatchPet}};
  for (const Case& c : cases) {
    // Nothing empties the inventory again, so the case that needs a free slot has to come first.
    if (c.fillInventory)
      while (DataInventory::IsPetSlotAvailable()) DataInventory::TryAddNewPet(FactoryPet::Get("pet_w1_puddle_pup"));
    const int pets = DataInventory::PetSlotCount();
    Coins(c.coins);
    std::string msg;
    EXPECT_FALSE(Gacha_Static::CanHatch(msg));
    EXPECT_EQ(msg, c.message);
    // StartOneHatch sets the mode to Hatch first, so finding Stop afterwards proves that the
    // refusal reset it.
    StartOneHatch();
    EXPECT_DOUBLE_EQ(Coins(), c.coins);
    EXPECT_EQ(DataInventory::PetSlotCount(), pets);
    EXPECT_EQ(Gacha_Static::Mode().value(), Gacha_Mode::Stop);
    EXPECT_TRUE(WorldShown());
    EXPECT_TRUE(CanMove());
  }
}

TEST_F(HatchTest, ANewPlayersFifthCommonInARowIsReplacedByARarePet) {
  // With Common as the sole rarity in the table, a different result can come from the replacement
  // rule but not from chance.
  Egg_Gacha_Machine_Config commons;
  commons.EggType = EggType::Type1;
  commons.Rarities = {{RarityType::Common, 100}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Gacha_Manager::DrawPet(commons)->RarityType, RarityType::Common);
  const RarityType fifth = Gacha_Manager::DrawPet(commons)->RarityType;
  EXPECT_TRUE(fifth == RarityType::Epic || fifth == RarityType::Legendary || fifth == RarityType::Mythic ||
              fifth == RarityType::Divine);
  EXPECT_FALSE(DataPet::ProtectedSummon().value());
  // Ten more commons, twice the length of the first streak, show that the replacement does not
  // repeat.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Gacha_Manager::DrawPet(commons)->RarityType, RarityType::Common);
}

// Closing the popup (the back key) at any stage of a hatch leaves nothing behind and frees the player; a model
// still loading when it closes never arrives.
TEST_F(HatchTest, ClosingAtAnyStageEndsTheHatchForGood) {
  struct Case {
    const char* stage;
    bool fast;
    double after;  // seconds from the start of the hatch
  } cases[] = {{"egg dropping", false, 0.2}, {"egg shaking", false, 2.5},   {"model loading", true, 0},
               {"pet flying", false, 4.9},   {"panel waiting", false, 7.0}, {"auto egg", true, 0.3}};
  for (const Case& c : cases) {
    // An earlier case has already spent coins, so the balance is refilled.
    Coins(10000);
    Gacha_Static::IsFastMode(c.fast);
    StartOneHatch();
    Seconds(c.after);
    ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);
    // This wait gives anything that outlived the exit time to show up on the stage.
    Seconds(2);
    EXPECT_TRUE(StageEmpty()) << c.stage;
    EXPECT_TRUE(WorldShown()) << c.stage;
    EXPECT_TRUE(CanMove()) << c.stage;
    EXPECT_FALSE(Gacha_Static::IsInProgress().value()) << c.stage;
  }
}

TEST_F(HatchTest, AnAutomaticRunGoesEggAfterEggUntilTheCoinsRunOut) {
  Coins(2500);  // two eggs and a half
  Gacha_Static::IsFastMode(true);
  Gacha_Static::Mode().value(Gacha_Mode::Auto);
  Gacha_Static::Hatch();
  // 2500 falls to 1500 and then to 500. The third egg cannot be paid, which turns the mode to
  // Stop.
  ASSERT_TRUE(RunUntil([&] { return Gacha_Static::Mode().value() == Gacha_Mode::Stop; }, 10));
  EXPECT_EQ(DataInventory::PetSlotCount(), 2);
  EXPECT_DOUBLE_EQ(Coins(), 500);
  Seconds(0.5);
  EXPECT_TRUE(WorldShown());
  EXPECT_TRUE(CanMove());
}

TEST_F(HatchTest, StopLetsTheCurrentRevealCloseByItselfAndHatchesNoMore) {
  Coins(10000);
  Gacha_Static::IsFastMode(true);
  Gacha_Static::Mode().value(Gacha_Mode::Auto);
  Gacha_Static::Hatch();
  ASSERT_TRUE(RunUntil([&] { return Info().IsShown(); }, 2));
  // 9000 coins are left for nine more eggs, so ending with one pet proves that the button, not the
  // money, ended the run.
  Info().ButtonStopAuto_OnClick();
  ASSERT_TRUE(RunUntil([&] { return StageEmpty(); }, 3));
  EXPECT_EQ(DataInventory::PetSlotCount(), 1);
  EXPECT_TRUE(WorldShown());
  EXPECT_TRUE(CanMove());
}

// A reward reveal stops the player; every way out of it frees him: the panel, the back key (no popup is open
// then), and the end of the egg popup.
TEST_F(HatchTest, AReceivedPetsRevealFreesThePlayerHoweverItEnds) {
  Pet_Config* pet = FactoryPet::Get("pet_w1_bun_bun");
  ASSERT_NE(pet, nullptr);
  enum class End { Panel, BackKey, PopupExit };
  for (End end : {End::Panel, End::BackKey, End::PopupExit}) {
    GameStatic::ReceivePet(pet);
    Gacha_Manager::ShowReceivePet(pet);
    EXPECT_FALSE(CanMove());
    ASSERT_TRUE(RunUntil([&] { return Info().IsClaimable(); }, 2));
    if (end == End::Panel) Info().ButtonClose_OnClick();
    if (end == End::BackKey) PressKey("Escape");
    if (end == End::PopupExit) ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);
    Seconds(0.5);
    // A scoped enum has no stream output, so the failure message prints its number.
    const int at = static_cast<int>(end);
    EXPECT_TRUE(StageEmpty()) << at;
    EXPECT_TRUE(CanMove()) << at;
    EXPECT_TRUE(WorldShown()) << at;
  }
  // One per pass of the loop, counted by ReceivePet: ShowReceivePet by itself leaves the count at
  // 0, as the airborne test below shows.
  EXPECT_EQ(DataPet::HatchedEggCount(1, EggType::Type1).value(), 3);
}

// A rarity with no glow effect (an unconfigured one reads as all empty) still shows its pet and panel.
TEST_F(HatchTest, APetWhoseRarityHasNoGlowIsStillRevealed) {
  // The manager gets the address of this local, so the reveal has to be closed before the test
  // returns.
  Pet_Config plain;
  plain.ID = "test_plain";
  plain.Name = "Plain";
  plain.RarityType = RarityType::None;
  plain.AssetReference.path = "templates/pets/bunny.yaml";
  Gacha_Manager::ShowReceivePet(&plain);
  ASSERT_TRUE(RunUntil([&] { return Info().IsClaimable(); }, 2));
  EXPECT_NE(Gacha_Manager::SummonedPet(), nullptr);
  Info().ButtonClose_OnClick();
  Seconds(0.5);
  EXPECT_TRUE(WorldShown());
  EXPECT_TRUE(CanMove());
}

TEST_F(HatchTest, InTheAirAReceivedPetIsOnlyNamed) {
  // The floor's top is at height 0. The few frames run here are far too short for a fall from 30
  // to end.
  player->GetTransform().SetPosition({0, 30, 0});
  Frames(2);
  Pet_Config* pet = FactoryPet::Get("pet_w1_bun_bun");
  Gacha_Manager::ShowReceivePet(pet);
  Frames(3);
  EXPECT_FALSE(Info().IsShown());
  EXPECT_TRUE(CanMove());
  EXPECT_EQ(DataPet::HatchedEggCount(1, EggType::Type1).value(), 0);
}

}  // namespace game::test
