#pragma once
// The least interface a popup needs in a test scene: an overlay canvas with the popup root.

#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/scene/scene.h"

namespace game::test {

inline engine::SceneObject& BuildPopupStage(engine::Scene& scene) {
  return engine::ContentLoader::Build(engine::Data::FromYaml(R"(
name: UI
rect: {}
components:
  - {type: Engine.Canvas, renderMode: Overlay}
children:
  - name: PopupRoot
    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
    components: [{type: Ostrel.PopupRootSetter}]
)",
                                                             "popup stage"),
                                      scene, nullptr);
}

}  // namespace game::test
