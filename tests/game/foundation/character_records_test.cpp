/*
 * Checks how the skin catalogue and the saved choice work together: default, selection, unlocking,
 * persistence and fallback. Each test runs on small YAML files that it writes itself, and Restart
 * brings up a new engine that reads them along with the saved records. Content changes therefore
 * have to be written before Restart.
 */
#include "game/foundation/character_records.h"

#include "tests/game/foundation/content_folder_test.h"

namespace game::test {

/// A catalogue of two skins, the first free, written into the test's own content folder.
class CharacterRecordsTest : public ContentFolderTest {
 protected:
  // The base SetUp has already started an engine, but not on this folder; the closing Restart is
  // what puts the two-skin catalogue into use.
  void SetUp() override {
    ContentFolderTest::SetUp();
    Write("config/ScriptableObjectSingletons/Game.FactoryCharacter.yaml",
          "_configs: [config/kc/runner, config/kc/diver]\n_layerMaskLadder: 64\n_respawnAwaitDuration: 3\n");
    Write("config/kc/runner.yaml", "type: Game.Character_SkinConfig\nID: runner\nUnlockType: Free\n");
    Write("config/kc/diver.yaml", "type: Game.Character_SkinConfig\nID: diver\nUnlockType: Coin\n");
    Restart();
  }
};

TEST_F(CharacterRecordsTest, AFreshSaveWearsTheFirstSkinAndAFreeSkinCannotBeLocked) {
  Character_SkinConfig* runner = FactoryCharacter::Get("runner");
  Character_SkinConfig* diver = FactoryCharacter::Get("diver");
  ASSERT_TRUE(runner && diver);
  EXPECT_EQ(DataCharacter::Current().value(), "runner");
  EXPECT_TRUE(runner->IsCurrent());
  EXPECT_EQ(FactoryCharacter::LayerMaskLadder(), 64u);
  EXPECT_FLOAT_EQ(FactoryCharacter::RespawnAwaitDuration(), 3);

  runner->Lock();
  EXPECT_TRUE(runner->IsUnlocked());  // a free skin reads as unlocked again at once
  EXPECT_FALSE(diver->IsUnlocked());
}

TEST_F(CharacterRecordsTest, UnlockAlsoSelectsWhileSelectedOnlySelects) {
  Character_SkinConfig* runner = FactoryCharacter::Get("runner");
  Character_SkinConfig* diver = FactoryCharacter::Get("diver");
  diver->Selected();
  EXPECT_TRUE(diver->IsSelected());
  EXPECT_FALSE(diver->IsUnlocked());
  // Puts the choice back on the first skin; otherwise diver would already be current and the check
  // after Unlock could not show that unlocking selects.
  runner->Selected();
  diver->Unlock();
  EXPECT_TRUE(diver->IsUnlocked());
  EXPECT_EQ(FactoryCharacter::GetSkinCurrent(), diver);

  // Restart destroys the running engine, so the record is saved explicitly first.
  DataCharacter::Save();
  Restart();  // both the unlock and the choice come back from the saved block
  EXPECT_EQ(DataCharacter::Current().value(), "diver");
  EXPECT_TRUE(FactoryCharacter::Get("diver")->IsUnlocked());
}

// The stale id resolves to no config, yet asking for the current skin still yields a wearable one,
// so callers need no check of their own while the catalogue has entries.
TEST_F(CharacterRecordsTest, AnUnknownSavedSkinFallsBackToTheFirst) {
  DataCharacter::Current().value("removed_in_an_update");
  EXPECT_EQ(FactoryCharacter::Get("removed_in_an_update"), nullptr);
  EXPECT_EQ(FactoryCharacter::GetSkinCurrent(), FactoryCharacter::Get("runner"));
}

TEST_F(CharacterRecordsTest, ResettingWearsTheFirstSkinAgainAndAnIdListedTwiceFindsItsFirstEntry) {
  // The duplicate differs in its unlock type, Coin against Free, which is how the test tells which
  // of the two entries the lookup returned.
  Write("config/kc/runner_again.yaml", "type: Game.Character_SkinConfig\nID: runner\nUnlockType: Coin\n");
  Write("config/ScriptableObjectSingletons/Game.FactoryCharacter.yaml",
        "_configs: [config/kc/runner, config/kc/diver, config/kc/runner_again]\n");
  Restart();
  ASSERT_NE(FactoryCharacter::Get("runner"), nullptr);
  EXPECT_EQ(FactoryCharacter::Get("runner")->UnlockType, UnlockType::Free);
  FactoryCharacter::Get("diver")->Unlock();
  EXPECT_EQ(DataCharacter::Current().value(), "diver");
  DataCharacter::ResetCurrent();
  EXPECT_EQ(DataCharacter::DefaultSkin(), "runner");
  EXPECT_EQ(DataCharacter::Current().value(), "runner");
}

// With no first entry to fall back on, the current skin is null, and callers have to allow for
// that.
TEST_F(CharacterRecordsTest, AnEmptyCatalogueHasNoCurrentSkin) {
  Write("config/ScriptableObjectSingletons/Game.FactoryCharacter.yaml", "_configs: []\n");
  Restart();
  EXPECT_EQ(FactoryCharacter::GetSkinCurrent(), nullptr);
  EXPECT_EQ(DataCharacter::Current().value(), "");
}

}  // namespace game::test
