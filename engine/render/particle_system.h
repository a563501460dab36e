#pragma once
// Round, camera-facing particles: a burst and/or a steady rate, emitted in a cone around the object's +y,
// colour and size blended from start to end over each particle's life, pulled by gravity. One draw call per
// system. Runs on game time (so it honours the time scale) unless `unscaledTime`; with `destroyWhenDone` the
// object removes itself once the system has stopped and its last particle has died.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  static void Describe(Fields<ParticleSystem>& fields);

  struct Particle {
    glm::vec3 position{0};  ///< World space, or the object's space when not worldSpace.
    glm::vec3 velocity{0};
    float age = 0;
    float life = 1;
  };

  /// Starts (or restarts) the emission clock; a burst is emitted at once.
  void Play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  /// Emits `count` particles now, whether playing or not (capped at maxParticles).
  void Emit(int count);
  bool IsPlaying() const { return playing; }
  /// Playing, or still showing particles.
  bool IsEmitting() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  glm::vec4 ColorAt(float lifeFraction) const;
  float SizeAt(float lifeFraction) const;
  /// Advances the simulation by `seconds` (the frame hook calls it; tests may too).
  void Simulate(float seconds);

  // Authored.
  float duration = 1;  ///< Seconds of emission per cycle.
  bool loop = true;    ///< Emission repeats every `duration`.
  bool playOnAwake = true;
  float rate = 10;                ///< Particles a second while playing.
  int burst = 0;                  ///< Particles at the start of each cycle.
  float lifetime = 1;             ///< Seconds.
  float lifetimeVariance = 0.2f;  ///< Fraction of lifetime, either way.
  float speed = 2;                ///< Units a second.
  float speedVariance = 0.3f;     ///< Fraction of speed, either way.
  float spread = 25;              ///< Half angle of the emission cone around +y, degrees (180: all round).
  float shapeRadius = 0;          ///< Particles start anywhere in this sphere.
  float startSize = 0.3f;         ///< Diameter, world units.
  float endSize = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravity = 0;  ///< Multiplies 9.81 units/s^2 downwards.
  float drag = 0;     ///< Fraction of velocity lost per second.
  int maxParticles = 100;
  bool worldSpace = true;  ///< Particles stay where they were emitted when the object moves.
  bool unscaledTime = false;
  bool destroyWhenDone = false;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float Random01();
  std::vector<Particle> particles;
  bool playing = false;
  float clock = 0;     // seconds since the cycle began
  float emitDebt = 0;  // fractional particles owed by the rate
  uint64_t randomState = 0;
};

}  // namespace engine
