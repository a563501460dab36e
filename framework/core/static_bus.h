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
    static Listener list;
    static bool registered = [] {
      engine::StaticState::OnReset([] { list.Clear(); });
      return true;
    }();
    (void)registered;
    return list;
  }
};

/// An instance bus: listeners belong to each bus object. Nothing in the game creates one.
class EventBus;

template <class T>
class EventBusDispatcher {
 public:
  static void Subscribe(const EventBus* bus, std::function<void(const T*)> listener, uint64_t* token = nullptr) {
    uint64_t t = Map()[bus].Add(std::move(listener));
    if (token) *token = t;
  }
  static void Unsubscribe(const EventBus* bus, uint64_t token) {
    auto it = Map().find(bus);
    if (it != Map().end()) it->second.Remove(token);
  }
  static void Dispatch(const EventBus* bus, const T* event) {
    auto it = Map().find(bus);
    if (it != Map().end()) it->second.Raise(event);
  }

 private:
  static std::map<const EventBus*, engine::Event<const T*>>& Map() {
    static std::map<const EventBus*, engine::Event<const T*>> map;
    static bool registered = [] {
      engine::StaticState::OnReset([] { map.clear(); });
      return true;
    }();
    (void)registered;
    return map;
  }
};

class IReadOnlyEventBus {
 public:
  virtual ~IReadOnlyEventBus() = default;
};

class IEventBus : public IReadOnlyEventBus {};

class EventBus : public IEventBus {
 public:
  template <class T>
  uint64_t Subscribe(std::function<void(const T*)> listener) {
    uint64_t token = 0;
    EventBusDispatcher<T>::Subscribe(this, std::move(listener), &token);
    return token;
  }
  template <class T>
  void Unsubscribe(uint64_t token) {
    EventBusDispatcher<T>::Unsubscribe(this, token);
  }
  template <class T>
  void Post(const T* event) {
    EventBusDispatcher<T>::Dispatch(this, event);
  }
};

}  // namespace ostrel
