/*
 * Init and TakeDamage write the observable values first and then pass the figures on to the bar,
 * if there is one.
 */
#include "game/climbing/characters/character_health.h"

#include "framework/presentation/ui/health_bar_base.h"

namespace game {

VANTER_TYPE(game::CharacterHealth, "Game.CharacterHealth", game::CharacterComponent);

void CharacterHealth::Describe(engine::Fields<CharacterHealth>& f) {
  f.Add("_healthBar", &CharacterHealth::_healthBar)
      .Add("_health", &CharacterHealth::_health)
      .Add("_maxHealth", &CharacterHealth::_maxHealth);
}

void CharacterHealth::SubscribeHealthBar(ostrel::HealthBarBase* healthBar) {
  _healthBar = engine::Ref<ostrel::HealthBarBase>(healthBar);
  if (healthBar) healthBar->Init(_maxHealth.value(), _health.value());
}

void CharacterHealth::Init(float maxHealth) {
  Init(maxHealth, maxHealth);
}

void CharacterHealth::Init(float maxHealth, float current) {
  _maxHealth.value(maxHealth);
  _health.value(current);
  if (ostrel::HealthBarBase* bar = _healthBar.Get()) bar->Init(maxHealth, current);
}

bool CharacterHealth::TakeDamage(float damage) {
  if (_health.value() <= 0) return false;
  _health.value(_health.value() - damage);
  if (ostrel::HealthBarBase* bar = _healthBar.Get()) bar->TakeDamage(damage, false);
  if (_health.value() > 0) return false;
  // With health 10 and damage 15 the value passes through -5 and fails the test above. It is set
  // to 0 before Kill, so code run by the kill reads exactly zero.
  _health.value(0);
  if (CharacterBase* character = Character()) character->Kill();
  return true;
}

}  // namespace game
