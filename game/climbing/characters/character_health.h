#pragma once
// A kinematic character's health: observable current and maximum health, an optional bar that shows them, and
// the kill when damage brings health to zero. Healing is damage below zero and is not capped at the maximum.

#include "framework/core/c_value.h"
#include "game/climbing/characters/character_base.h"

namespace ostrel {
class HealthBarBase;
}

namespace game {

class CharacterHealth : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterHealth>& fields);

  ostrel::CValue<float>& Health() { return _health; }
  ostrel::CValue<float>& MaxHealth() { return _maxHealth; }

  /// Keeps `healthBar` and shows the maximum and current health on it.
  void SubscribeHealthBar(ostrel::HealthBarBase* healthBar);
  /// Full health of `maxHealth`.
  void Init(float maxHealth);
  void Init(float maxHealth, float current);
  /// Lowers health by `damage`; true only for the hit that brings it to zero, which kills the character.
  /// A character at zero health takes no more damage.
  bool TakeDamage(float damage);

 private:
  engine::Ref<ostrel::HealthBarBase> _healthBar;
  ostrel::CValue<float> _health{0};
  ostrel::CValue<float> _maxHealth{0};
};

}  // namespace game
