/*
 * Turns one text frame into a packet, or into a reason for refusing it, and builds the frames for
 * outgoing events. Decode handles the transport digit and passes the rest of a message to
 * DecodeMessage, which handles the socket digit, the namespace and the payload. Both work on views
 * of the caller's text, while the packet they return holds its own values.
 */
#include "sdk/socket_packet.h"

#include <fmt/format.h>

namespace quenlo {

namespace {

SocketPacketResult Refuse(std::string why) {
  return {std::nullopt, std::move(why)};
}

// Turns the parser's exceptions into an empty result, which lets the decoders refuse bad JSON
// instead of throwing.
std::optional<engine::Data> ParseJson(std::string_view text) {
  try {
    return engine::Data::FromJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SocketPacketResult DecodeMessage(std::string_view body) {
  if (body.empty()) return Refuse("an empty message packet");
  char type = body[0];
  body.remove_prefix(1);
  if (!body.empty() && body[0] == '/') {
    size_t comma = body.find(',');
    std::string_view space = body.substr(0, comma);
    if (space != "/") return Refuse("a packet for another namespace");
    // In "0/,{}" the type is taken off first, the namespace is "/" and "{}" is left as the body.
    // Without a comma nothing follows the namespace, so the body is empty; "/admin," was refused
    // above.
    body = comma == std::string_view::npos ? std::string_view() : body.substr(comma + 1);
  }
  SocketPacket p;
  switch (type) {
    case '0': {
      p.kind = SocketPacket::Kind::Connect;
      if (body.empty()) return {p, {}};
      std::optional<engine::Data> d = ParseJson(body);
      if (!d || !d->IsMap()) return Refuse("a connect packet whose payload is not a JSON object");
      p.payload = std::move(*d);
      return {p, {}};
    }
    case '1':
      p.kind = SocketPacket::Kind::Disconnect;
      return {p, {}};
    case '4':
      p.kind = SocketPacket::Kind::ConnectError;
      // The refusal itself is what matters, so unreadable JSON only leaves the payload null.
      if (std::optional<engine::Data> d = ParseJson(body)) p.payload = std::move(*d);
      return {p, {}};
    case '2': {
      // An acknowledgement id may stand before the array; the server's events need none back.
      size_t start = body.find_first_not_of("0123456789");
      // For "4212[\"rank\",5]" both type digits are gone by now and the body is "12[\"rank\",5]",
      // so start is 2. The event is "rank" and its single argument is 5. Digits alone, or nothing
      // at all, are refused.
      if (start == std::string_view::npos) return Refuse("an event packet without a payload");
      std::optional<std::vector<engine::Data>> values = JsonEncoder::Decode(body.substr(start));
      if (!values || values->empty() || !(*values)[0].IsString())
        return Refuse("an event packet that is not a JSON array starting with the event name");
      p.kind = SocketPacket::Kind::Event;
      p.event = (*values)[0].AsString();
      p.arguments.assign(values->begin() + 1, values->end());
      return {p, {}};
    }
    default:
      // The cast keeps bytes above 127 positive, so they print as two hex digits.
      return Refuse(fmt::format("an unknown socket packet type {:#04x}", static_cast<unsigned char>(type)));
  }
}

}  // namespace

SocketPacketResult SocketPacketCodec::Decode(std::string_view text) {
  if (text.empty()) return Refuse("an empty message");
  SocketPacket p;
  switch (text[0]) {
    case '0': {
      std::optional<engine::Data> d = ParseJson(text.substr(1));
      if (!d || !d->IsMap()) return Refuse("an open packet whose payload is not a JSON object");
      p.kind = SocketPacket::Kind::Open;
      p.payload = std::move(*d);
      return {p, {}};
    }
    case '1':
      p.kind = SocketPacket::Kind::Close;
      return {p, {}};
    case '2':
      p.kind = SocketPacket::Kind::Ping;
      return {p, {}};
    case '3':
      p.kind = SocketPacket::Kind::Pong;
      return {p, {}};
    case '4':
      return DecodeMessage(text.substr(1));
    default:
      return Refuse(fmt::format("an unknown packet type {:#04x}", static_cast<unsigned char>(text[0])));
  }
}

std::string JsonEncoder::Encode(const std::vector<engine::Data>& values) {
  engine::Data list = engine::Data::List();
  for (const engine::Data& v : values) list.Push(v);
  return list.ToJson();
}

std::optional<std::vector<engine::Data>> JsonEncoder::Decode(std::string_view text) {
  std::optional<engine::Data> d = ParseJson(text);
  if (!d || !d->IsList()) return std::nullopt;
  return std::move(d->Items());
}

std::string SocketPacketCodec::EncodeEvent(std::string_view event, const std::vector<engine::Data>& arguments) {
  std::vector<engine::Data> values{engine::Data(std::string(event))};
  values.insert(values.end(), arguments.begin(), arguments.end());
  // The 4 marks a message and the 2 an event: "log" with the argument 7 gives 42["log",7]. Without
  // arguments the array holds just the name.
  return "42" + JsonEncoder::Encode(values);
}

}  // namespace quenlo
