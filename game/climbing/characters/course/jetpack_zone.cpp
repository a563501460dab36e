/*
 * Writes the zone's setting into the booster flag of whichever character enters, player or not;
 * entering again writes the same value, so pads can be crossed repeatedly.
 */
#include "game/climbing/characters/course/jetpack_zone.h"

#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_booster.h"

namespace game {

VANTER_TYPE(game::JetpackZone, "Game.JetpackZone", engine::Behaviour);

void JetpackZone::Describe(engine::Fields<JetpackZone>& fields) {
  fields.Add("enable", &JetpackZone::enable);
}

void JetpackZone::OnTriggerEnterFunc(Character& character) {
  if (auto* booster = character.GetComponentCached<CharacterBooster>()) booster->BoosterJetpackEnabled().value(enable);
}

}  // namespace game
