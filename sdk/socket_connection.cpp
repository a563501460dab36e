/*
 * Ties one socket manager to the life of a scene component: starting creates and opens it, each
 * frame drives it, and quitting closes it. Listeners' handlers are handed to the manager, while
 * the ids it returns are kept here under the listener's address so that they can be removed
 * together. Without a manager, registering, sending and connecting quietly do nothing, so
 * InitConnection has to succeed before a listener registers.
 */
#include "sdk/socket_connection.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "sdk/quenlo_config.h"

VANTER_TYPE(quenlo::SocketConnection, "Quenlo.SocketConnection", engine::Behaviour);

namespace quenlo {

void SocketConnection::Describe(engine::Fields<SocketConnection>& f) {
  f.Add("serverAddress", &SocketConnection::serverAddress).Add("autoConnect", &SocketConnection::autoConnect);
}

void SocketConnection::OnAwake() {
  engine::Engine().DontDestroyOnLoad(Owner());
}

void SocketConnection::OnStart() {
  InitConnection();
  if (autoConnect) Connect();
}

void SocketConnection::InitConnection() {
  if (socketManager) return;
  if (serverAddress.empty()) {
    if (QuenloConfig* config = QuenloConfig::CONFIG()) serverAddress = config->socketAddress;
  }
  if (serverAddress.empty()) {
    engine::Log::Info("SocketConnection: no socket server configured; nothing is sent");
    return;
  }
  socketManager = std::make_unique<SocketManager>(serverAddress, headers);
  using E = SocketManager::SocketEvent;
  // These four are added before Register(this), and the manager calls handlers in the order they
  // were added, so the component's own state is up to date before a listener hears of the same
  // event.
  socketManager->On(E::Connect, [this](const auto& arguments) { OnServerConnect(arguments); });
  socketManager->On(E::Disconnect, [this](const auto& arguments) { OnServerDisconnect(arguments); });
  socketManager->On(E::Error, [this](const auto& arguments) { OnError(arguments); });
  socketManager->On(E::Reconnect, [this](const auto& arguments) { OnReconnect(arguments); });
  Register(this);
}

void SocketConnection::Connect() {
  if (!socketManager || connect) return;
  connect = true;
  // The manager copied the headers when it was built; entries added since then reach the address
  // only through this call.
  socketManager->SetQuery(headers);
  socketManager->Open();
}

void SocketConnection::Disconnect() {
  if (socketManager) socketManager->Close();
}

void SocketConnection::OnUpdate() {
  // Unscaled time keeps the silence check and the reconnection countdown running while the game's
  // time scale is zero.
  if (socketManager) socketManager->Update(engine::Engine().GetTime().unscaledDeltaTime);
}

void SocketConnection::OnApplicationQuit() {
  quitting = true;
}

void SocketConnection::OnDestroy() {
  if (quitting) Disconnect();
}

void SocketConnection::Register(ISocketListener* object) {
  if (!object || !socketManager || callbacks.contains(object)) return;
  // The empty entry marks the object as registered even if it lists no handlers, so a second
  // Register returns early.
  callbacks[object];
  SocketHandlers handlers(*this, object);
  object->DescribeSocketHandlers(handlers);
}

void SocketConnection::UnRegister(const ISocketListener* object) {
  auto it = callbacks.find(object);
  if (it == callbacks.end()) return;
  if (socketManager)
    for (const CallbackInfo& info : it->second) socketManager->Off(info.Callback);
  callbacks.erase(it);
}

void SocketConnection::AddCallback(const void* object, const std::string& eventName, SocketManager::Handler callback) {
  if (!socketManager) return;
  CallbackInfo info;
  info.Event = eventName;
  info.Callback = socketManager->On(eventName, std::move(callback));
  callbacks[object].push_back(info);
}

void SocketConnection::AddCallback(const void* object, SocketManager::SocketEvent eventType,
                                   SocketManager::Handler callback) {
  if (!socketManager) return;
  CallbackInfo info;
  info.EventType = eventType;
  info.Callback = socketManager->On(eventType, std::move(callback));
  callbacks[object].push_back(info);
}

void SocketConnection::Send(const std::string& eventName, engine::Data value) {
  if (!socketManager) return;
  socketManager->Emit(eventName, {std::move(value)});
}

void SocketConnection::OnServerConnect(const SocketManager::Arguments&) {
  // The id is already known here, because the manager stores it before it raises the event.
  headers["session"] = socketManager->Id();
  // A reconnection carries the socket id it was given.
  socketManager->SetQuery(headers);
  isConnected = true;
}

void SocketConnection::OnError(const SocketManager::Arguments&) {}

void SocketConnection::OnServerDisconnect(const SocketManager::Arguments&) {
  isConnected = false;
}

void SocketConnection::OnReconnect(const SocketManager::Arguments&) {
  isConnected = true;
}

}  // namespace quenlo
