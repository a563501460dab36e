#pragma once
// A generic pool of reusable items, last in first out. Four steps, all supplied by the owner:
//   create  - makes a new item when the pool is empty;
//   onGet   - prepares an item being handed out (activate it, reset it);
//   onRelease - puts an item away (deactivate it);
//   destroy - disposes of an item the pool will not keep (over the maximum, or on Clear).
// T is what the owner holds: a pointer, a Ref<T>, an index. The pool owns nothing beyond the items it keeps.
// Not thread-safe; main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ObjectPool {
 public:
  struct Steps {
    std::function<T()> create;
    std::function<void(T&)> onGet;
    std::function<void(T&)> onRelease;
    std::function<void(T&)> destroy;
  };
  static constexpr size_t kDefaultCapacity = 10;
  static constexpr size_t kDefaultMaximum = 10000;

  /// `capacity` reserves room for that many kept items; `maximum` is how many released items are kept (the
  /// rest are destroyed). `checkDoubleRelease` makes Release refuse an item that is already in the pool.
  explicit ObjectPool(Steps steps, bool checkDoubleRelease = true, size_t capacity = kDefaultCapacity,
                      size_t maximum = kDefaultMaximum)
      : steps(std::move(steps)), checkDoubleRelease(checkDoubleRelease), maximum(std::max<size_t>(1, maximum)) {
    if (!this->steps.create) throw std::invalid_argument("an object pool needs a create step");
    inactive.reserve(std::min(capacity, this->maximum));
  }
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// The most recently released item, or a new one.
  T Get() {
    T item;
    if (inactive.empty()) {
      item = steps.create();
      ++countAll;
    } else {
      item = std::move(inactive.back());
      inactive.pop_back();
    }
    if (steps.onGet) steps.onGet(item);
    return item;
  }

  /// Returns an item. Throws std::logic_error, changing nothing, when the check is on and the item is already in
  /// the pool (a double release would hand one item to two users).
  void Release(T item) {
    if (checkDoubleRelease && std::find(inactive.begin(), inactive.end(), item) != inactive.end())
      throw std::logic_error("an item was released to its pool twice");
    if (steps.onRelease) steps.onRelease(item);
    if (inactive.size() < maximum) {
      inactive.push_back(std::move(item));
    } else {
      if (steps.destroy) steps.destroy(item);
      --countAll;
    }
  }

  /// Destroys every kept item; items handed out stay with their users.
  void Clear() {
    std::vector<T> items = std::move(inactive);
    inactive.clear();
    for (T& item : items) {
      if (steps.destroy) steps.destroy(item);
      --countAll;
    }
  }

  size_t CountInactive() const { return inactive.size(); }
  size_t CountAll() const { return countAll; }
  size_t CountActive() const { return countAll - inactive.size(); }

 private:
  Steps steps;
  bool checkDoubleRelease;
  size_t maximum;
  std::vector<T> inactive;
  size_t countAll = 0;  // created and not destroyed
};

}  // namespace engine
