/*
 * Registers the material asset type and exposes its one authored field, greyscale.
 */
#include "engine/ui/ui_material.h"

namespace engine {

VANTER_TYPE(engine::UiMaterial, "Engine.UiMaterial", engine::Asset);

void UiMaterial::Describe(Fields<UiMaterial>& fields) {
  fields.Add("greyscale", &UiMaterial::greyscale);
}

}  // namespace engine
