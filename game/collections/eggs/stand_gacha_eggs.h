#pragma once
// An egg machine's stand in the world: stepping onto it opens the machine's popup (one egg popup at a time,
// whichever machine opened it), stepping off closes it. Its sign shows the price of an egg.

#include "game/climbing/characters/vanter_character.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace engine {
class Text;
}

namespace game {

class Stand_Gacha_Eggs : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  static void Describe(engine::Fields<Stand_Gacha_Eggs>& fields);

  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;

 protected:
  void OnStart() override;

 private:
  engine::Ref<Egg_Gacha_Machine_Config> _config;
  engine::Ref<engine::Text> _txtCost;
};

}  // namespace game
