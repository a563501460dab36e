#pragma once
// A persistent component that owns one connection to the session server. Objects register the handlers they
// list in DescribeSocketHandlers; each handler takes one message record (its class's kEventIO names the event,
// every argument of the event is read into the record) or a ConnectionEvents (called on connect, disconnect
// and error). Send(record) emits a record under its event. With no server address (the shipped settings) no
// connection is made and nothing is sent.

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "sdk/socket_manager.h"
#include "sdk/socket_records.h"

namespace quenlo {

class SocketConnection;

struct CallbackInfo {
  std::string Event;  ///< The event name; empty for a connection event.
  SocketManager::SocketEvent EventType = SocketManager::SocketEvent::Connect;
  SocketManager::HandlerId Callback = 0;  ///< The handler as the manager knows it.
};

/// The list of handlers an object gives when it registers.
class SocketHandlers {
 public:
  SocketHandlers(SocketConnection& connection, const void* owner) : connection(connection), owner(owner) {}
  /// A handler for the record's event. A reply that does not read into R is logged as an error and dropped.
  template <class R, class O>
  void On(O* object, void (O::*method)(const R&));
  /// A handler for the connect, disconnect and error events.
  template <class O>
  void On(O* object, void (O::*method)(ConnectionEvents));

 private:
  SocketConnection& connection;
  const void* owner;
};

class ISocketListener {
 public:
  virtual ~ISocketListener() = default;
  virtual void DescribeSocketHandlers(SocketHandlers& handlers) = 0;
};

class SocketConnection : public engine::Behaviour, public ISocketListener {
 public:
  static void Describe(engine::Fields<SocketConnection>& fields);

  /// Creates the manager for `serverAddress` (the settings' socket address when empty) and registers this
  /// object's handlers. Nothing when no address is set.
  void InitConnection();
  /// Opens the manager, once.
  void Connect();
  void Disconnect();
  bool IsConnected() const { return isConnected; }
  SocketManager* GetSocketManager() const { return socketManager.get(); }

  void Register(ISocketListener* object);
  void UnRegister(const ISocketListener* object);
  void AddCallback(const void* object, const std::string& eventName, SocketManager::Handler callback);
  void AddCallback(const void* object, SocketManager::SocketEvent eventType, SocketManager::Handler callback);

  /// Emits the record under its kEventIO name. Needs the manager; the connection state is not checked.
  template <class R>
  void Send(const R& record) {
    if constexpr (requires { R::kEventIO.Name; })
      Send(R::kEventIO.Name, SocketRecordCodec::Write(record));
    else
      engine::Log::Info("Emit unknown event: {}", typeid(R).name());
  }
  void Send(const std::string& eventName, engine::Data value);

  std::map<std::string, std::string> headers;  ///< Extra query parameters of the connection.
  std::string serverAddress;
  bool autoConnect = true;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void DescribeSocketHandlers(SocketHandlers&) override {}

  virtual void OnServerConnect(const SocketManager::Arguments& arguments);
  virtual void OnError(const SocketManager::Arguments& arguments);
  virtual void OnServerDisconnect(const SocketManager::Arguments& arguments);
  virtual void OnReconnect(const SocketManager::Arguments& arguments);

 private:
  std::unique_ptr<SocketManager> socketManager;
  bool connect = false;
  std::map<const void*, std::vector<CallbackInfo>> callbacks;
  bool quitting = false;
  bool isConnected = false;
};

template <class R, class O>
void SocketHandlers::On(O* object, void (O::*method)(const R&)) {
  std::string event = R::kEventIO.Name;
  connection.AddCallback(owner, event, [object, method, event](const SocketManager::Arguments& arguments) {
    for (const engine::Data& argument : arguments) {
      try {
        (object->*method)(SocketRecordCodec::Read<R>(argument));
      } catch (const std::exception& e) {
        engine::Log::Error("SocketConnection: \"{}\" dropped: {}", event, e.what());
      }
    }
  });
}

template <class O>
void SocketHandlers::On(O* object, void (O::*method)(ConnectionEvents)) {
  using E = SocketManager::SocketEvent;
  connection.AddCallback(owner, E::Connect, [=](const auto&) { (object->*method)(ConnectionEvents::Connected); });
  connection.AddCallback(owner, E::Disconnect, [=](const auto&) { (object->*method)(ConnectionEvents::Disconnected); });
  connection.AddCallback(owner, E::Error, [=](const auto&) { (object->*method)(ConnectionEvents::Error); });
}

}  // namespace quenlo
