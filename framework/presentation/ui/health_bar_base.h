#pragma once
// The face of a health bar that a character's health drives: Init with the maximum and the current health when a
// bar is attached or the health is reset, TakeDamage with each hit (immediately: no animation left running),
// Hide to take it off screen. A bar at 0 health has raised its death event once, hidden itself, and ignores
// damage until the next Init.

#include "framework/core/mono_cached.h"

namespace ostrel {

class HealthBarBase : public MonoCached {
 public:
  virtual void Init(float maxHp, float hp) = 0;
  virtual void TakeDamage(float damage, bool immediately) = 0;
  /// Deactivates the bar's object.
  virtual void Hide();
};

}  // namespace ostrel
