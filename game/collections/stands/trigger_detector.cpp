/*
 * Passes the player's steps into and out of a trigger on to the two events listed in Describe; a
 * character that is not the player raises neither.
 */
#include "game/collections/stands/trigger_detector.h"

namespace game {

VANTER_TYPE(game::Trigger_Detector, "Game.Trigger_Detector", engine::Behaviour);

void Trigger_Detector::Describe(engine::Fields<Trigger_Detector>& f) {
  f.Add("_onEnter", &Trigger_Detector::_onEnter).Add("_onExit", &Trigger_Detector::_onExit);
}

void Trigger_Detector::OnTriggerEnterFunc(VanterCharacter& character) {
  if (character.IsPlayer()) _onEnter.Invoke();
}

void Trigger_Detector::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) _onExit.Invoke();
}

}  // namespace game
