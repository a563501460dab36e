/*
 * Runs the connection as a state machine stepped by Update: transport events are polled, each text
 * frame is decoded, and the result changes the state or is raised to the handlers. Opening the
 * transport is not enough to send events; the server's open packet is answered with a join
 * request, and only its connect packet sets joined and releases the buffered texts. The wanted
 * flag separates a lost connection, which schedules another Open, from a deliberate Close, which
 * does not.
 */
#include "sdk/socket_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/web_socket.h"
#include "sdk/socket_packet.h"

namespace quenlo {

namespace {

// Connection events are kept apart from the server's event names, which never start with a control byte.
const std::string kConnectKey =
                      "\x01"
                      "connect",
                  kDisconnectKey =
                      "\x01"
                      "disconnect",
                  kErrorKey =
                      "\x01"
                      "error",
                  kReconnectKey =
                      "\x01"
                      "reconnect";

const std::string& Key(SocketManager::SocketEvent e) {
  switch (e) {
    case SocketManager::SocketEvent::Connect:
      return kConnectKey;
    case SocketManager::SocketEvent::Disconnect:
      return kDisconnectKey;
    case SocketManager::SocketEvent::Error:
      return kErrorKey;
    case SocketManager::SocketEvent::Reconnect:
      break;
  }
  return kReconnectKey;
}

// Works on UTF-8 bytes, not characters: "a b&" becomes "a%20b%26", and "é" becomes "%C3%A9". The
// unsigned type keeps bytes above 127 valid for isalnum and two digits wide in hex.
std::string EscapeQuery(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

constexpr double kMillis = 1000.0;

}  // namespace

SocketManager::SocketManager(std::string address, std::map<std::string, std::string> query)
    : address(std::move(address)), query(std::move(query)), client(std::make_unique<engine::WebSocketClient>()) {}

// Defined here because the header only forward-declares WebSocketClient, and unique_ptr needs the
// complete type to delete it.
SocketManager::~SocketManager() = default;

std::string SocketManager::ConnectUrl() const {
  std::string url = address;
  if (url.rfind("http://", 0) == 0) url = "ws://" + url.substr(7);
  if (url.rfind("https://", 0) == 0) url = "wss://" + url.substr(8);
  url += url.find('?') == std::string::npos ? "?" : "&";
  url += "EIO=4&transport=websocket";
  for (const auto& [key, value] : query) url += "&" + EscapeQuery(key) + "=" + EscapeQuery(value);
  return url;
}

bool SocketManager::Open() {
  wanted = true;
  reconnectIn = -1;
  if (client->IsActive()) return true;
  engine::WebSocketOptions options;
  options.maxMessageBytes = kMaxMessageBytes;
  if (!client->Open(ConnectUrl(), options)) {
    engine::Log::Error("SocketManager: the server address is not a ws://, wss://, http:// or https:// address");
    // A retry would fail on the same address, so the wish to be connected is dropped and no
    // countdown starts.
    wanted = false;
    return false;
  }
  silence = 0;
  // Zero turns the silence check off until the new handshake brings its own limits.
  silenceLimit = 0;
  return true;
}

void SocketManager::Close() {
  // Cleared before the transport closes, so that a Closed event arriving later does not schedule a
  // reconnection.
  wanted = false;
  reconnectIn = -1;
  if (joined) client->Send(SocketPacketCodec::kDisconnect);
  client->Close();
}

void SocketManager::Update(double realSeconds) {
  for (const engine::WebSocketEvent& e : client->Poll()) {
    switch (e.kind) {
      case engine::WebSocketEvent::Kind::Opened:
        break;
      case engine::WebSocketEvent::Kind::Message:
        silence = 0;
        HandleMessage(e.text);
        break;
      case engine::WebSocketEvent::Kind::Closed:
        HandleClosed(e.text);
        break;
    }
  }
  // The silence grows only while a limit is known, and any frame resets it, even a refused one.
  // With a pingInterval of 25000 and a pingTimeout of 20000 the limit is 45 seconds.
  if (client->IsActive() && silenceLimit > 0 && (silence += realSeconds) > silenceLimit) {
    engine::Log::Warning("SocketManager: the server stopped answering");
    client->Close();
  }
  // A negative value means that no reconnection is pending. A delay of 1 with frames of 0.5 s goes
  // to 0.5, 0 and -0.5, and opens on the third; exactly 0 still waits.
  if (reconnectIn >= 0 && (reconnectIn -= realSeconds) < 0 && wanted) {
    reconnectIn = -1;
    Open();
  }
}

void SocketManager::HandleMessage(const std::string& text) {
  SocketPacketResult result = SocketPacketCodec::Decode(text);
  if (!result.packet) {
    engine::Log::Warning("SocketManager: refused a frame of {} bytes: {}", text.size(), result.error);
    return;
  }
  SocketPacket& p = *result.packet;
  switch (p.kind) {
    case SocketPacket::Kind::Open: {
      const engine::Data* interval = p.payload.Find("pingInterval");
      const engine::Data* timeout = p.payload.Find("pingTimeout");
      if (interval && timeout && interval->IsNumber() && timeout->IsNumber())
        silenceLimit = (interval->AsDouble() + timeout->AsDouble()) / kMillis;
      client->Send(SocketPacketCodec::kConnect);
      break;
    }
    case SocketPacket::Kind::Ping:
      client->Send(SocketPacketCodec::kPong);
      break;
    case SocketPacket::Kind::Pong:
      break;
    case SocketPacket::Kind::Close:
      client->Close();
      break;
    case SocketPacket::Kind::Connect: {
      const engine::Data* sid = p.payload.Find("sid");
      socketId = sid && sid->IsString() ? sid->AsString() : std::string();
      joined = true;
      // The delay starts over only after a successful join, so a server that accepts connections
      // and drops them before the join is still retried ever more slowly.
      reconnectDelay = kFirstReconnectDelay;
      bool again = everJoined;
      everJoined = true;
      std::vector<std::string> waiting;
      waiting.swap(buffered);
      // The waiting texts leave before the listeners run, so whatever a listener emits on
      // connecting follows them.
      for (std::string& w : waiting) client->Send(std::move(w));
      // A later join is a reconnection: its listeners run in place of the connect listeners.
      Raise(again ? kReconnectKey : kConnectKey, {});
      break;
    }
    case SocketPacket::Kind::Disconnect:
      // The server sent this socket away; the connection is closed and tried again later.
      client->Close();
      break;
    case SocketPacket::Kind::ConnectError:
      engine::Log::Warning("SocketManager: the server refused the connection");
      Raise(kErrorKey, {p.payload});
      break;
    case SocketPacket::Kind::Event:
      Raise(p.event, p.arguments);
      break;
  }
}

// A loss before the join is raised as an error and one after it as a disconnect; a wanted Close
// before the join raises neither. The state is reset first, so handlers already see the connection
// as gone.
void SocketManager::HandleClosed(const std::string& why) {
  bool wasJoined = joined;
  if (wanted) engine::Log::Warning("SocketManager: the connection closed ({}); trying again", why);
  joined = false;
  socketId.clear();
  if (!wasJoined && wanted) Raise(kErrorKey, {engine::Data(why)});
  if (wasJoined) Raise(kDisconnectKey, {engine::Data(why)});
  // Read again after the handlers ran, since one of them may have called Close.
  if (wanted) {
    reconnectIn = reconnectDelay;
    // Successive failures wait 1, 2, 4, 8, 16, 30 and then 30 seconds again.
    reconnectDelay = std::min(reconnectDelay * 2, kMaxReconnectDelay);
  }
}

// Calls copies of the matching handlers in order of their ids, so a handler may add or remove
// handlers meanwhile. One removed during the round is still called in it.
void SocketManager::Raise(const std::string& key, const Arguments& arguments) {
  std::vector<Handler> matching;
  for (const auto& [id, entry] : handlers)
    if (entry.first == key) matching.push_back(entry.second);
  for (const Handler& h : matching) {
    try {
      h(arguments);
    } catch (const std::exception& e) {
      engine::Log::Error("SocketManager: a handler failed: {}", e.what());
    }
  }
}

SocketManager::HandlerId SocketManager::On(const std::string& event, Handler handler) {
  handlers.emplace(nextId, std::make_pair(event, std::move(handler)));
  return nextId++;
}

SocketManager::HandlerId SocketManager::On(SocketEvent event, Handler handler) {
  return On(Key(event), std::move(handler));
}

void SocketManager::Off(HandlerId id) {
  handlers.erase(id);
}

void SocketManager::Emit(const std::string& event, Arguments arguments) {
  // Encoded at once, so a text that has to wait keeps the values of the moment it was emitted.
  std::string text = SocketPacketCodec::EncodeEvent(event, arguments);
  if (joined) return client->Send(std::move(text));
  buffered.push_back(std::move(text));
  // The 65th waiting text pushes out the oldest.
  if (buffered.size() > kMaxBuffered) buffered.erase(buffered.begin());
}

}  // namespace quenlo
