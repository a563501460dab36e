#pragma once
// Helpers over growable lists (std::vector): the access helpers of ExtensionsArray, plus emptiness tests, pop,
// resize, swap and a shuffle on the engine's generator (so a seeded run shuffles the same way every time).
// Index errors throw std::out_of_range.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/math/random.h"
#include "framework/core/extensions_array.h"

namespace ostrel::ExtensionsList {

using ExtensionsArray::First;
using ExtensionsArray::GetClamp;
using ExtensionsArray::GetLoop;
using ExtensionsArray::GetLoopIndex;
using ExtensionsArray::GetRandom;
using ExtensionsArray::Last;
using ExtensionsArray::SetLoop;

/// True for no list or an empty one.
template <class C>
bool IsNullOrEmpty(const C* collection) {
  return !collection || collection->empty();
}

/// True for no list, or an index outside it.
template <class C>
bool IsOutOfBounds(const C* collection, int64_t index) {
  return !collection || index < 0 || static_cast<uint64_t>(index) >= collection->size();
}

/// Removes and returns the last element; a default value when the list is empty.
template <class T>
T Pop(std::vector<T>& list) {
  if (list.empty()) return T{};
  T last = std::move(list.back());
  list.pop_back();
  return last;
}

/// Shrinks to `newSize`, or grows to it with copies of `defaultValue`. A negative size throws.
template <class T>
void Resize(std::vector<T>& list, int64_t newSize, const T& defaultValue = T{}) {
  if (newSize < 0) throw std::out_of_range("negative list size");
  list.resize(static_cast<size_t>(newSize), defaultValue);
}

template <class T>
void Swap(std::vector<T>& list, size_t indexA, size_t indexB) {
  ExtensionsArray::SwapElements(list, indexA, indexB);
}

/// In-place Fisher-Yates shuffle on the engine's generator.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (size_t c = list.size(); c > 1;) {
    auto k = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(c)));
    --c;
    std::swap(list[k], list[c]);
  }
}

}  // namespace ostrel::ExtensionsList
