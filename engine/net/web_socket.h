#pragma once
// A WebSocket client for text messages, "ws://host:port/path?query" or, with TLS, "wss://...". A secure
// connection verifies the server's certificate and its host name. The connection runs on its
// own background thread; what happens on it (opened, a message, closed) is queued and handed over on the main
// thread by Poll, never inside the call that caused it. A message over the limit closes the connection; a
// failure to connect or a dropped connection is one Closed event whose text says why (never the address).
// Destroying the client closes the connection and returns once the thread has ended.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebSocketEvent {
  enum class Kind { Opened, Message, Closed };
  Kind kind = Kind::Message;
  std::string text;  ///< The message, or why the connection closed.
};

struct WebSocketOptions {
  static constexpr double kDefaultConnectTimeout = 10.0;
  static constexpr size_t kDefaultMaxMessage = 1 << 20;

  double connectTimeoutSeconds = kDefaultConnectTimeout;  ///< Real seconds to connect and shake hands.
  size_t maxMessageBytes = kDefaultMaxMessage;            ///< A longer incoming message closes the connection.
};

class WebSocketClient {
 public:
  WebSocketClient();
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  /// Starts connecting to `url`. False, with nothing started, when the address is not a "ws://" address or a
  /// connection is already open or opening.
  bool Open(const std::string& url, WebSocketOptions options = {});
  /// Queues one text message; sent in order once open. Dropped when no connection is open or opening.
  void Send(std::string text);
  /// Closes the connection (a Closed event follows). Harmless when closed.
  void Close();
  /// True from Open until the Closed event has been handed over.
  bool IsActive() const { return active; }
  /// The events since the last call, in order.
  std::vector<WebSocketEvent> Poll();

  struct Connection;  ///< The connection's thread and its stream; defined in the source file.

 private:
  std::shared_ptr<Connection> connection;
  bool active = false;
};

}  // namespace engine
