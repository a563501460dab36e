/*
 * Simulates particles on the CPU and answers the colour, size and world-space queries used to draw
 * them. Enabling registers the system and defers its start to the first update; each update then
 * ages, moves and emits particles. Positions and velocities are kept in world space or in the
 * object's space depending on `worldSpace`, and spawning, gravity and the world queries all branch
 * on it. Random draws come from one per-object state seeded on awake, so the order of draws in
 * Spawn affects the result.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::ParticleSystem, "Engine.ParticleSystem", engine::Behaviour);

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Add("duration", &ParticleSystem::duration)
      .Add("loop", &ParticleSystem::loop)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("rate", &ParticleSystem::rate)
      .Add("burst", &ParticleSystem::burst)
      .Add("lifetime", &ParticleSystem::lifetime)
      .Add("lifetimeVariance", &ParticleSystem::lifetimeVariance)
      .Add("speed", &ParticleSystem::speed)
      .Add("speedVariance", &ParticleSystem::speedVariance)
      .Add("spread", &ParticleSystem::spread)
      .Add("shapeRadius", &ParticleSystem::shapeRadius)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("endSize", &ParticleSystem::endSize)
      .Add("sizeVariance", &ParticleSystem::sizeVariance)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("endColor", &ParticleSystem::endColor)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("drag", &ParticleSystem::drag)
      .Add("stretch", &ParticleSystem::stretch)
      .Add("additive", &ParticleSystem::additive)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("worldSpace", &ParticleSystem::worldSpace)
      .Add("unscaledTime", &ParticleSystem::unscaledTime)
      .Add("destroyWhenDone", &ParticleSystem::destroyWhenDone);
}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegrees = 0.017453292f;
constexpr float kCycleEpsilon = 1e-4f;
}  // namespace

float ParticleSystem::Random01() {
  // xorshift64*: deterministic per seed and object, independent of other systems' draws.
  randomState ^= randomState >> 12;
  randomState ^= randomState << 25;
  randomState ^= randomState >> 27;
  // The top 24 bits of the product over 2^24 give a value from 0 up to but not including 1, each
  // exact in a float.
  return static_cast<float>((randomState * 2685821657736338717ull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnAwake() {
  uint64_t seed = Runtime::Exists() ? Runtime::Current().Settings().seed : 1;
  // Mixing in the object's id gives systems under the same seed different sequences.
  randomState = (seed * 0x9E3779B97F4A7C15ull) ^ (Id() * 0xBF58476D1CE4E5B9ull) ^ 0x94D049BB133111EBull;
  // Xorshift never leaves a zero state, which would make every draw 0.
  if (randomState == 0) randomState = 1;
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().particleSystems, this);
  // Started on the first update, not here: whoever enabled it may still be placing it this frame.
  pendingPlay = playOnAwake;
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().particleSystems, this);
  Stop(true);
}

void ParticleSystem::OnUpdate() {
  const Time& time = GameTime();
  if (pendingPlay) {
    pendingPlay = false;
    Play();
  }
  Simulate(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  // `hasPlayed` keeps a system that is still waiting for its first Play from being destroyed.
  if (destroyWhenDone && hasPlayed && !IsAlive()) Engine().Destroy(Owner());
}

// Restarts the cycle and emits the burst at once. Particles already in flight stay and count
// against maxParticles.
void ParticleSystem::Play() {
  pendingPlay = false;
  playing = true;
  hasPlayed = true;
  clock = 0;
  emitDebt = 0;
  Emit(burst);
}

// Without `clear`, only emission ends: Simulate goes on moving the live particles until they
// expire.
void ParticleSystem::Stop(bool clear) {
  playing = false;
  if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles beyond the cap are dropped, not held back for a later frame.
  int room = std::max(0, maxParticles - ParticleCount());
  for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle p;
  // A direction in the cone round +y: uniform in the cap's solid angle.
  float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegrees);
  // Height on a unit sphere is proportional to cap area, so a uniform y is uniform in solid angle.
  // Spread 0 gives straight up, 90 the upper half, 180 the whole sphere.
  float y = 1 - Random01() * (1 - cosMax);
  float ring = std::sqrt(std::max(0.0f, 1 - y * y));
  float angle = Random01() * 6.2831853f;
  glm::vec3 direction(ring * std::cos(angle), y, ring * std::sin(angle));
  // The cube root spreads the starts evenly through the volume: only an eighth of them fall within
  // half the radius. Starting along `direction` makes particles move away from the centre.
  glm::vec3 offset = shapeRadius > 0 ? direction * shapeRadius * std::cbrt(Random01()) : glm::vec3(0);
  float s = speed * ObjectScale() * (1 + speedVariance * RandomSigned());
  p.life = std::max(0.01f, lifetime * (1 + lifetimeVariance * RandomSigned()));
  p.size = std::max(0.0f, 1 + sizeVariance * RandomSigned());
  if (worldSpace) {
    const Transform& t = GetTransform();
    glm::mat4 world = t.LocalToWorld();
    p.position = glm::vec3(world * glm::vec4(offset, 1));
    // The object's matrix only turns the direction here; its length is divided out so that `s`
    // alone sets the speed. A collapsed scale falls back to straight up.
    p.velocity = glm::mat3(world) * direction;
    float scale = glm::length(p.velocity);
    p.velocity = scale > 0 ? p.velocity / scale * s : glm::vec3(0, s, 0);
  } else {
    p.position = offset;
    p.velocity = direction * s;
  }
  particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles) p.age += dt;
  // Expired particles go before emission, so their places under maxParticles are free for this
  // step's new ones.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  glm::vec3 pull(0, -gravity * kGravity * dt, 0);
  // Local particles need the world-space pull in the object's own axes, so that they still fall
  // downwards in the world when the object is rotated.
  if (!worldSpace) pull = glm::inverse(glm::mat3(GetTransform().LocalToWorld())) * pull;
  // Clamped so that a long step stops a particle rather than reversing it: drag 5 over 0.3 s would
  // otherwise give a factor of -0.5.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles) {
    p.velocity = (p.velocity + pull) * keep;
    p.position += p.velocity * dt;
  }
  if (!playing) return;
  float cycle = std::max(duration, 0.001f);
  float remaining = dt;
  while (playing && remaining > 0) {
    // Splits the step at the cycle's end. With a looping 1 s cycle at clock 0.9 and dt 0.3, it
    // emits for 0.1, restarts with a burst, then emits for the other 0.2.
    float step = std::min(remaining, cycle - clock);
    emitDebt += rate * step;
    // The fraction is carried over so low rates are not lost: rate 25 with steps of 0.1 owes 2.5,
    // emits 2, keeps 0.5 and emits 3 next time.
    int whole = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(whole);
    Emit(whole);
    clock += step;
    remaining -= step;
    if (clock >= cycle - kCycleEpsilon) {  // sixty 1/60 s steps end a 1 s cycle despite rounding
      if (loop) {
        clock = 0;
        Emit(burst);
      } else {
        playing = false;
      }
    }
  }
}

glm::vec4 ParticleSystem::ColorAt(float t) const {
  return glm::mix(startColor.Vec(), endColor.Vec(), std::clamp(t, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(float t) const {
  return glm::mix(startSize, endSize, std::clamp(t, 0.0f, 1.0f));
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : glm::vec3(GetTransform().LocalToWorld() * glm::vec4(p.position, 1));
}

glm::vec3 ParticleSystem::WorldVelocity(const Particle& p) const {
  // The 3x3 part leaves out translation, which must not affect a velocity.
  return worldSpace ? p.velocity : glm::mat3(GetTransform().LocalToWorld()) * p.velocity;
}

float ParticleSystem::ObjectScale() const {
  // The determinant is the volume scale, so its cube root is one average factor: axis scales 1, 2
  // and 4 give 2. The absolute value keeps mirrored objects positive.
  return std::cbrt(std::abs(glm::determinant(glm::mat3(GetTransform().LocalToWorld()))));
}

}  // namespace engine
