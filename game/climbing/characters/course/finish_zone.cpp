/*
 * Turns the player's first arrival in the trigger into a single win call.
 */
#include "game/climbing/characters/course/finish_zone.h"

#include "game/climbing/characters/character.h"
#include "game/climbing/characters/player.h"

namespace game {

VANTER_TYPE(game::FinishZone, "Game.FinishZone", engine::Behaviour);

void FinishZone::Describe(engine::Fields<FinishZone>&) {}

void FinishZone::OnTriggerEnterFunc(Character& character) {
  if (_isFinished || !character.IsPlayer()) return;
  Player* player = character.GetComponentInParentCached<Player>();
  if (!player) return;
  // Set after the player is found, so a failed lookup leaves the finish open, and before the call,
  // so entering again cannot repeat it.
  _isFinished = true;
  player->PlayerWin();
}

}  // namespace game
