#pragma once
// Marks level scenery as static when it is created: its own object and every object below it, so the renderer
// combines their models with their neighbours' into few meshes. Put it on the root of scenery that never
// moves, changes colour or model while shown (walls, trees, hills), never on anything a behaviour animates.

#include "engine/scene/component.h"

namespace game {

class OptimizeStaticBatching : public engine::Component {
 public:
  static void Describe(engine::Fields<OptimizeStaticBatching>& fields);

 protected:
  void OnAwake() override;
};

}  // namespace game
