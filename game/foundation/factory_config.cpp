/*
 * Registers the shared-material asset type, binds its one field by name and serves the material
 * from the singleton instance.
 */
#include "game/foundation/factory_config.h"

namespace game {

VANTER_TYPE(game::FactoryConfig, "Game.FactoryConfig", engine::Asset);

void FactoryConfig::Describe(engine::Fields<FactoryConfig>& fields) {
  fields.Add("_matGrayScale", &FactoryConfig::_matGrayScale);
}

engine::UiMaterial* FactoryConfig::MatGrayScale() {
  return Instance()->_matGrayScale.Get();
}

}  // namespace game
