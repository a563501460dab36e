#pragma once
// A damped spring, stepped exactly: position and velocity are moved over a time step as the closed-form solution
// of x'' = -w^2 (x - equilibrium) - 2 z w x' gives them, so any step is stable. w is the angular frequency in
// radians per second, z the damping ratio (1 critically damped, below it oscillating, above it slow); both are
// raised to 0 first. A frequency below 0.0001 leaves position and velocity unchanged.

#include <glm/glm.hpp>

namespace ostrel {

class SpringMotion {
 public:
  static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition,
                                             float deltaTime, float angularFrequency, float dampingRatio);
  static void CalcDampedSimpleHarmonicMotion(glm::vec2& position, glm::vec2& velocity,
                                             const glm::vec2& equilibriumPosition, float deltaTime,
                                             float angularFrequency, float dampingRatio);
  static void CalcDampedSimpleHarmonicMotion(glm::vec3& position, glm::vec3& velocity,
                                             const glm::vec3& equilibriumPosition, float deltaTime,
                                             float angularFrequency, float dampingRatio);

  /// Maps (offset from equilibrium, velocity) at the start of a step to both at its end.
  struct DampedSpringMotionParams {
    float posPosCoef = 1, posVelCoef = 0;
    float velPosCoef = 0, velVelCoef = 1;
  };

 private:
  static DampedSpringMotionParams CalcDampedSpringMotionParams(float deltaTime, float angularFrequency,
                                                               float dampingRatio);
  static void UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                       const DampedSpringMotionParams& params);
};

}  // namespace ostrel
