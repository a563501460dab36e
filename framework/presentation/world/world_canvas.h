#pragma once
// The world-space canvas that interface objects floating in the world (damage numbers) live under.
// WorldCanvasManager remembers it: the first world canvas loaded, or the object of the latest enabled
// WorldCanvasRootSetter. WorldCanvasUtility::Push parents an object under it and makes a "CanvasWorld" when there
// is none (also after the stored one died with its scene): 100 canvas units to a world unit, 1280 x 720 in
// landscape, 720 x 1280 in portrait.

#include "engine/scene/behaviour.h"

namespace engine {
class Transform;
}

namespace ostrel {

class WorldCanvasManager {
 public:
  /// The world canvas's transform, or none.
  static engine::Transform* Root();
  static void SetRoot(engine::Transform* root);
  /// Start-up lookup: when there is no root, the first loaded world-space canvas becomes it.
  static void Init();
};

/// Makes its own transform the world canvas root whenever it is enabled.
class WorldCanvasRootSetter : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<WorldCanvasRootSetter>& fields) {}

 protected:
  void OnEnable() override;
};

class WorldCanvasUtility {
 public:
  /// Parents `transform` under the world canvas (local values kept, drawn last), creating the canvas if needed.
  static void Push(engine::Transform& transform);
};

}  // namespace ostrel
