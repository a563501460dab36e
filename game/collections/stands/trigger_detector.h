#pragma once
// A trigger that raises two events bound in the scene when the player steps in and out of it; computer
// climbers pass unseen.

#include "engine/ui/ui_event.h"
#include "game/climbing/characters/vanter_character.h"

namespace game {

class Trigger_Detector : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  static void Describe(engine::Fields<Trigger_Detector>& fields);

  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;

 private:
  engine::UiEvent<> _onEnter;
  engine::UiEvent<> _onExit;
};

}  // namespace game
