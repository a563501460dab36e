#pragma once
// The framing of the session server's protocol on a WebSocket text message: one transport packet per message,
// a type digit then its payload ("0" open with the handshake JSON, "1" close, "2" ping, "3" pong, "4"
// message). A message packet carries one socket packet: a type digit ("0" connect, "1" disconnect, "2"
// event, "4" connect error), an optional "/namespace," and, for events, a JSON array of the event name and
// its arguments ("42[\"log\",{...}]"). Only the default namespace is spoken. Parsing never throws: anything
// malformed is refused with a reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/data.h"

namespace quenlo {

struct SocketPacket {
  enum class Kind { Open, Close, Ping, Pong, Connect, Disconnect, Event, ConnectError };
  Kind kind = Kind::Event;
  engine::Data payload;  ///< Open and Connect: the JSON object; ConnectError: its JSON, if any; else null.
  std::string event;     ///< Event: its name.
  std::vector<engine::Data> arguments;  ///< Event: the values after the name.
};

struct SocketPacketResult {
  std::optional<SocketPacket> packet;
  std::string error;  ///< Why the text was refused; empty when a packet was read.
};

/// The payload encoder: a packet's values as one JSON array text, and back.
class JsonEncoder {
 public:
  static std::string Encode(const std::vector<engine::Data>& values);
  /// None when the text is not exactly one JSON array.
  static std::optional<std::vector<engine::Data>> Decode(std::string_view text);
};

class SocketPacketCodec {
 public:
  /// Reads one incoming WebSocket message.
  static SocketPacketResult Decode(std::string_view text);
  /// "42[name,args...]".
  static std::string EncodeEvent(std::string_view event, const std::vector<engine::Data>& arguments);
  static constexpr const char* kConnect = "40";     ///< Joins the default namespace.
  static constexpr const char* kDisconnect = "41";  ///< Leaves it.
  static constexpr const char* kPong = "3";
};

}  // namespace quenlo
