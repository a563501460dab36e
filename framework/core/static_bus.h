#pragma once
// The typed static event bus: one process-wide listener list per record type. Posting calls every listener of
// that type synchronously, in subscription order, with the list as it stood when the post began; a listener's
// exception stops the post and reaches the poster. Records implement IEvent; records without fields are
// posted as null.

#include <map>

#include "engine/core/static_state.h"
#include "engine/object/event.h"

namespace ostrel {

/// Marker base of every bus record.
struct IEvent {
  virtual ~IEvent() = default;
};

template <class T>
class StaticBus {
  static_assert(std::is_base_of_v<IEvent, T>, "bus records implement IEvent");

 public:
  using Listener = engine::Event<const T*>;

  template <class Owner>
  static void Subscribe(Owner* owner, void (Owner::*method)(const T*)) {
    List().Add(owner, method);
  }
  template <class Owner>
  static void Unsubscribe(Owner* owner, void (Owner::*method)(const T*)) {
    List().Remove(owner, method);
  }
  /// For listeners that are not members: keep the token to unsubscribe.
  static uint64_t Subscribe(std::function<void(const T*)> listener) { return List().Add(std::move(listener)); }
  static void Unsubscribe(uint64_t token) { List().Remove(token); }
  static void Post(const T* event) { List().Raise(event); }
  static void Post(const T& event) { List().Raise(&event); }
  static size_t ListenerCount() { return List().Count(); }

 private:
  static Listener& List() {
    static Listener s_Action;
    static bool registered = [] {
      engine::StaticState::OnReset([] { s_Action.Clear(); });
      return true;
    }();
    (void)registered;
    return s_Action;
  }
};

class IReadOnlyEventBus {
 public:
  virtual ~IReadOnlyEventBus() = default;
};

class IEventBus : public IReadOnlyEventBus {};

/// An instance bus: listeners belong to each bus object. Nothing in the game creates one. A bus is known to the
/// dispatchers by an id that is never reused, so a bus made where a destroyed one lived starts without listeners.
class EventBus : public IEventBus {
 public:
  EventBus() = default;
  EventBus(const EventBus&) {}  // a copy is another bus, without listeners
  EventBus& operator=(const EventBus&) { return *this; }

  template <class T>
  uint64_t Subscribe(std::function<void(const T*)> listener);
  template <class T>
  void Unsubscribe(uint64_t token);
  template <class T>
  void Post(const T* event);

  uint64_t Id() const { return id; }

 private:
  static uint64_t NextId() {
    static uint64_t last = 0;
    return ++last;
  }
  uint64_t id = NextId();
};

template <class T>
class EventBusDispatcher {
 public:
  static void Subscribe(const EventBus* bus, std::function<void(const T*)> listener, uint64_t* token = nullptr) {
    uint64_t t = Map()[bus->Id()].Add(std::move(listener));
    if (token) *token = t;
  }
  static void Unsubscribe(const EventBus* bus, uint64_t token) {
    auto it = Map().find(bus->Id());
    if (it != Map().end()) it->second.Remove(token);
  }
  static void Dispatch(const EventBus* bus, const T* event) {
    auto it = Map().find(bus->Id());
    if (it != Map().end()) it->second.Raise(event);
  }

 private:
  static std::map<uint64_t, engine::Event<const T*>>& Map() {
    static std::map<uint64_t, engine::Event<const T*>> s_Actions;
    static bool registered = [] {
      engine::StaticState::OnReset([] { s_Actions.clear(); });
      return true;
    }();
    (void)registered;
    return s_Actions;
  }
};

template <class T>
uint64_t EventBus::Subscribe(std::function<void(const T*)> listener) {
  uint64_t token = 0;
  EventBusDispatcher<T>::Subscribe(this, std::move(listener), &token);
  return token;
}
template <class T>
void EventBus::Unsubscribe(uint64_t token) {
  EventBusDispatcher<T>::Unsubscribe(this, token);
}
template <class T>
void EventBus::Post(const T* event) {
  EventBusDispatcher<T>::Dispatch(this, event);
}

}  // namespace ostrel
