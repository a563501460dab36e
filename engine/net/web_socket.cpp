#include "engine/net/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

struct Address {
  std::string host, port, target;
};

/// "ws://host[:port][/target]"; none for any other scheme or a malformed authority.
std::optional<Address> ParseAddress(const std::string& url) {
  constexpr std::string_view kScheme = "ws://";
  if (url.rfind(kScheme, 0) != 0) return std::nullopt;
  std::string rest = url.substr(kScheme.size());
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  Address a;
  a.target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (a.target[0] == '?') a.target = "/" + a.target;
  size_t colon = authority.rfind(':');
  a.host = authority.substr(0, colon);
  a.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  if (a.host.empty() || a.port.empty() || a.port.find_first_not_of("0123456789") != std::string::npos ||
      authority.find_first_of("@ ") != std::string::npos)
    return std::nullopt;
  return a;
}

}  // namespace

struct WebSocketClient::Connection : std::enable_shared_from_this<Connection> {
  asio::io_context io;
  tcp::resolver resolver{io};
  beast::websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  std::deque<std::string> writes;  // the io thread's own
  bool open = false, closing = false, closed = false;
  Address address;
  WebSocketOptions options;
  std::thread thread;

  std::mutex mutex;
  std::vector<WebSocketEvent> events;

  void Push(WebSocketEvent::Kind kind, std::string text) {
    std::lock_guard lock(mutex);
    events.push_back({kind, std::move(text)});
  }
  void Fail(const std::string& why) {
    if (closed) return;
    closed = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
    Push(WebSocketEvent::Kind::Closed, why);
  }
  auto Timeout() const { return std::chrono::milliseconds(static_cast<int64_t>(options.connectTimeoutSeconds * 1000)); }

  void Start() {
    auto self = shared_from_this();
    resolver.async_resolve(address.host, address.port, [self](beast::error_code ec, tcp::resolver::results_type r) {
      if (ec) return self->Fail("the server's name did not resolve: " + ec.message());
      beast::get_lowest_layer(self->ws).expires_after(self->Timeout());
      beast::get_lowest_layer(self->ws).async_connect(r, [self](beast::error_code ec, const tcp::endpoint& ep) {
        if (ec) return self->Fail("could not connect: " + ec.message());
        self->Handshake(ep.port());
      });
    });
  }
  void Handshake(unsigned short port) {
    auto self = shared_from_this();
    ws.read_message_max(options.maxMessageBytes);
    ws.text(true);
    ws.async_handshake(address.host + ":" + std::to_string(port), address.target, [self](beast::error_code ec) {
      if (ec) return self->Fail("the handshake failed: " + ec.message());
      beast::get_lowest_layer(self->ws).expires_never();
      self->ws.set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
      self->open = true;
      self->Push(WebSocketEvent::Kind::Opened, {});
      if (self->closing) return self->DoClose();
      self->Read();
      if (!self->writes.empty()) self->Write();
    });
  }
  void Read() {
    auto self = shared_from_this();
    ws.async_read(buffer, [self](beast::error_code ec, size_t) {
      if (ec) {
        if (ec == beast::websocket::error::message_too_big) return self->Fail("a message was over the size limit");
        return self->Fail(ec == beast::websocket::error::closed ? "closed by the server" : ec.message());
      }
      if (!self->ws.got_text()) return self->Fail("a binary message arrived");
      self->Push(WebSocketEvent::Kind::Message, beast::buffers_to_string(self->buffer.data()));
      self->buffer.consume(self->buffer.size());
      self->Read();
    });
  }
  void Enqueue(std::string text) {
    if (closed || closing) return;
    writes.push_back(std::move(text));
    if (open && writes.size() == 1) Write();
  }
  void Write() {
    auto self = shared_from_this();
    ws.async_write(asio::buffer(writes.front()), [self](beast::error_code ec, size_t) {
      if (ec) return self->Fail(ec.message());
      self->writes.pop_front();
      if (!self->writes.empty() && !self->closed) self->Write();
    });
  }
  void DoClose() {
    if (closed) return;
    closing = true;
    if (!open) return Fail("closed");
    auto self = shared_from_this();
    ws.async_close(beast::websocket::close_code::normal, [self](beast::error_code) { self->Fail("closed"); });
  }
};

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
  if (!connection) return;
  std::shared_ptr<Connection> c = connection;
  // Stop at once: the socket is shut, pending handlers end with errors, the thread returns.
  asio::post(c->io, [c] {
    c->closed = true;
    beast::error_code ignored;
    c->resolver.cancel();
    beast::get_lowest_layer(c->ws).socket().close(ignored);
  });
  if (c->thread.joinable()) c->thread.join();
}

bool WebSocketClient::Open(const std::string& url, WebSocketOptions options) {
  if (active) return false;
  std::optional<Address> address = ParseAddress(url);
  if (!address) return false;
  if (connection && connection->thread.joinable()) connection->thread.join();
  connection = std::make_shared<Connection>();
  connection->address = *address;
  connection->options = options;
  active = true;
  connection->Start();
  connection->thread = std::thread([c = connection.get()] { c->io.run(); });
  return true;
}

void WebSocketClient::Send(std::string text) {
  if (!active) return;
  std::shared_ptr<Connection> c = connection;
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
  for (const WebSocketEvent& e : out)
    if (e.kind == WebSocketEvent::Kind::Closed) active = false;
  return out;
}

}  // namespace engine
