#pragma once
// Random numbers. Random is the engine's seedable generator (PCG32): the shared one is seeded from the runtime's
// seed, so the same seed and script give the same game. OrdinaryRandom is a second, independent generator for
// code that keeps its own (shuffles, pickers). CryptoBytes and NewGuid draw from the operating system.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  /// The engine-wide generator, seeded from the running engine's seed on first use after each engine reset.
  static Random& Shared();

  uint32_t NextUInt();
  /// In [0, 1).
  float Value();
  /// In [min, max], both ends included; bounds may come in either order.
  float Range(float min, float max);
  /// In [min, max): the top is excluded; min when the range is empty (max <= min).
  int Range(int min, int max);
  /// A point in the unit disc / ball (uniform over the area / volume), and on the unit sphere.
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  /// A uniformly random rotation.
  glm::quat Rotation();
  /// A version-4 GUID text (36 characters) drawn from this generator: reproducible with the seed.
  std::string Guid();

  /// Fills `out` from the system's cryptographic source; false (and `out` untouched) when it fails.
  static bool CryptoBytes(uint8_t* out, size_t count);
  /// A version-4 GUID text from the cryptographic source ("3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f3d").
  static std::string NewGuid();

 private:
  uint64_t state = 0;
  uint64_t increment = 0;
};

/// A plain generator with its own stream (64-bit Mersenne twister): Next(from, to) in [from, to).
class OrdinaryRandom {
 public:
  explicit OrdinaryRandom(uint64_t seed);
  /// Seeded from the engine's shared generator (so still reproducible with the engine seed).
  OrdinaryRandom();
  ~OrdinaryRandom();
  OrdinaryRandom(const OrdinaryRandom&) = delete;
  OrdinaryRandom& operator=(const OrdinaryRandom&) = delete;

  /// In [0, 2^31 - 1).
  int Next();
  /// In [from, to); from when they are equal. Throws std::invalid_argument when from > to.
  int Next(int from, int to);
  /// In [0, 1).
  double NextDouble();

 private:
  struct Generator;
  std::unique_ptr<Generator> generator;
};

}  // namespace engine
