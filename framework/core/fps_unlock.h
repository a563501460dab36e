#pragma once
// Applies a vertical-sync count and a target frame rate when its scene starts; it acts only where a scene
// carries it. A vertical-sync count above 0 paces frames by the display and the target rate is then ignored;
// at 0 the application paces itself to the target rate (0 or below: as fast as it can).

#include "engine/scene/behaviour.h"

namespace ostrel {

class FpsUnlock : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<FpsUnlock>& fields);

  int TargetFPS = 60;  ///< Frames per second.
  int VSyncCount = 0;  ///< Display refreshes per frame.

  /// Sets the engine's vertical-sync count, then the target frame rate.
  virtual void UpdateSettings();

 protected:
  void OnStart() override;
};

}  // namespace ostrel
