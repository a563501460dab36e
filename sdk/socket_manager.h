#pragma once
// One connection to the session server: the WebSocket transport, its handshake ("0" open, then "40" to join the
// default namespace), pings answered with pongs, events in and out, and reconnection after a lost connection
// (1 s, doubling to 30 s, real time). Driven from the main thread by Update; every handler runs there.
// Emits made before the namespace is joined wait (the newest kMaxBuffered) and go out once it is.
// Malformed or oversized frames are refused with a warning and never reach a handler; events no handler
// listens to are dropped. Handler exceptions are logged as errors.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/data.h"

namespace engine {
class WebSocketClient;
}

namespace quenlo {

class SocketManager {
 public:
  enum class SocketEvent { Connect, Disconnect, Error, Reconnect };
  using Arguments = std::vector<engine::Data>;
  using Handler = std::function<void(const Arguments&)>;
  using HandlerId = uint64_t;

  static constexpr size_t kMaxBuffered = 64;
  static constexpr size_t kMaxMessageBytes = 1 << 20;
  static constexpr double kFirstReconnectDelay = 1, kMaxReconnectDelay = 30;  // real seconds

  /// `address`: "ws://" or "wss://" ("http://" and "https://" stand for them), host, port and path
  /// ("/socket.io/"). `query`: extra query parameters, escaped.
  SocketManager(std::string address, std::map<std::string, std::string> query);
  ~SocketManager();

  /// Starts connecting. False (and logged) when the address is not one this client speaks.
  bool Open();
  /// Leaves the namespace, closes the connection and stops reconnecting.
  void Close();
  /// Hands over what arrived and reconnects when due; `realSeconds` is the frame's unscaled step.
  void Update(double realSeconds);

  HandlerId On(const std::string& event, Handler handler);
  HandlerId On(SocketEvent event, Handler handler);
  void Off(HandlerId id);
  /// Sends `["event", args...]` once joined.
  void Emit(const std::string& event, Arguments arguments);

  bool IsConnected() const { return joined; }
  /// The socket id the server gave on joining; empty until then.
  const std::string& Id() const { return socketId; }
  void SetQuery(std::map<std::string, std::string> query) { this->query = std::move(query); }
  /// The address with the protocol's and the extra query parameters, as opened.
  std::string ConnectUrl() const;

 private:
  void HandleMessage(const std::string& text);
  void HandleClosed(const std::string& why);
  void Raise(const std::string& key, const Arguments& arguments);

  std::string address;
  std::map<std::string, std::string> query;
  std::unique_ptr<engine::WebSocketClient> client;
  std::map<HandlerId, std::pair<std::string, Handler>> handlers;
  HandlerId nextId = 1;
  std::vector<std::string> buffered;
  std::string socketId;
  bool joined = false;  // the namespace was joined
  bool wanted = false;  // Open was called and Close was not
  bool everJoined = false;
  double reconnectIn = -1, reconnectDelay = kFirstReconnectDelay;
  double silence = 0, silenceLimit = 0;  // real seconds since the last frame, and the server's ping allowance
};

}  // namespace quenlo
