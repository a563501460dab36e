/*
 * Describes the fields of the server's message records and converts the records to and from JSON
 * data. Each Describe ties a JSON key to a member, and the codec at the end walks those
 * descriptions, so one pair of functions serves all the record types. Reading is lenient about
 * nulls and unknown keys but refuses a value that is not an object. The user properties arrive as
 * texts and are parsed only when a getter asks for them.
 */
#include "sdk/socket_records.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/object/type_info.h"

VANTER_RECORD(quenlo::UserInfo, "Quenlo.UserInfo");
VANTER_RECORD(quenlo::CSInitSession, "Quenlo.CSInitSession");
VANTER_RECORD(quenlo::CSGameSession, "Quenlo.CSGameSession");
VANTER_RECORD(quenlo::CSUpdateProperty, "Quenlo.CSUpdateProperty");
VANTER_RECORD(quenlo::CSLeaderBoard, "Quenlo.CSLeaderBoard");
VANTER_RECORD(quenlo::CSMyRank, "Quenlo.CSMyRank");
VANTER_RECORD(quenlo::CSFetchRank, "Quenlo.CSFetchRank");
VANTER_RECORD(quenlo::CSRangeBoard, "Quenlo.CSRangeBoard");
VANTER_RECORD(quenlo::CSUserInfo, "Quenlo.CSUserInfo");
VANTER_RECORD(quenlo::SCInitSession, "Quenlo.SCInitSession");
VANTER_RECORD(quenlo::SCGameSession, "Quenlo.SCGameSession");
VANTER_RECORD(quenlo::SCLeaderBoard, "Quenlo.SCLeaderBoard");
VANTER_RECORD(quenlo::SCMyRank, "Quenlo.SCMyRank");
VANTER_RECORD(quenlo::SCRangeBoard, "Quenlo.SCRangeBoard");
VANTER_RECORD(quenlo::SCRankNotify, "Quenlo.SCRankNotify");
VANTER_RECORD(quenlo::SCUpdateRank, "Quenlo.SCUpdateRank");
VANTER_RECORD(quenlo::SCUserInfo, "Quenlo.SCUserInfo");

namespace quenlo {

namespace {

constexpr const char* kApplicationId = "com.vanter.heights";

/// The standard name of the device's time zone ("Europe/Paris"): TZ, else the zone file /etc/localtime
/// links to, else /etc/timezone, else "UTC".
std::string DeviceTimeZone() {
  // An empty TZ counts as unset. The leading colon is a permitted POSIX prefix and not part of the
  // name: ":Europe/Paris" gives "Europe/Paris".
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? tz + 1 : tz;
  std::error_code ec;
  // The error_code form does not throw when the path is missing or is a plain file rather than a
  // link; the next source is tried instead.
  std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    std::string text = link.string();
    constexpr std::string_view kZones = "zoneinfo/";
    // Searching for the folder name handles absolute and relative links alike:
    // "../usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    if (size_t at = text.find(kZones); at != std::string::npos) return text.substr(at + kZones.size());
  }
  std::string name;
  // Reads the first word of the file; a missing or blank file makes the extraction fail and leads
  // to "UTC".
  if (std::ifstream file("/etc/timezone"); file >> name) return name;
  return "UTC";
}

// Removes map entries whose value is null, then goes down into what remains. Null items of a list
// stay, so the other items keep their positions: {"a":null,"b":[null,{"c":null}]} becomes
// {"b":[null,{}]}.
void DropNulls(engine::Data& value) {
  if (value.IsMap()) {
    std::erase_if(value.Entries(), [](const engine::Data::Entry& e) { return e.second.IsNull(); });
    for (engine::Data::Entry& e : value.Entries()) DropNulls(e.second);
  } else if (value.IsList()) {
    for (engine::Data& item : value.Items()) DropNulls(item);
  }
}

// Accepts the text only if all of it is one number that fits N, whatever the locale. As int32_t,
// "12" gives 12, while "12px", " 12", "+12", "1.5", an empty text and the too large "3000000000"
// give none.
template <class N>
std::optional<N> ParseNumber(const std::string& text) {
  N value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Serves as the context for both reading and writing. A field that refers to an engine object
// makes reading fail, and writing puts an empty value in its place.
struct NoObjects : engine::ReadContext, engine::WriteContext {
  engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
    path.Fail(field, "socket records hold no object references");
  }
  engine::Data ObjectPath(const engine::Object*) override { return {}; }
};

}  // namespace

// The strings are the keys used in the JSON, here and in the other Describe methods. A member can
// be renamed freely, but changing its string changes the message the server sees.
void UserInfo::Describe(engine::Fields<UserInfo>& f) {
  f.Add("id", &UserInfo::id).Add("rank", &UserInfo::rank).Add("country", &UserInfo::country);
  f.Add("properties", &UserInfo::properties);
}

// The fallback covers a text that is not a whole int32_t as well as a missing key: "7" gives 7,
// but "7.5" gives the fallback and not 7.
int32_t UserInfo::GetIntProperty(const std::string& key, int32_t fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : ParseNumber<int32_t>(it->second).value_or(fallback);
}
// Exponents are accepted, so "1e3" gives 1000.
float UserInfo::GetFloatProperty(const std::string& key, float fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : ParseNumber<float>(it->second).value_or(fallback);
}
double UserInfo::GetDoubleProperty(const std::string& key, double fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : ParseNumber<double>(it->second).value_or(fallback);
}
// Ignores case, on a copy, so the stored text stays as it came. "TRUE" gives true, but "1", "yes"
// and an empty text give the fallback.
bool UserInfo::GetBooleanProperty(const std::string& key, bool fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  std::string word = it->second;
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  return word == "true" ? true : word == "false" ? false : fallback;
}
// The fallback stands in only for a missing key; a stored empty text is returned as it is.
std::string UserInfo::GetProperty(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : it->second;
}

// Each construction looks the time zone up again, which can touch the file system when TZ is not
// set.
CSInitSession::CSInitSession() : timeZone(DeviceTimeZone()), packageName(kApplicationId) {}

void CSInitSession::Describe(engine::Fields<CSInitSession>& f) {
  using R = CSInitSession;
  f.Add("accessToken", &R::accessToken).Add("platform", &R::platform).Add("version", &R::version);
  f.Add("timeZone", &R::timeZone).Add("advertId", &R::advertId).Add("remoteConfigId", &R::remoteConfigId);
  f.Add("launchCount", &R::launchCount).Add("packageName", &R::packageName).Add("appId", &R::appId);
  f.Add("properties", &R::properties);
}
void CSGameSession::Describe(engine::Fields<CSGameSession>& f) {
  using R = CSGameSession;
  f.Add("sessionTime", &R::sessionTime).Add("launchCount", &R::launchCount).Add("sessionId", &R::sessionId);
  f.Add("actions", &R::actions);
}
void CSUpdateProperty::Describe(engine::Fields<CSUpdateProperty>& f) {
  f.Add("keyValues", &CSUpdateProperty::keyValues).Add("properties", &CSUpdateProperty::properties);
}
void CSLeaderBoard::Describe(engine::Fields<CSLeaderBoard>& f) {
  using R = CSLeaderBoard;
  f.Add("leaderBoardId", &R::leaderBoardId).Add("from", &R::from).Add("to", &R::to);
  f.Add("properties", &R::properties);
}
void CSMyRank::Describe(engine::Fields<CSMyRank>& f) {
  using R = CSMyRank;
  f.Add("leaderBoardId", &R::leaderBoardId).Add("above", &R::above).Add("below", &R::below);
  f.Add("properties", &R::properties);
}
void CSFetchRank::Describe(engine::Fields<CSFetchRank>& f) {
  f.Add("leaderBoardId", &CSFetchRank::leaderBoardId).Add("userId", &CSFetchRank::userId);
}
void CSRangeBoard::Describe(engine::Fields<CSRangeBoard>& f) {
  using R = CSRangeBoard;
  f.Add("leaderBoardId", &R::leaderBoardId).Add("startScore", &R::startScore);
  f.Add("startScoreInclusive", &R::startScoreInclusive).Add("endScore", &R::endScore);
  f.Add("endScoreInclusive", &R::endScoreInclusive).Add("offset", &R::offset).Add("count", &R::count);
  f.Add("properties", &R::properties);
}
void CSUserInfo::Describe(engine::Fields<CSUserInfo>& f) {
  f.Add("userId", &CSUserInfo::userId).Add("properties", &CSUserInfo::properties);
}
// The user info is a record within the record. Nulls inside it are removed before reading as well,
// so a user without a country still reads.
void SCInitSession::Describe(engine::Fields<SCInitSession>& f) {
  f.Add("accessToken", &SCInitSession::accessToken).Add("userInfo", &SCInitSession::userInfo);
}
void SCGameSession::Describe(engine::Fields<SCGameSession>& f) {
  f.Add("id", &SCGameSession::id);
}
void SCLeaderBoard::Describe(engine::Fields<SCLeaderBoard>& f) {
  f.Add("userInfos", &SCLeaderBoard::userInfos).Add("leaderBoardId", &SCLeaderBoard::leaderBoardId);
}
void SCMyRank::Describe(engine::Fields<SCMyRank>& f) {
  f.Add("userInfos", &SCMyRank::userInfos).Add("leaderBoardId", &SCMyRank::leaderBoardId);
}
void SCRangeBoard::Describe(engine::Fields<SCRangeBoard>& f) {
  using R = SCRangeBoard;
  f.Add("userInfos", &R::userInfos).Add("leaderBoardId", &R::leaderBoardId).Add("offset", &R::offset);
  f.Add("count", &R::count);
}
void SCRankNotify::Describe(engine::Fields<SCRankNotify>& f) {
  using R = SCRankNotify;
  f.Add("rankBelowFrom", &R::rankBelowFrom).Add("rankBelowTo", &R::rankBelowTo).Add("below", &R::below);
  f.Add("above", &R::above).Add("rankAboveFrom", &R::rankAboveFrom).Add("rankAboveTo", &R::rankAboveTo);
  f.Add("leaderBoardId", &R::leaderBoardId);
}
void SCUpdateRank::Describe(engine::Fields<SCUpdateRank>& f) {
  using R = SCUpdateRank;
  f.Add("id", &R::id).Add("rank", &R::rank).Add("total", &R::total).Add("leaderBoardId", &R::leaderBoardId);
}
void SCUserInfo::Describe(engine::Fields<SCUserInfo>& f) {
  f.Add("userInfo", &SCUserInfo::userInfo).Add("userId", &SCUserInfo::userId);
}

// Works through the type description and an untyped pointer, so the record must really be of the
// given type; ReadFields relies on the same.
engine::Data SocketRecordCodec::WriteFields(const engine::TypeInfo& type, const void* record) {
  NoObjects context;
  return type.WriteFields(record, context);
}

void SocketRecordCodec::ReadFields(const engine::TypeInfo& type, void* record, const engine::Data& value) {
  // Lists, texts, numbers and null are refused here, before the record is touched.
  if (!value.IsMap()) value.Fail(type.FullName(), "expected a JSON object");
  // A server writes null for a value it does not have (the player's own id, an unknown country): the field
  // keeps its default, at any depth.
  engine::Data present = value;
  // Works on a copy, since the caller's value is const and the nulls are removed in place.
  DropNulls(present);
  // A newer server may send more than the record holds; only the known keys are read.
  std::vector<std::string> unknown;
  // Only the outermost keys are compared. Reading {"id":"7","rank":null,"level":3} into a UserInfo
  // leaves "id" and "level" after the nulls are gone; "level" is listed as unknown, and rank keeps
  // its default.
  for (const auto& [key, item] : present.Entries())
    if (!type.FindField(key)) unknown.push_back(key);
  NoObjects context;
  // The unknown keys are handed over so that the reader can tell them from the record's own
  // fields.
  type.ReadFields(record, present, context, unknown);
}

}  // namespace quenlo
