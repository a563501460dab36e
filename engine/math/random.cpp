/*
 * Turns a 64-bit seed into reproducible numbers, points, rotations and GUID texts. The seeded
 * draws are built on NextUInt, which moves the state on by one step, so the number and order of
 * calls decide what comes later. Shared hands out one generator seeded at first use, and a
 * default-made OrdinaryRandom takes its seed from it. CryptoBytes stands apart and reads OpenSSL;
 * NewGuid falls back on the shared generator only when that fails.
 */
#include "engine/math/random.h"

#include <openssl/rand.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

constexpr uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr float kInv24 = 1.0f / 16777216.0f;        // 2^-24: floats with every step representable
constexpr float kInv24Closed = 1.0f / 16777215.0f;  // maps 0 .. 2^24 - 1 onto [0, 1] with both ends
constexpr int kGuidBytes = 16;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Rewrites b in place: the top half of byte 6 becomes 4 (0xAB turns into 0x4B) and the top two
// bits of byte 8 become 10, which leaves 122 free bits. The text is 32 hex digits and 4 dashes.
std::string GuidText(uint8_t b[kGuidBytes]) {
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < kGuidBytes; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[b[i] >> 4]);
    out.push_back(kHex[b[i] & 0x0F]);
  }
  return out;
}

struct SharedRandom {
  Random random;
  bool seeded = false;
};

SharedRandom& Shared() {
  return ResettableState<SharedRandom>();
}

}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  state = SplitMix(x);
  increment = SplitMix(x) | 1;  // the stream must be odd
}

Random& Random::Shared() {
  // The engine:: prefix matters: a bare Shared() here would find this same method and recurse. The
  // seed is picked at first use and kept while seeded stays true; with no Runtime it is 1.
  SharedRandom& s = engine::Shared();
  if (!s.seeded) {
    s.seeded = true;
    s.random.Seed(Runtime::Exists() ? Runtime::Current().Settings().seed : 1);
  }
  return s.random;
}

uint32_t Random::NextUInt() {
  uint64_t old = state;
  state = old * kPcgMultiplier + increment;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // A right rotation by rot. When rot is 0, the mask turns a left shift of 32, undefined for a
  // 32-bit value, into a shift of 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
  return static_cast<float>(NextUInt() >> 8) * kInv24;
}

float Random::Range(float min, float max) {
  float t = static_cast<float>(NextUInt() >> 8) * kInv24Closed;
  if (t >= 1.0f) return max;
  if (t <= 0.0f) return min;
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Worked out in 64 bits because max - min can overflow an int. With a span of 6, 2^32 % 6 is 4,
  // so the last four draws, from 4294967292 up, are redrawn.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do draw = NextUInt();
  while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

glm::vec2 Random::InsideUnitCircle() {
  float angle = Value() * 2 * std::numbers::pi_v<float>;
  // Area grows with the square of the radius, so without the root the points would crowd the
  // centre: a draw of 0.25 gives radius 0.5, which encloses a quarter of the disc.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = Value() * 2 * std::numbers::pi_v<float>;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
  return OnUnitSphere() * std::cbrt(Range(0.0f, 1.0f));
}

glm::quat Random::Rotation() {
  // Shoemake's uniform quaternion.
  float u1 = Value(), u2 = Value() * 2 * std::numbers::pi_v<float>, u3 = Value() * 2 * std::numbers::pi_v<float>;
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

std::string Random::Guid() {
  uint8_t bytes[kGuidBytes];
  for (int i = 0; i < kGuidBytes; i += 4) {
    uint32_t v = NextUInt();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  return GuidText(bytes);
}

bool Random::CryptoBytes(uint8_t* out, size_t count) {
  if (count == 0) return true;
  if (count > static_cast<size_t>(INT32_MAX)) return false;
  return RAND_bytes(out, static_cast<int>(count)) == 1;
}

std::string Random::NewGuid() {
  uint8_t bytes[kGuidBytes];
  if (!CryptoBytes(bytes, kGuidBytes)) {
    Log::Error("the system random source failed; the GUID comes from the seeded generator");
    return Shared().Guid();
  }
  return GuidText(bytes);
}

struct OrdinaryRandom::Generator {
  std::mt19937_64 engine;
};

OrdinaryRandom::OrdinaryRandom(uint64_t seed)
    : generator(std::make_unique<Generator>(Generator{std::mt19937_64(seed)})) {}
// Takes two draws from the shared generator, so making one of these shifts what that generator
// gives next.
OrdinaryRandom::OrdinaryRandom()
    : OrdinaryRandom((static_cast<uint64_t>(Random::Shared().NextUInt()) << 32) | Random::Shared().NextUInt()) {}
// Defined here, where Generator is complete, because the unique_ptr must be able to delete it.
OrdinaryRandom::~OrdinaryRandom() = default;

int OrdinaryRandom::Next() {
  return Next(0, INT32_MAX);
}

int OrdinaryRandom::Next(int from, int to) {
  if (from > to) throw std::invalid_argument("OrdinaryRandom::Next: from is greater than to");
  if (from == to) return from;
  // The distribution includes both of its ends, hence to - 1, which cannot overflow because from <
  // to here.
  return std::uniform_int_distribution<int>(from, to - 1)(generator->engine);
}

double OrdinaryRandom::NextDouble() {
  // 53 random bits: every value in [0, 1) that a double can hold in steps of 2^-53.
  return static_cast<double>(generator->engine() >> 11) * 0x1.0p-53;
}

}  // namespace engine
