#pragma once
// Shared interface materials: the grey-out look of a button that cannot be pressed right now.

#include "engine/ui/ui_material.h"
#include "framework/core/scriptable_object_singleton.h"

namespace game {

class FactoryConfig : public ostrel::ScriptableObjectSingleton<FactoryConfig> {
 public:
  static void Describe(engine::Fields<FactoryConfig>& fields);
  /// None when the asset or its material is missing (the graphic then keeps its own look).
  static engine::UiMaterial* MatGrayScale();

 private:
  engine::Ref<engine::UiMaterial> _matGrayScale;
};

}  // namespace game
