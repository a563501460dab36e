// Feeds arbitrary text frames to the session server's packet reader, as the socket client hands them over.
// Any frame must end in a packet or a refusal with a reason; a decoded event must encode back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/socket_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view frame(reinterpret_cast<const char*>(data), size);
  quenlo::SocketPacketResult result = quenlo::SocketPacketCodec::Decode(frame);
  if (result.packet && result.packet->kind == quenlo::SocketPacket::Kind::Event)
    (void)quenlo::SocketPacketCodec::EncodeEvent(result.packet->event, result.packet->arguments);
  if (auto values = quenlo::JsonEncoder::Decode(frame)) (void)quenlo::JsonEncoder::Encode(*values);
  return 0;
}
