#pragma once
// Access helpers over fixed-length sequences (std::array, C arrays, spans, and vectors used as such): clamped,
// wrapping and checked access, a random pick, swaps and a shuffle. Index errors throw std::out_of_range.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "engine/math/random.h"

namespace ostrel::ExtensionsArray {

template <class A>
concept Sequence = std::ranges::random_access_range<A> && std::ranges::sized_range<A>;

namespace detail {
template <Sequence A>
void RequireElements(const A& array) {
  if (std::ranges::empty(array)) throw std::out_of_range("the sequence is empty");
}
template <Sequence A>
decltype(auto) At(A& array, size_t index) {
  return std::ranges::begin(array)[static_cast<std::ranges::range_difference_t<A>>(index)];
}
}  // namespace detail

template <Sequence A>
decltype(auto) First(A& array) {
  detail::RequireElements(array);
  return detail::At(array, 0);
}

template <Sequence A>
decltype(auto) Last(A& array) {
  detail::RequireElements(array);
  return detail::At(array, std::ranges::size(array) - 1);
}

/// `index` wrapped into [0, n): with n = 5, 7 gives 2, -1 gives 4, -5 gives 0 and -6 gives 4.
template <Sequence A>
size_t GetLoopIndex(const A& array, int64_t index) {
  detail::RequireElements(array);
  auto n = static_cast<uint64_t>(std::ranges::size(array));
  // The magnitude is unsigned, so the lowest index negates safely.
  uint64_t magnitude = index < 0 ? 0 - static_cast<uint64_t>(index) : static_cast<uint64_t>(index);
  return static_cast<size_t>(index >= 0 ? magnitude % n : (n - magnitude % n) % n);
}

template <Sequence A>
decltype(auto) GetLoop(A& array, int64_t index) {
  return detail::At(array, GetLoopIndex(array, index));
}

template <Sequence A, class T>
void SetLoop(A& array, int64_t index, T&& item) {
  detail::At(array, GetLoopIndex(array, index)) = std::forward<T>(item);
}

/// The element at `index` clamped into [0, n - 1].
template <Sequence A>
decltype(auto) GetClamp(A& array, int64_t index) {
  detail::RequireElements(array);
  auto last = static_cast<int64_t>(std::ranges::size(array) - 1);
  return detail::At(array, static_cast<size_t>(index < 0 ? 0 : index > last ? last : index));
}

/// A uniform pick on the engine's generator.
template <Sequence A>
decltype(auto) GetRandom(A& array) {
  detail::RequireElements(array);
  int n = static_cast<int>(std::min<size_t>(std::ranges::size(array), std::numeric_limits<int>::max()));
  return detail::At(array, static_cast<size_t>(engine::Random::Shared().Range(0, n)));
}

/// A copy of the element, or a default value when `index` is outside.
template <Sequence A>
std::ranges::range_value_t<A> GetTry(const A& array, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= std::ranges::size(array)) return {};
  return detail::At(array, static_cast<size_t>(index));
}

template <Sequence A>
void SwapElements(A& array, size_t index0, size_t index1) {
  size_t n = std::ranges::size(array);
  if (index0 >= n || index1 >= n) throw std::out_of_range("swap index outside the sequence");
  using std::swap;
  swap(detail::At(array, index0), detail::At(array, index1));
}

/// An unbiased in-place shuffle drawn from the operating system's cryptographic source: every permutation is
/// equally likely. Throws std::runtime_error when the source fails.
template <Sequence A>
void Shuffle(A& array) {
  for (size_t n = std::ranges::size(array); n >= 2; --n) {
    // The draw is redone above the largest multiple of n that fits, so every k is equally likely. One byte
    // serves up to 255 elements; longer sequences draw eight.
    uint64_t limit = n <= 255 ? 255 : std::numeric_limits<uint64_t>::max();
    uint64_t bound = n * (limit / n);
    uint64_t draw = 0;
    do {
      uint8_t bytes[8] = {};
      size_t count = n <= 255 ? 1 : 8;
      if (!engine::Random::CryptoBytes(bytes, count)) throw std::runtime_error("no random bytes for a shuffle");
      draw = 0;
      for (size_t i = 0; i < count; ++i) draw = draw << 8 | bytes[i];
    } while (draw >= bound);
    SwapElements(array, static_cast<size_t>(draw % n), n - 1);
  }
}

}  // namespace ostrel::ExtensionsArray
