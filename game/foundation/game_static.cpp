/*
 * Reads and changes the shared state record, and stops or resumes the game through the engine's
 * time scale and audio. Load refreshes the factors, while CloseWorldSelection and ReceivePet act
 * on the popup and the pet data.
 */
#include "game/foundation/game_static.h"

#include "engine/audio/audio_system.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "framework/presentation/popup/popup.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/world_selection.h"

namespace game {

GameStatic::State& GameStatic::Get() {
  return engine::ResettableState<State>();
}

bool GameStatic::IsSplash() {
  return engine::Engine().ActiveScene().BuildIndex() == 0;
}

// Calls do not nest: after two Pause calls, one Unpause already resumes.
void GameStatic::Pause() {
  engine::Engine().GetTime().timeScale = 0;
  if (auto* audio = engine::Engine().FindModule<engine::AudioSystem>()) audio->SetPaused(true);
}

void GameStatic::Unpause() {
  engine::Engine().GetTime().timeScale = 1;
  if (auto* audio = engine::Engine().FindModule<engine::AudioSystem>()) audio->SetPaused(false);
}

void GameStatic::CloseWorldSelection(std::function<void()> onClosed) {
  World_Selection* selection = Get().WorldSelection.Get();
  ostrel::Popup* popup = selection ? selection->Popup() : nullptr;
  if (!popup) return;
  // Added before Close, so a close that ends at once still reaches onClosed; with no popup,
  // onClosed is not run.
  if (onClosed) popup->onCloseEnd().Add(*selection, std::move(onClosed));
  popup->Close();
}

void GameStatic::Load() {
  LoadWingFactor();
  LoadCoinFactor();
}

void GameStatic::LoadCoinFactor() {
  // 0 with no pet equipped: the climb reward reads a factor of exactly 0 as 1.
  Get().CoinFactor.value(DataPet::GetTotalCoinFactor());
}

bool GameStatic::ReceivePet(Pet_Config* config) {
  const bool added = DataInventory::TryAddNewPet(config);
  // Equipping comes before sorting the pets left over; both run even when the add fails.
  DataPet::EquipTopBestPets();
  DataInventory::SortNonEquippedPets();
  return added;
}

}  // namespace game
