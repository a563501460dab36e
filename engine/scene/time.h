#pragma once
// Frame time. Game time is scaled and stands still at time scale 0; real (unscaled) time always runs.
// The frame step is capped (kMaxDeltaTime) so a load or an advertisement does not jump game time.

#include <cstdint>

namespace engine {

struct Time {
  static constexpr double kMaxDeltaTime = 0.1;

  float deltaTime = 0;          ///< Scaled seconds of this frame (the fixed step inside physics callbacks).
  float unscaledDeltaTime = 0;  ///< Real seconds of this frame, capped.
  double time = 0;              ///< Scaled seconds since start.
  double unscaledTime = 0;      ///< Real seconds since start.
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = 60;
  int vSyncCount = 1;
};

}  // namespace engine
