#pragma once
// Round camera-facing particles for effects (landing dust, wind streaks, sparkles): a burst at the start of
// each cycle and/or a steady rate, emitted in a cone round the object's +y from a small sphere, with size and
// colour blended from start to end over each particle's life, gravity and drag, drawn round or as streaks
// along their velocity, covering or adding light. The renderer draws each system in one call, after the
// transparent models.
//
// Playing: Play starts a cycle of `duration` seconds (a non-looping system stops emitting at its end, a
// looping one starts the next cycle). Stop ends emission; live particles finish their lives unless cleared.
// With playOnAwake the system plays on its first update after each enable; disabling clears it. With destroyWhenDone
// the object destroys itself once the system has played, stopped and shown its last particle. Runs on game time (the
// time scale applies) unless `unscaledTime`. Particles beyond maxParticles are dropped.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  static void Describe(Fields<ParticleSystem>& fields);

  struct Particle {
    glm::vec3 position{0};  ///< World space, or the object's space when not worldSpace.
    glm::vec3 velocity{0};  ///< Units a second, in the same space.
    float age = 0;          ///< Seconds.
    float life = 1;         ///< Seconds it lives.
    float size = 1;         ///< Multiplies the size over life (size variance).
  };

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing; }
  /// Playing, or still showing particles.
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  /// Colour and diameter (world units) at a fraction 0..1 of a particle's life.
  glm::vec4 ColorAt(float lifeFraction) const;
  float SizeAt(float lifeFraction) const;
  /// Advances emission and particles by `seconds` (the frame hook calls it with the frame time).
  void Simulate(float seconds);
  /// Where a particle is drawn, in world space.
  glm::vec3 WorldPosition(const Particle& particle) const;
  glm::vec3 WorldVelocity(const Particle& particle) const;
  /// The object's world scale (cube root of the volume scale): scaled systems emit faster, wider and larger.
  float ObjectScale() const;

  // Authored.
  float duration = 1;  ///< Seconds of one emission cycle.
  bool loop = true;
  bool playOnAwake = true;
  float rate = 10;  ///< Particles a second while playing.
  int burst = 0;    ///< Particles at the start of each cycle.
  float lifetime = 1;
  float lifetimeVariance = 0.2f;  ///< Fraction of lifetime, either way.
  float speed = 2;
  float speedVariance = 0.3f;  ///< Fraction of speed, either way.
  float spread = 25;           ///< Half angle of the emission cone round +y, degrees (180: every way).
  float shapeRadius = 0;       ///< Particles start anywhere in this sphere round the object.
  float startSize = 0.3f;      ///< Diameter, world units.
  float endSize = 0.1f;
  float sizeVariance = 0;  ///< Fraction of size, either way, per particle.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravity = 0;  ///< Multiplies 9.81 units/s^2 downwards (negative floats up).
  float drag = 0;     ///< Fraction of velocity lost per second.
  /// Streaks: a particle is drawn this many seconds of its velocity long (0: round).
  float stretch = 0;
  bool additive = false;  ///< Adds light (sparkles) instead of covering (dust).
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
  void Spawn();
  float Random01();
  float RandomSigned() { return 2 * Random01() - 1; }
  std::vector<Particle> particles;
  uint64_t randomState = 1;
  bool playing = false;
  bool hasPlayed = false;
  bool pendingPlay = false;  // playOnAwake: starts on the first update after enabling
  float clock = 0;           // seconds into the current cycle
  float emitDebt = 0;        // fractional particles owed by the rate
};

}  // namespace engine
