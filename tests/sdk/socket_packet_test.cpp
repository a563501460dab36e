/*
 * Checks the frame codec on plain texts, with no connection involved. Decoding gives either a
 * packet or a reason for the refusal, and encoding turns an event name and its arguments into one
 * text frame. The cases cover each packet kind, the optional parts of an event frame and malformed
 * input.
 */
#include "sdk/socket_packet.h"

#include <gtest/gtest.h>

namespace quenlo::test {

TEST(SocketPacketTest, ReadsEachKindOfFrameTheServerSends) {
  using K = SocketPacket::Kind;
  // In "4212" the digits after 42 are an acknowledgement id, 12, and "42/," names the default
  // namespace; both still read as plain events.
  struct Case {
    const char* text;
    K kind;
  } cases[] = {{"0{\"sid\":\"a\",\"pingInterval\":25000}", K::Open},
               {"1", K::Close},
               {"2", K::Ping},
               {"3", K::Pong},
               {"40", K::Connect},
               {"40{\"sid\":\"s\"}", K::Connect},
               {"41", K::Disconnect},
               {"44{\"message\":\"no\"}", K::ConnectError},
               {"42[\"rank_notify\",{\"leaderBoardId\":2},3]", K::Event},
               {"4212[\"user_info\",{}]", K::Event},
               {"42/,[\"log\"]", K::Event}};
  for (const Case& c : cases) {
    SocketPacketResult r = SocketPacketCodec::Decode(c.text);
    ASSERT_TRUE(r.packet) << c.text << ": " << r.error;
    EXPECT_EQ(r.packet->kind, c.kind) << c.text;
  }
  SocketPacket event = *SocketPacketCodec::Decode("42[\"rank_notify\",{\"leaderBoardId\":2},3]").packet;
  EXPECT_EQ(event.event, "rank_notify");
  // The name is taken off the front of the array, so three elements leave two arguments.
  ASSERT_EQ(event.arguments.size(), 2u);
  EXPECT_EQ(event.arguments[0].Find("leaderBoardId")->AsInt(), 2);
  EXPECT_EQ(SocketPacketCodec::Decode("40{\"sid\":\"s\"}").packet->payload.Find("sid")->AsString(), "s");
}

TEST(SocketPacketTest, RefusesMalformedFramesWithAReason) {
  // Near misses count too: "427" has an id but no array, and "/admin" is not the default
  // namespace.
  const char* bad[] = {"",           "9",
                       "0notjson",   "0[1]",
                       "4",          "4x",
                       "42",         "42{}",
                       "42[]",       "42[7]",
                       "42[\"log\"", "427",
                       "40[",        "42/admin,[\"log\"]",
                       "\x01\x02",   "42[\"log\"]trailing"};
  for (const char* text : bad) {
    SocketPacketResult r = SocketPacketCodec::Decode(text);
    EXPECT_FALSE(r.packet) << '"' << text << '"';
    EXPECT_FALSE(r.error.empty()) << '"' << text << '"';
  }
}

TEST(SocketPacketTest, EventsGoOutAsAJsonArrayOfNameAndArguments) {
  engine::Data arg = engine::Data::Map();
  arg.Set("b", 1);
  arg.Set("a", "x\"y");
  // Keys keep the order they were set in, b before a, and the quote inside the value is escaped.
  EXPECT_EQ(SocketPacketCodec::EncodeEvent("log", {arg}), "42[\"log\",{\"b\":1,\"a\":\"x\\\"y\"}]");
}

}  // namespace quenlo::test
