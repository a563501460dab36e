#pragma once
// The session server's event names and message records. A record travels as a JSON object whose keys are its
// fields in the order Describe lists them; `kEventIO` names the event it is sent or received under. Reading a
// reply ignores keys the record does not know; a value of the wrong kind throws engine::ContentError.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/data.h"
#include "engine/content/field_codec.h"

namespace quenlo {

/// The socket event a record class is sent or received under.
struct EventIO {
  const char* Name;
};

struct Events {
  static constexpr const char* INIT_SESSION = "init_session";
  static constexpr const char* LOG = "log";
  static constexpr const char* GAME_SESSION = "game_session";
  static constexpr const char* UPDATE_PROPERTY = "update_property";
  static constexpr const char* LEADER_BOARD = "leader_board";
  static constexpr const char* MY_RANK = "my_rank";
  static constexpr const char* FETCH_RANK = "fetch_rank";
  static constexpr const char* RANK_NOTIFY = "rank_notify";
  static constexpr const char* UPDATE_RANK = "update_rank";
  static constexpr const char* RANGE_BOARD = "range_board";
  static constexpr const char* USER_INFO = "user_info";
};

enum class ConnectionEvents { Connected = 0, Disconnected = 1, Error = 2 };

/// A player as the server knows it. The typed getters parse the property's text, or give `fallback` when
/// the key is missing or the text does not parse as the type.
struct UserInfo {
  static void Describe(engine::Fields<UserInfo>& fields);
  int32_t GetIntProperty(const std::string& key, int32_t fallback = 0) const;
  float GetFloatProperty(const std::string& key, float fallback = 0) const;
  double GetDoubleProperty(const std::string& key, double fallback = 0) const;
  /// "true" or "false" in any letter case.
  bool GetBooleanProperty(const std::string& key, bool fallback = false) const;
  std::string GetProperty(const std::string& key, const std::string& fallback = {}) const;

  std::string id;
  int32_t rank = 0;
  std::string country;
  std::map<std::string, std::string> properties;
};

// Sent to the server.
struct CSInitSession {
  static constexpr EventIO kEventIO{Events::INIT_SESSION};
  static void Describe(engine::Fields<CSInitSession>& fields);
  /// Fills the time zone (the device's standard zone name) and the application identifier.
  CSInitSession();
  std::string accessToken;
  int32_t platform = 0;
  int32_t version = 0;
  std::string timeZone;
  std::string advertId;
  int32_t remoteConfigId = 0;
  int32_t launchCount = 0;
  std::string packageName;
  int32_t appId = 0;
  std::vector<std::string> properties;
};
struct CSGameSession {
  static constexpr EventIO kEventIO{Events::GAME_SESSION};
  static void Describe(engine::Fields<CSGameSession>& fields);
  float sessionTime = 0;  ///< Seconds of game time.
  int32_t launchCount = 0;
  std::string sessionId;
  std::vector<int32_t> actions;
};
struct CSUpdateProperty {
  static constexpr EventIO kEventIO{Events::UPDATE_PROPERTY};
  static void Describe(engine::Fields<CSUpdateProperty>& fields);
  std::map<std::string, std::string> keyValues;
  std::vector<std::string> properties;
};
struct CSLeaderBoard {
  static constexpr EventIO kEventIO{Events::LEADER_BOARD};
  static void Describe(engine::Fields<CSLeaderBoard>& fields);
  int32_t leaderBoardId = 0, from = 0, to = 0;
  std::vector<std::string> properties;
};
struct CSMyRank {
  static constexpr EventIO kEventIO{Events::MY_RANK};
  static void Describe(engine::Fields<CSMyRank>& fields);
  int32_t leaderBoardId = 0, above = 0, below = 0;
  std::vector<std::string> properties;
};
struct CSFetchRank {
  static constexpr EventIO kEventIO{Events::FETCH_RANK};
  static void Describe(engine::Fields<CSFetchRank>& fields);
  int32_t leaderBoardId = 0;
  std::string userId;
};
struct CSRangeBoard {
  static constexpr EventIO kEventIO{Events::RANGE_BOARD};
  static void Describe(engine::Fields<CSRangeBoard>& fields);
  int32_t leaderBoardId = 0;
  double startScore = 0;
  bool startScoreInclusive = false;
  double endScore = 0;
  bool endScoreInclusive = false;
  int32_t offset = 0, count = 0;
  std::vector<std::string> properties;
};
struct CSUserInfo {
  static constexpr EventIO kEventIO{Events::USER_INFO};
  static void Describe(engine::Fields<CSUserInfo>& fields);
  std::optional<std::string> userId;  ///< None (null on the wire): the player.
  std::vector<std::string> properties;
};

// Received from the server.
struct SCInitSession {
  static constexpr EventIO kEventIO{Events::INIT_SESSION};
  static void Describe(engine::Fields<SCInitSession>& fields);
  std::string accessToken;
  UserInfo userInfo;
};
struct SCGameSession {
  static constexpr EventIO kEventIO{Events::GAME_SESSION};
  static void Describe(engine::Fields<SCGameSession>& fields);
  std::string id;
};
struct SCLeaderBoard {
  static constexpr EventIO kEventIO{Events::LEADER_BOARD};
  static void Describe(engine::Fields<SCLeaderBoard>& fields);
  std::vector<UserInfo> userInfos;
  int32_t leaderBoardId = 0;
};
struct SCMyRank {
  static constexpr EventIO kEventIO{Events::MY_RANK};
  static void Describe(engine::Fields<SCMyRank>& fields);
  std::vector<UserInfo> userInfos;
  int32_t leaderBoardId = 0;
};
struct SCRangeBoard {
  static constexpr EventIO kEventIO{Events::RANGE_BOARD};
  static void Describe(engine::Fields<SCRangeBoard>& fields);
  std::vector<UserInfo> userInfos;
  int32_t leaderBoardId = 0, offset = 0, count = 0;
};
struct SCRankNotify {
  static constexpr EventIO kEventIO{Events::RANK_NOTIFY};
  static void Describe(engine::Fields<SCRankNotify>& fields);
  int64_t rankBelowFrom = 0, rankBelowTo = 0;
  UserInfo below, above;
  int64_t rankAboveFrom = 0, rankAboveTo = 0;
  int32_t leaderBoardId = 0;
};
struct SCUpdateRank {
  static constexpr EventIO kEventIO{Events::UPDATE_RANK};
  static void Describe(engine::Fields<SCUpdateRank>& fields);
  std::string id;
  int64_t rank = 0, total = 0;
  int32_t leaderBoardId = 0;
};
struct SCUserInfo {
  static constexpr EventIO kEventIO{Events::USER_INFO};
  static void Describe(engine::Fields<SCUserInfo>& fields);
  UserInfo userInfo;
  std::string userId;
};

/// Record <-> JSON value through the record's field list.
class SocketRecordCodec {
 public:
  template <class R>
  static engine::Data Write(const R& record) {
    return WriteFields(engine::TypeRegistry::Of<R>(), &record);
  }
  /// Throws engine::ContentError when `value` is not an object of the record's shape. A null member, at any
  /// depth, reads as absent: its field keeps the default.
  template <class R>
  static R Read(const engine::Data& value) {
    R record;
    ReadFields(engine::TypeRegistry::Of<R>(), &record, value);
    return record;
  }

 private:
  static engine::Data WriteFields(const engine::TypeInfo& type, const void* record);
  static void ReadFields(const engine::TypeInfo& type, void* record, const engine::Data& value);
};

}  // namespace quenlo
