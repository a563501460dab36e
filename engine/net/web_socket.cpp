/*
 * Runs one text WebSocket connection at a time on its own thread, with Boost.Asio and Beast. Open
 * builds a plain or TLS Session, which goes through name lookup, connecting, the TLS handshake if
 * there is one and the WebSocket handshake, then keeps one read pending. Send and Close post work
 * to that thread, so the stream and its flags need no lock. Only the event queue is shared, under
 * the mutex, and Poll empties it. Pending handlers hold a shared_ptr to the session, and failures
 * and closes end in Fail.
 */
#include "engine/net/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

struct Address {
  bool tls = false;
  std::string host, port, target;
};

/// "ws://" or "wss://", host[:port], then the target; none for any other scheme or a malformed authority.
std::optional<Address> ParseAddress(const std::string& url) {
  Address a;
  std::string rest;
  if (url.rfind("ws://", 0) == 0) {
    rest = url.substr(5);
  } else if (url.rfind("wss://", 0) == 0) {
    a.tls = true;
    rest = url.substr(6);
  } else {
    return std::nullopt;
  }
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  a.target = slash == std::string::npos ? "/" : rest.substr(slash);
  // For host:8080?x=1 the authority ends at the '?' and the target becomes /?x=1, since a request
  // target must start with a slash.
  if (a.target[0] == '?') a.target = "/" + a.target;
  size_t colon = authority.rfind(':');
  a.host = authority.substr(0, colon);
  a.port = colon == std::string::npos ? (a.tls ? "443" : "80") : authority.substr(colon + 1);
  if (a.host.empty() || a.port.empty() || a.port.find_first_not_of("0123456789") != std::string::npos ||
      authority.find_first_of("@ ") != std::string::npos)
    return std::nullopt;
  return a;
}

}  // namespace

/// What the main thread shares with the connection's thread: the io context and the event queue.
struct WebSocketClient::Connection : std::enable_shared_from_this<Connection> {
  virtual ~Connection() = default;
  virtual void Start() = 0;
  virtual void Enqueue(std::string text) = 0;
  virtual void DoClose() = 0;
  /// Shuts the socket at once, so every pending operation ends and the thread returns.
  virtual void Shutdown() = 0;

  void Push(WebSocketEvent::Kind kind, std::string text) {
    std::lock_guard lock(mutex);
    events.push_back({kind, std::move(text)});
  }

  // Sits in the base, so it outlives the resolver and the stream that Session builds on it.
  asio::io_context io;
  std::thread thread;
  std::mutex mutex;
  std::vector<WebSocketEvent> events;
  Address address;
  WebSocketOptions options;
};

namespace {

template <bool kTls>
struct Session : WebSocketClient::Connection {
  using Layer = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using Stream = beast::websocket::stream<Layer>;

  asio::ssl::context tls{asio::ssl::context::tls_client};
  tcp::resolver resolver{io};
  std::optional<Stream> ws;
  beast::flat_buffer buffer;
  std::deque<std::string> writes;  // touched on the io thread only
  bool open = false, closing = false, closed = false;

  Session() {
    if constexpr (kTls) {
      // The context is set up before the stream is made, because a TLS stream takes its verify
      // mode from the context when it is created.
      tls.set_default_verify_paths();
      tls.set_verify_mode(asio::ssl::verify_peer);
      ws.emplace(io, tls);
    } else {
      ws.emplace(io);
    }
  }
  std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }
  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(*ws); }

  void Fail(const std::string& why) {
    if (closed) return;
    // Raised before Shutdown, which makes pending operations end with errors and call Fail again;
    // the flag keeps this to one Closed event.
    closed = true;
    Shutdown();
    Push(WebSocketEvent::Kind::Closed, why);
  }
  void Shutdown() override {
    beast::error_code ignored;
    resolver.cancel();
    Tcp().socket().close(ignored);
  }
  auto Timeout() const { return std::chrono::milliseconds(static_cast<int64_t>(options.connectTimeoutSeconds * 1000)); }

  void Start() override {
    auto self = Self();
    resolver.async_resolve(address.host, address.port, [self](beast::error_code ec, tcp::resolver::results_type r) {
      if (ec) return self->Fail("the server's name did not resolve: " + ec.message());
      // One deadline runs from here through the handshakes, until Handshake lifts it. The name
      // lookup before it is not counted.
      self->Tcp().expires_after(self->Timeout());
      self->Tcp().async_connect(r, [self](beast::error_code ec, const tcp::endpoint& ep) {
        if (ec) return self->Fail("could not connect: " + ec.message());
        self->SecureThenHandshake(ep.port());
      });
    });
  }
  void SecureThenHandshake(unsigned short port) {
    if constexpr (kTls) {
      auto& stream = ws->next_layer();
      // The certificate must be valid for the host the address names.
      if (!SSL_set_tlsext_host_name(stream.native_handle(), address.host.c_str()))
        return Fail("the server name could not be set");
      // verify_peer alone would accept a valid certificate issued for some other host.
      stream.set_verify_callback(asio::ssl::host_name_verification(address.host));
      auto self = Self();
      stream.async_handshake(asio::ssl::stream_base::client, [self, port](beast::error_code ec) {
        if (ec) return self->Fail("the secure handshake failed: " + ec.message());
        self->Handshake(port);
      });
    } else {
      Handshake(port);
    }
  }
  void Handshake(unsigned short port) {
    auto self = Self();
    ws->read_message_max(options.maxMessageBytes);
    ws->text(true);
    ws->async_handshake(address.host + ":" + std::to_string(port), address.target, [self](beast::error_code ec) {
      if (ec) return self->Fail("the handshake failed: " + ec.message());
      // The deadline for connecting would otherwise cut off the open connection; the WebSocket
      // layer's own timeouts take over on the next line.
      self->Tcp().expires_never();
      self->ws->set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
      self->open = true;
      self->Push(WebSocketEvent::Kind::Opened, {});
      if (self->closing) return self->DoClose();
      self->Read();
      if (!self->writes.empty()) self->Write();
    });
  }
  void Read() {
    auto self = Self();
    ws->async_read(buffer, [self](beast::error_code ec, size_t) {
      if (ec) {
        if (ec == beast::websocket::error::message_too_big) return self->Fail("a message was over the size limit");
        return self->Fail(ec == beast::websocket::error::closed ? "closed by the server" : ec.message());
      }
      if (!self->ws->got_text()) return self->Fail("a binary message arrived");
      self->Push(WebSocketEvent::Kind::Message, beast::buffers_to_string(self->buffer.data()));
      // Without this the next message would be added to the last: "ab" then "cd" would arrive as
      // "abcd".
      self->buffer.consume(self->buffer.size());
      self->Read();
    });
  }
  void Enqueue(std::string text) override {
    if (closed || closing) return;
    writes.push_back(std::move(text));
    // A WebSocket stream allows one write at a time. The first message makes the size 1 and starts
    // Write; a second makes it 2 and waits until the handler has popped the first. Before the
    // connection is open messages only gather, and Handshake starts them off.
    if (open && writes.size() == 1) Write();
  }
  void Write() {
    auto self = Self();
    // The buffer only points at the string, so the string stays at the front until the handler
    // pops it. Adding to the back of a deque does not move it.
    ws->async_write(asio::buffer(writes.front()), [self](beast::error_code ec, size_t) {
      if (ec) return self->Fail(ec.message());
      self->writes.pop_front();
      if (!self->writes.empty() && !self->closed) self->Write();
    });
  }
  void DoClose() override {
    if (closed) return;
    closing = true;
    if (!open) return Fail("closed");
    auto self = Self();
    ws->async_close(beast::websocket::close_code::normal, [self](beast::error_code) { self->Fail("closed"); });
  }
};

}  // namespace

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
  if (!connection) return;
  std::shared_ptr<Connection> c = connection;
  // Posted because the socket belongs to the io thread. Closing it ends the pending operations, so
  // run() is left without work and returns, and the join can finish.
  asio::post(c->io, [c] { c->Shutdown(); });
  if (c->thread.joinable()) c->thread.join();
}

bool WebSocketClient::Open(const std::string& url, WebSocketOptions options) {
  if (active) return false;
  std::optional<Address> address = ParseAddress(url);
  if (!address) return false;
  // Destroying a Connection whose thread is still joinable would terminate the program. Since
  // active is false, the old session has already reported Closed and its thread is winding down.
  if (connection && connection->thread.joinable()) connection->thread.join();
  if (address->tls)
    connection = std::make_shared<Session<true>>();
  else
    connection = std::make_shared<Session<false>>();
  connection->address = *address;
  connection->options = options;
  active = true;
  // Comes before the thread because run() returns at once when no work is queued, and after
  // address and options because Start uses them.
  connection->Start();
  connection->thread = std::thread([c = connection.get()] { c->io.run(); });
  return true;
}

void WebSocketClient::Send(std::string text) {
  if (!active) return;
  std::shared_ptr<Connection> c = connection;
  // Posted work runs in turn on the one io thread, so messages keep the order of the Send calls.
  asio::post(c->io, [c, text = std::move(text)]() mutable { c->Enqueue(std::move(text)); });
}

void WebSocketClient::Close() {
  if (!active) return;
  std::shared_ptr<Connection> c = connection;
  asio::post(c->io, [c] { c->DoClose(); });
}

std::vector<WebSocketEvent> WebSocketClient::Poll() {
  if (!connection) return {};
  std::vector<WebSocketEvent> out;
  {
    std::lock_guard lock(connection->mutex);
    out.swap(connection->events);
  }
  // active falls only when the caller is handed Closed, so until then Open refuses and cannot
  // replace a connection whose last events are unread.
  for (const WebSocketEvent& e : out)
    if (e.kind == WebSocketEvent::Kind::Closed) active = false;
  return out;
}

}  // namespace engine
