#pragma once
// One listener list for every event in the engine and the game: ordered, copy on write, duplicates allowed,
// removal of the last match by (owner, method), and listeners whose owner is dead are skipped.
// Raising does not catch: a throwing listener stops the raise and the exception reaches the raiser.

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/object.h"

namespace engine {

/// Identity of a member-function listener: the owner's id and the bytes of the member pointer.
struct ListenerKey {
  uint64_t owner = 0;
  unsigned char method[16] = {};
  bool comparable = false;
  bool operator==(const ListenerKey& o) const {
    return comparable && o.comparable && owner == o.owner && std::memcmp(method, o.method, sizeof method) == 0;
  }
};

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  /// Adds a member function of an engine object; the listener is skipped once the owner is dead.
  template <class Owner, class Method>
  void Add(Owner* owner, Method method) {
    Listener l;
    l.key = KeyOf(owner, method);
    if constexpr (std::is_base_of_v<Object, Owner>) l.owner = owner->Handle();
    l.call = [owner, method](Args... args) { (owner->*method)(args...); };
    Append(std::move(l));
  }
  /// Adds a plain function. It cannot be removed by identity: keep the returned token and pass it to Remove.
  uint64_t Add(Function fn) {
    Listener l;
    l.call = std::move(fn);
    l.token = ++nextToken;
    Append(std::move(l));
    return l.token;
  }
  /// Adds a plain function that is skipped, and never called again, once `owner` is dead.
  uint64_t Add(const Object& owner, Function fn) {
    Listener l;
    l.call = std::move(fn);
    l.owner = owner.Handle();
    l.token = ++nextToken;
    Append(std::move(l));
    return l.token;
  }

  /// Removes the last listener with this owner and method. Returns false when none matched.
  template <class Owner, class Method>
  bool Remove(Owner* owner, Method method) {
    ListenerKey key = KeyOf(owner, method);
    return RemoveLast([&](const Listener& l) { return l.key == key; });
  }
  bool Remove(uint64_t token) {
    return token != 0 && RemoveLast([&](const Listener& l) { return l.token == token; });
  }
  void Clear() { listeners.reset(); }
  size_t Count() const { return listeners ? listeners->size() : 0; }
  bool Empty() const { return Count() == 0; }

  /// Calls every listener of the list as it stood when the raise began, in order.
  void Raise(Args... args) const {
    auto snapshot = listeners;  // copy on write: changes made by listeners apply from the next raise
    if (!snapshot) return;
    for (const Listener& l : *snapshot) {
      if (l.owner && (!l.owner->object || !l.owner->object->IsAlive())) continue;
      l.call(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Listener {
    Function call;
    std::shared_ptr<ObjectHandle> owner;
    ListenerKey key;
    uint64_t token = 0;
  };

  template <class Owner, class Method>
  static ListenerKey KeyOf(Owner* owner, Method method) {
    static_assert(sizeof(Method) <= sizeof(ListenerKey::method), "member pointer too large");
    ListenerKey key;
    key.comparable = true;
    if constexpr (std::is_base_of_v<Object, Owner>) {
      key.owner = owner->Id();
    } else {
      key.owner = reinterpret_cast<uintptr_t>(owner);
    }
    std::memcpy(key.method, &method, sizeof(Method));
    return key;
  }
  void Append(Listener l) {
    auto next =
        listeners ? std::make_shared<std::vector<Listener>>(*listeners) : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(l));
    listeners = std::move(next);
  }
  template <class Match>
  bool RemoveLast(Match match) {
    if (!listeners) return false;
    for (size_t i = listeners->size(); i-- > 0;) {
      if (match((*listeners)[i])) {
        auto next = std::make_shared<std::vector<Listener>>(*listeners);
        next->erase(next->begin() + static_cast<ptrdiff_t>(i));
        listeners = std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const std::vector<Listener>> listeners;
  uint64_t nextToken = 0;
};

}  // namespace engine
