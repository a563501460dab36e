#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::ParticleSystem, "Engine.ParticleSystem", engine::Behaviour);

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
  fields.Add("duration", &ParticleSystem::duration)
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
      .Add("startColor", &ParticleSystem::startColor)
      .Add("endColor", &ParticleSystem::endColor)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("drag", &ParticleSystem::drag)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("worldSpace", &ParticleSystem::worldSpace)
      .Add("unscaledTime", &ParticleSystem::unscaledTime)
      .Add("destroyWhenDone", &ParticleSystem::destroyWhenDone);
}

float ParticleSystem::Random01() {
  // xorshift64*: deterministic per seed and object, independent of other systems' draws.
  randomState ^= randomState >> 12;
  randomState ^= randomState << 25;
  randomState ^= randomState >> 27;
  return static_cast<float>((randomState * 2685821657736338717ull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnAwake() {
  uint64_t seed = Runtime::Exists() ? Runtime::Current().Settings().seed : 1;
  randomState = (seed * 0x9E3779B97F4A7C15ull) ^ (Id() * 0xBF58476D1CE4E5B9ull) ^ 0x94D049BB133111EBull;
  if (randomState == 0) randomState = 1;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Get().particleSystems, this);
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Get().particleSystems, this);
}

void ParticleSystem::Play() {
  playing = true;
  clock = 0;
  emitDebt = 0;
  if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
  const glm::mat4& world = GetTransform().LocalToWorld();
  float cosSpread = std::cos(std::clamp(spread, 0.0f, 180.0f) * kPi / 180.0f);
  for (int i = 0; i < count && static_cast<int>(particles.size()) < std::max(0, maxParticles); ++i) {
    // A direction in the cone: uniform in solid angle around +y.
    float z = 1.0f - Random01() * (1.0f - cosSpread);
    float phi = 2 * kPi * Random01();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    glm::vec3 dir(r * std::cos(phi), z, r * std::sin(phi));
    glm::vec3 offset(0);
    if (shapeRadius > 0) offset = dir * shapeRadius * std::cbrt(Random01());
    Particle p;
    p.life = std::max(0.01f, lifetime * (1 + lifetimeVariance * (2 * Random01() - 1)));
    float s = speed * (1 + speedVariance * (2 * Random01() - 1));
    if (worldSpace) {
      p.position = glm::vec3(world * glm::vec4(offset, 1));
      p.velocity = glm::normalize(glm::vec3(world * glm::vec4(dir, 0))) * s;
    } else {
      p.position = offset;
      p.velocity = dir * s;
    }
    particles.push_back(p);
  }
}

glm::vec4 ParticleSystem::ColorAt(float t) const {
  return glm::mix(startColor.Vec(), endColor.Vec(), std::clamp(t, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(float t) const {
  return startSize + (endSize - startSize) * std::clamp(t, 0.0f, 1.0f);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  glm::vec3 pull(0, -kGravity * gravity, 0);
  if (!worldSpace) pull = glm::inverse(GetTransform().Rotation()) * pull;
  float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity = (p.velocity + pull * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  if (playing) {
    float before = clock;
    clock += dt;
    emitDebt += rate * std::max(0.0f, std::min(clock, duration) - std::min(before, duration));
    int whole = static_cast<int>(emitDebt);
    if (whole > 0) {
      Emit(whole);
      emitDebt -= static_cast<float>(whole);
    }
    if (clock >= duration) {
      if (loop && duration > 0) {
        clock = std::fmod(clock, duration);
        if (burst > 0) Emit(burst);
      } else {
        playing = false;
      }
    }
  }
  if (destroyWhenDone && !playing && particles.empty()) Runtime::Current().Destroy(Owner());
}

void ParticleSystem::OnUpdate() {
  const Time& t = Runtime::Current().GetTime();
  Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace engine
