#pragma once
// Asks for an app-open advertisement when the application comes back from the background, and once per run
// when the first app-open advertisement has loaded (if the remote configuration wants one first).

#include "engine/scene/behaviour.h"

namespace quenlo {

class QuenloAppOpenManager : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<QuenloAppOpenManager>&) {}
  static QuenloAppOpenManager* INSTANCE();
  /// Called by the ad layer at every app-open load; only the first load of a run decides.
  void CheckShowAppOpenFirst();

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace quenlo
