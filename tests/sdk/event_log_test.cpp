/*
 * Runs the event log against a real local HTTP server that writes the requests it gets to a file,
 * and compares those lines with the expected URLs. Each test sets the host, starts the SDK, then
 * steps frames with short real sleeps, because replies come in real time while retries follow the
 * frames. The first request opens a session; logs made earlier wait in a queue. Later tests cover
 * value encoding and the queue's bound without the server.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/net/http.h"
#include "sdk/quenlo_config.h"
#include "sdk/sample_records.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_server.h"

extern char** environ;

namespace quenlo::test {

using vanter::test::LoopbackServer;

/// The event log against the loopback server of log_server.py, started per test.
class EventLogTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    runtime->AddModule(std::make_unique<engine::HttpClient>());
    // UseTls() is virtual and is called here rather than in a constructor, so the TLS fixture's
    // override takes effect.
    ASSERT_NO_FATAL_FAILURE(server.Start(dataDir, "sdk/log_server.py", UseTls()));
  }
  virtual bool UseTls() const { return false; }
  void TearDown() override {
    // The server was started with dataDir, so it stops before the base fixture is taken down.
    server.Stop();
    SdkTest::TearDown();
  }
  /// Starts the SDK with the log host at `path` on the server.
  void StartWithHost(const std::string& path) {
    // The host has to be in the config before Start(), which sends the first request to it. The
    // path becomes part of the base address, so "/first" leads to requests such as
    // /first/session_start.
    QuenloConfig::CONFIG()->logHost = (UseTls() ? "https" : "http") + std::string("://127.0.0.1:") + port + path;
    Start();
  }
  /// Runs frames of `step` game seconds until `lines` requests have arrived (or a real-time limit).
  std::vector<std::string> RunUntil(size_t lines, double step = 0.1, int maxFrames = 3000) {
    // Returns whatever has arrived when the frames run out, so callers check the size before they
    // index. The defaults allow 3000 frames of 0.1 s, or 300 game seconds in at least 6 real ones.
    std::vector<std::string> got;
    for (int i = 0; i < maxFrames; ++i) {
      runtime->Frame(step);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      got = Lines();
      // The line count alone is not enough: the server has a request's line before the client has
      // its reply, so the session may still be closed at that moment.
      if (got.size() >= lines && !QuenloLog::Instance()->SessionId().value_or("").empty()) break;
    }
    return got;
  }
  // Reads the whole file again on each call; a file that does not exist yet gives an empty list.
  std::vector<std::string> Lines() {
    std::ifstream in(dataDir / "lines");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string Client() { return QuenloLog::Instance()->ClientId(); }
  LoopbackServer server;
  // Bound to the server's own string, so it shows the port once Start has filled it in. It must
  // stay declared after server.
  const std::string& port = server.port;
};

TEST_F(EventLogTest, LogsQueuedBeforeTheSessionGoOutInOrderAfterARedirect) {
  StartWithHost("/first");
  runtime->GetTime().unscaledTime = 1;  // past the advertisement log's gate
  QuenloSdk::LogEvent("a", {std::string("k"), std::string("x y;z")});
  QuenloSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "UI_Popup_ShopWing_Close");
  // Two session starts, the first one redirected, plus the two queued logs make four lines.
  auto lines = RunUntil(4);
  ASSERT_EQ(lines.size(), 4u);
  std::string client = Client();
  EXPECT_EQ(client.size(), 24u);
  EXPECT_EQ(lines[0], "/first/session_start/vnth/" + client + "?version=_i1&platform=_i4");
  EXPECT_EQ(lines[1], "/moved/session_start/vnth/" + client + "?version=_i1&platform=_i4");
  // Queued logs keep the base address they were made with.
  EXPECT_EQ(lines[2], "/first/log/vnth/" + client + "/log_evt?k=x+y%3bz&eventName=a&countPlay=_i0");
  EXPECT_EQ(lines[3], "/first/log/vnth/" + client +
                          "/log_ads?type=INTERSTITIAL&state=SHOW&placement=UI_Popup_ShopWing_Close&countPlay=_i0");
  EXPECT_EQ(engine::Preferences::GetString(QuenloLog::CLIENT_ID), client);  // kept for the next run
}

TEST_F(EventLogTest, AQueuedLogWithNoReplyIsTriedSixTimesThenDroppedAndTheNextGoesOut) {
  StartWithHost("");
  QuenloSdk::LogEvent("fail", {std::string("lone")});  // the lone key is dropped
  QuenloSdk::LogEvent("after");
  // One session start, six tries of "fail" and one "after" make eight. The larger step of 0.25 s
  // lets the waits between tries pass in fewer frames.
  auto lines = RunUntil(8, 0.25);
  ASSERT_EQ(lines.size(), 8u) << testing::PrintToString(lines);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(lines[i], "/log/vnth/" + Client() + "/log_evt?eventName=fail&countPlay=_i0");
  EXPECT_EQ(lines[7], "/log/vnth/" + Client() + "/log_evt?eventName=after&countPlay=_i0");
}

TEST_F(EventLogTest, TheServerSwitchesLoggingOff) {
  StartWithHost("");
  // Waits for the open session, so that "off" is the second line.
  RunUntil(1);
  QuenloSdk::LogEvent("off");
  RunUntil(2);
  // The server has the line; its answer that switches logging off arrives a little later.
  for (int i = 0; i < 2500 && !QuenloLog::Instance()->IsLogDisabled(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(QuenloLog::Instance()->IsLogDisabled());
  QuenloSdk::LogEvent("later");
  // Gives a wrongly sent "later" about 60 ms to reach the server before the count is taken.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Lines().size(), 2u) << testing::PrintToString(Lines());
}

TEST_F(EventLogTest, ARedirectToAnythingButHttpCountsAsNoReply) {
  StartWithHost("");
  RunUntil(1);
  QuenloSdk::LogEvent("ftp");
  auto lines = RunUntil(3, 0.25);
  // The session start, the direct send and one repeat from the queue. Equal lines show that the
  // repeat uses the same URL.
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[1], lines[2]);  // sent directly, then again from the queue
}

TEST_F(EventLogTest, PropertiesAreSetAndReadBackOnceTheSessionIsOpen) {
  StartWithHost("");
  std::vector<std::optional<GetPropertiesResponse<SlotData>>> replies;
  auto collect = [&replies](std::optional<GetPropertiesResponse<SlotData>> r) { replies.push_back(std::move(r)); };
  QuenloLog::GetProperties<SlotData>(collect, {"name"});  // before the session: answered at once
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]->status, 1);
  EXPECT_EQ(replies[0]->message, "Session null. Call Start first");

  QuenloLog::SetProperties({std::string("level"), int32_t{4}});  // queued until the session
  // The session start and then the queued property request.
  RunUntil(2);
  QuenloLog::GetProperties<SlotData>(collect, {});  // no keys: nothing sent, no answer
  QuenloLog::GetProperties<SlotData>(collect, {"name", "a b"});
  for (int i = 0; i < 2500 && replies.size() < 2; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto lines = Lines();
  // Three lines and not four: the call without keys sent nothing. The two replies counted below
  // show that it was not answered either.
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[1], "/set/vnth/" + Client() + "?level=_i4");
  EXPECT_EQ(lines[2], "/get/vnth/" + Client() + "?keys=_Sname;a+b");
  ASSERT_EQ(replies.size(), 2u);
  ASSERT_TRUE(replies[1]);
  EXPECT_EQ(replies[1]->status, 0);
  EXPECT_EQ(replies[1]->clientData.name, "stored");
  EXPECT_EQ(replies[1]->clientData.bone, "spine");
}

// Reruns nothing from the parent's tests; the override switches both the server and the host
// address to TLS.
class EventLogTlsTest : public EventLogTest {
  bool UseTls() const override { return true; }
};

TEST_F(EventLogTlsTest, AnUntrustedCertificateIsRefused) {
  StartWithHost("");
  // Half a second of real time and ten game seconds, enough for a handshake to be tried and
  // refused on the local machine.
  for (int i = 0; i < 100; ++i) {
    Frames(1, 0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(QuenloLog::Instance()->SessionId());
  EXPECT_TRUE(Lines().empty());  // no request got past the handshake
}

// The prefix names the type: a lower-case letter for a single value, an upper-case one for a list,
// none for plain text. List items are joined with ";", so a ";" inside an item has to be escaped:
// {"a b", "c;d"} becomes _Sa+b;c%3bd, which still splits into two.
TEST(EventLogValuesTest, ValuesTravelTyped) {
  struct Case {
    LogValue value;
    const char* text;
  };
  const Case cases[] = {{true, "_bTrue"},
                        {int32_t{3}, "_i3"},
                        {int64_t{3}, "_l3"},
                        {0.5, "_d0.5"},
                        {1.5f, "_f1.5"},
                        {std::string("a b;c/é"), "a+b%3bc%2f%c3%a9"},
                        {std::vector<int32_t>{1, 2, 3}, "_I1;2;3"},
                        {std::vector<bool>{true, false}, "_BTrue;False"},
                        {std::vector<double>{0.5, 2}, "_D0.5;2"},
                        {std::vector<std::string>{"a b", "c;d"}, "_Sa+b;c%3bd"}};
  for (const Case& c : cases) EXPECT_EQ(QuenloLog::ConvertValue(c.value), c.text) << c.text;
  // With no pairs the URL gets no "?" at all.
  EXPECT_EQ(QuenloLog::BuildUrl("http://h", "log/t/c/e", {}), "http://h/log/t/c/e");
  // A key is taken as its text; given twice it keeps its place and takes the later value.
  EXPECT_EQ(QuenloLog::BuildUrl("http://h", "p",
                                {std::string("a"), int32_t{1}, int32_t{7}, true, std::string("a"), int32_t{2}}),
            "http://h/p?a=_i2&7=_bTrue");
}

TEST_F(SdkTest, WithNoLogHostNothingIsSentAndTheQueueStaysBounded) {
  Start();
  for (int i = 0; i < 500; ++i) QuenloSdk::LogEvent("e" + std::to_string(i));
  const auto& pending = QuenloLog::Instance()->Pending();
  // No session can open without a host, so all 500 events would pile up. The queue stays at its
  // limit and still ends with the newest event, e499.
  ASSERT_EQ(pending.size(), QuenloLog::kMaxQueued);
  EXPECT_NE(pending.back().url.find("eventName=e499"), std::string::npos);
}

}  // namespace quenlo::test
