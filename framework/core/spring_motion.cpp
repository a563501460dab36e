/*
 * Turns a time step, frequency and damping ratio into four coefficients, then applies them as a
 * linear map to the offset from equilibrium and the velocity. The coefficients do not depend on
 * position or velocity, so the vector overloads compute them once and reuse them for each axis.
 */
#include "framework/core/spring_motion.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

SpringMotion::DampedSpringMotionParams SpringMotion::CalcDampedSpringMotionParams(float t, float w, float z) {
  constexpr float kEpsilon = 0.0001f;
  w = std::max(w, 0.0f);
  z = std::max(z, 0.0f);
  DampedSpringMotionParams p;
  // The default coefficients are the identity map. Returning here also keeps a zero frequency away
  // from the divisions below.
  if (w < kEpsilon) return p;
  // The divisors zb and alpha shrink to 0 as z nears 1, so ratios within 0.0001 of 1 take the
  // critical branch, which divides by neither.
  if (z > 1 + kEpsilon) {
    // Over-damped: two decaying exponentials.
    float za = -w * z;
    float zb = w * std::sqrt(z * z - 1);
    // Both rates are negative, so both terms decay: w = 4 and z = 1.25 give za = -5, zb = 3, and
    // rates -8 and -2.
    float z1 = za - zb, z2 = za + zb;
    float e1 = std::exp(z1 * t), e2 = std::exp(z2 * t);
    float h = 1 / (2 * zb);
    float a1 = e1 * h, a2 = e2 * h;
    float b1 = z1 * a1, b2 = z2 * a2;
    p.posPosCoef = a1 * z2 - b2 + e2;
    p.posVelCoef = a2 - a1;
    p.velPosCoef = (b1 - b2 + e2) * z2;
    p.velVelCoef = b2 - b1;
  } else if (z < 1 - kEpsilon) {
    // Under-damped: a decaying oscillation.
    float wz = w * z;
    // The damped frequency, lower than w: w = 5 and z = 0.6 give alpha = 4 and a decay rate wz =
    // 3.
    float alpha = w * std::sqrt(1 - z * z);
    float e = std::exp(-wz * t);
    float c = std::cos(alpha * t), s = std::sin(alpha * t);
    float es = e * s, ec = e * c;
    float q = e * wz * s / alpha;
    p.posPosCoef = ec + q;
    p.posVelCoef = es / alpha;
    p.velPosCoef = -es * alpha - wz * q;
    p.velVelCoef = ec - q;
  } else {
    // Critically damped.
    float e = std::exp(-w * t);
    float te = t * e;
    float tef = te * w;
    // With w = 2 and t = 0.5, e and tef are both about 0.368, so an offset of 10 at rest becomes
    // about 7.36 with velocity -7.36.
    p.posPosCoef = tef + e;
    p.posVelCoef = te;
    p.velPosCoef = -w * tef;
    p.velVelCoef = e - tef;
  }
  return p;
}

void SpringMotion::UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                            const DampedSpringMotionParams& params) {
  // Saved first, because position is overwritten before the velocity line needs the starting
  // offset.
  float offset = position - equilibriumPosition;
  float v = velocity;
  position = offset * params.posPosCoef + v * params.posVelCoef + equilibriumPosition;
  velocity = offset * params.velPosCoef + v * params.velVelCoef;
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition,
                                                  float deltaTime, float angularFrequency, float dampingRatio) {
  UpdateDampedSpringMotion(position, velocity, equilibriumPosition,
                           CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio));
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(glm::vec2& position, glm::vec2& velocity,
                                                  const glm::vec2& equilibriumPosition, float deltaTime,
                                                  float angularFrequency, float dampingRatio) {
  DampedSpringMotionParams p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
  for (int i = 0; i < 2; ++i) UpdateDampedSpringMotion(position[i], velocity[i], equilibriumPosition[i], p);
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(glm::vec3& position, glm::vec3& velocity,
                                                  const glm::vec3& equilibriumPosition, float deltaTime,
                                                  float angularFrequency, float dampingRatio) {
  DampedSpringMotionParams p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
  for (int i = 0; i < 3; ++i) UpdateDampedSpringMotion(position[i], velocity[i], equilibriumPosition[i], p);
}

}  // namespace ostrel
