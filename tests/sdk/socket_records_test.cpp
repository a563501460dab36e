/*
 * Checks how the socket messages are read from and written to JSON data, and how a user's text
 * properties convert to typed values. Unusable properties fall back to the caller's default, while
 * a reply of the wrong shape throws.
 */
#include "sdk/socket_records.h"

#include <gtest/gtest.h>

namespace quenlo::test {

TEST(UserInfoTest, TypedGettersParseThePropertyOrGiveTheDefault) {
  UserInfo u;
  u.properties = {{"n", "42"}, {"f", "1.5"}, {"yes", "tRuE"}, {"no", "FALSE"}, {"junk", "12abc"}, {"empty", ""}};
  EXPECT_EQ(u.GetIntProperty("n", -1), 42);
  // The whole text must be a number: "12abc" gives the default, not 12.
  EXPECT_EQ(u.GetIntProperty("junk", -1), -1);
  EXPECT_EQ(u.GetIntProperty("missing", -1), -1);
  EXPECT_EQ(u.GetIntProperty("empty", -1), -1);
  EXPECT_FLOAT_EQ(u.GetFloatProperty("f", 0), 1.5f);
  EXPECT_DOUBLE_EQ(u.GetDoubleProperty("junk", 2.5), 2.5);
  EXPECT_TRUE(u.GetBooleanProperty("yes", false));
  EXPECT_FALSE(u.GetBooleanProperty("no", true));
  // "42" is neither true nor false in any letter case, so the default is returned.
  EXPECT_TRUE(u.GetBooleanProperty("n", true));
  EXPECT_EQ(u.GetProperty("n", "d"), "42");
  EXPECT_EQ(u.GetProperty("missing", "d"), "d");
}

TEST(SocketRecordsTest, RepliesIgnoreUnknownKeysButRefuseWrongKinds) {
  // The record has no "season" field, and the extra key is passed over.
  engine::Data reply = engine::Data::FromJson(R"({"id":"r1","rank":7,"total":90,"leaderBoardId":3,"season":2})");
  SCUpdateRank rank = SocketRecordCodec::Read<SCUpdateRank>(reply);
  EXPECT_EQ(rank.id, "r1");
  EXPECT_EQ(rank.total, 90);
  EXPECT_THROW(SocketRecordCodec::Read<SCUpdateRank>(engine::Data::FromJson(R"({"rank":"high"})")),
               engine::ContentError);
  EXPECT_THROW(SocketRecordCodec::Read<SCUpdateRank>(engine::Data::FromJson("[1]")), engine::ContentError);
}

TEST(SocketRecordsTest, AUserInfoRequestForThePlayerCarriesANullIdAndItsReplyReads) {
  // A missing id is written as an explicit null instead of being left out.
  EXPECT_EQ(SocketRecordCodec::Write(CSUserInfo{std::nullopt, {"coins"}}).ToJson(),
            R"({"userId":null,"properties":["coins"]})");
  SCUserInfo reply = SocketRecordCodec::Read<SCUserInfo>(
      engine::Data::FromJson(R"({"userInfo":{"id":"me","rank":5,"country":null,"properties":{}},"userId":null})"));
  EXPECT_EQ(reply.userInfo.id, "me");
  // A null read into a text field becomes an empty text, not an error.
  EXPECT_EQ(reply.userInfo.country, "");
  EXPECT_EQ(reply.userId, "");
}

}  // namespace quenlo::test
