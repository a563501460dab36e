#pragma once
// Tries the damage text: each press of T shows a number from 1 to 999 near the world origin, taken from the
// damage-text pool of the framework's settings; about one in seven is critical.

#include "engine/scene/behaviour.h"

namespace ostrel {

class ModuleDemo : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ModuleDemo>& fields) {}
  /// Shows one random damage number; false when the settings name no pool or its template has no damage text.
  static bool ShowRandom();

 protected:
  void OnUpdate() override;
};

}  // namespace ostrel
