#pragma once
// The stands that open the wing shop and the skin shop while the player stands on them, and the trigger relay
// that raises two authored events when the player steps on and off. At most one shop of each kind is open; it
// is registered in GameStatic, and stepping off closes it whichever stand opened it. Computer climbers open
// nothing.

#include "engine/ui/ui_event.h"
#include "framework/core/mono_cached.h"
#include "game/climbing/characters/vanter_character.h"

namespace game {

class Stand_Wing_Shop : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  static void Describe(engine::Fields<Stand_Wing_Shop>&) {}
  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;
};

class Stand_Skin_Shop : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  static void Describe(engine::Fields<Stand_Skin_Shop>&) {}
  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;
};

/// The same stand under its other name.
class Stand_CharacterSkin_Shop : public Stand_Skin_Shop {
 public:
  static void Describe(engine::Fields<Stand_CharacterSkin_Shop>&) {}
};

class Trigger_Detector : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  static void Describe(engine::Fields<Trigger_Detector>& fields);
  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;

  engine::UiEvent<> _onEnter;
  engine::UiEvent<> _onExit;
};

}  // namespace game
