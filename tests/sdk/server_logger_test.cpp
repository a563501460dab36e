/*
 * Runs the socket client against a real server process on the loopback address and checks both
 * ends of the conversation. What the server received is read back from its lines file, while the
 * client's side shows in its listeners, the stored preferences and the captured log text. The
 * server answers in real time but the client moves on with engine frames, so tests poll with
 * RunUntil instead of expecting a reply at once. Two virtual methods let derived fixtures repeat
 * the setup over TLS or with the packaged server.
 */
#include "sdk/server_logger.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/quenlo_config.h"
#include "sdk/remote_pref.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_server.h"

extern char** environ;

namespace quenlo::test {

using vanter::test::LoopbackServer;

/// The socket client against the loopback server of socket_server.py, started per test.
class ServerLoggerTest : public SdkTest {
 protected:
  // The base SetUp comes first because it names and empties the data folder into which the server
  // then writes its port, lines and certificate.
  void SetUp() override {
    SdkTest::SetUp();
    if (Packaged()) server.interpreter = "/usr/bin/python3";  // where the packaged server library is installed
    // The assertions inside Start only leave Start itself. This wrapper passes a failure on, so
    // SetUp ends here and the test body is not run without a server.
    ASSERT_NO_FATAL_FAILURE(
        server.Start(dataDir, Packaged() ? "sdk/socketio_server.py" : "sdk/socket_server.py", UseTls()));
    // The sink collects messages of every level in one text with no separators, which is enough
    // for the searches made in it.
    logSink = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { logText += text; });
  }
  // Read both when the server starts and when the client's address is built, so the two ends agree
  // on TLS.
  virtual bool UseTls() const { return false; }
  /// The packaged socket.io server in place of our own stand-in.
  virtual bool Packaged() const { return false; }
  // The sink goes first because it captures this fixture. The server stops before the base deletes
  // the folder it writes to.
  void TearDown() override {
    engine::Log::RemoveSink(logSink);
    server.Stop();
    SdkTest::TearDown();
  }
  // Creates the client without waiting for a connection, which suits tests where none may open.
  // The server must already have started, since the address uses its port.
  ServerLogger& CreateLogger() {
    QuenloConfig::CONFIG()->socketAddress =
        (UseTls() ? "wss" : "ws") + std::string("://127.0.0.1:") + port + "/socket.io/";
    engine::SceneObject& o = engine::Engine().ActiveScene().CreateObject("ServerLogger");
    return o.AddComponent<ServerLogger>();
  }
  // Waits until the server has recorded a session request and the client reports a connection, not
  // until the reply is in. Tests that need the token wait for it themselves. The lines file keeps
  // earlier sessions, so on a second start the count is already met and only the connection is
  // waited for.
  ServerLogger& StartLogger() {
    ServerLogger& logger = CreateLogger();
    EXPECT_TRUE(RunUntil([&] { return Count("MSG 42[\"init_session\"") >= 1 && logger.IsConnected(); })) << Dump();
    return logger;
  }
  /// Frames of 0.1 s until `done` holds, with a real-time limit; false when it never did.
  template <class F>
  bool RunUntil(F done, int maxFrames = 2000) {
    // The default of 2000 frames is 200 s of engine time but, at 2 ms of sleep each, only a little
    // over 4 s of real time. The pause gives the server process time to answer.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runtime->Frame(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The last frame may have brought the awaited reply, so the condition is tested once more.
    return done();
  }
  // Reads the file afresh on each call, so polling sees new lines. A file that does not exist yet
  // gives an empty list.
  std::vector<std::string> Lines() {
    std::ifstream in(dataDir / "lines");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string Dump() {
    std::string all = "server saw:\n";
    for (const std::string& l : Lines()) all += l.substr(0, 200) + "\n";
    return all + "log:\n" + logText;
  }
  // Matches only at the start of a line: rfind from position 0 cannot find the prefix further in.
  size_t Count(std::string_view prefix) {
    size_t n = 0;
    for (const std::string& l : Lines()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Gives an empty text when no line matches, which then fails the caller's comparison.
  std::string Last(std::string_view prefix) {
    std::string found;
    for (const std::string& l : Lines())
      if (l.rfind(prefix, 0) == 0) found = l;
    return found;
  }
  LoopbackServer server;
  // A reference and not a copy, so it shows the port found by Start and again the one found by
  // Restart.
  const std::string& port = server.port;
  int logSink = 0;
  std::string logText;
};

TEST_F(ServerLoggerTest, JoinsAnswersPingsAndOpensASessionWhoseTokenIsKeptButNeverLogged) {
  ServerLogger& logger = StartLogger();
  std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("GET /socket.io/?EIO=4&transport=websocket", 0), 0u) << lines[0];
  EXPECT_TRUE(RunUntil([&] { return Count("PONG") == 1 && RemotePref::Instance().AccessToken == "tok-1"; }));
  std::string init = Last("MSG 42[\"init_session\"");
  // The request is compared in pieces because the time zone and the package name between them are
  // not fixed by the test.
  std::string expectedStart = R"(MSG 42["init_session",{"accessToken":"","platform":4,"version":1,"timeZone":")";
  EXPECT_EQ(init.rfind(expectedStart, 0), 0u) << init;
  EXPECT_NE(init.find(R"(","advertId":"","remoteConfigId":0,"launchCount":1,"packageName":")"), std::string::npos)
      << init;
  EXPECT_NE(init.find(R"(","appId":1,"properties":[]}])"), std::string::npos) << init;
  EXPECT_EQ(RemotePref::Instance().UserInfo.id, "me");
  EXPECT_EQ(RemotePref::Instance().UserInfo.GetIntProperty("coins", 0), 12);
  // Shows that the reply was logged at all; without this the next check would also pass on an
  // empty log.
  EXPECT_NE(logText.find("OnInitSession: "), std::string::npos);
  EXPECT_EQ(logText.find("tok-1"), std::string::npos) << "the access token reached the log";
  EXPECT_TRUE(logger.IsConnected());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ServerLoggerTest, ASecondStartSendsTheStoredTokenAndALaunchCountOneHigher) {
  ServerLogger& first = StartLogger();
  // Without this wait the first client could be destroyed before its token is stored, and the
  // second would send an empty one.
  ASSERT_TRUE(RunUntil([] { return RemotePref::Instance().AccessToken == "tok-1"; }));
  engine::Engine().Destroy(first.Owner());
  runtime->Frame(0.1);
  StartLogger();
  // StartLogger is already satisfied by the first session's line, so the second request has to be
  // waited for here.
  ASSERT_TRUE(RunUntil([&] { return Count("MSG 42[\"init_session\"") == 2; }));
  std::string again = Last("MSG 42[\"init_session\"");
  EXPECT_EQ(again.rfind(R"(MSG 42["init_session",{"accessToken":"tok-1",)", 0), 0u) << again;
  EXPECT_NE(again.find(R"("launchCount":2,)"), std::string::npos) << again;
}

TEST_F(ServerLoggerTest, FocusLossThenPauseSendsTwoPlaySessionsWithTheSameGrowingTotals) {
  ServerLogger& logger = StartLogger();
  logger.AddGameSession({3, 1});
  // Losing focus sends the play session so far, [3,1]. The pause below sends it again with the
  // action added in between, [3,1,2].
  runtime->SetFocus(false);
  logger.AddGameSession({2});
  runtime->Frame(0.5);
  runtime->SetPaused(true);
  ASSERT_TRUE(RunUntil([&] { return Count("MSG 42[\"game_session\"") == 2 && logger.SessionId() == "gs-1"; }));
  std::vector<std::string> sessions;
  for (const std::string& l : Lines())
    if (l.rfind("MSG 42[\"game_session\"", 0) == 0) sessions.push_back(l);
  // The first message carries an empty session id because the server gives out gs-1 only in its
  // reply.
  EXPECT_NE(sessions[0].find(R"("launchCount":1,"sessionId":"","actions":[3,1]})"), std::string::npos) << sessions[0];
  EXPECT_NE(sessions[1].find(R"("actions":[3,1,2]})"), std::string::npos) << sessions[1];
  EXPECT_EQ(logger.SessionActions().size(), 3u) << "the play session is not reset";
  EXPECT_GT(logger.SessionTime(), 0.f);
}

TEST_F(ServerLoggerTest, LogsSendTheirPairsAsTextsPlusTheEventAndRefuseBadPairLists) {
  ServerLogger& logger = StartLogger();
  logger.Log("a", {std::string("a"), int32_t{1}});
  // A name without a value sends no message, and neither does the empty list below.
  logger.Log("lone", {std::string("a")});
  logger.Log("none", {});
  logger.LogIAP("gems_100", 1.99, "USD", "", {});
  logger.LogAdRevenue("house", 0.25, "EUR", {std::string("unit"), std::string("reward"), std::string("ok"), true});
  // A repeated key is refused in the call itself, before anything is sent.
  EXPECT_THROW(logger.Log("twice", {std::string("k"), 1, std::string("k"), 2}), std::invalid_argument);
  // Of the six calls only three may arrive: "a", the purchase and the ad revenue. A message from
  // one of the others would break the count and the order checked below.
  ASSERT_TRUE(RunUntil([&] { return Count("MSG 42[\"log\"") == 3; }));
  std::vector<std::string> logs;
  for (const std::string& l : Lines())
    if (l.rfind("MSG 42[\"log\"", 0) == 0) logs.push_back(l);
  EXPECT_EQ(logs[0], R"(MSG 42["log",{"a":"1","event":"a"}])");
  EXPECT_EQ(
      logs[1],
      R"(MSG 42["log",{"product_id":"gems_100","receipt":"","revenue":"1.99","currency":"USD","event":"in_app_purchase"}])");
  // Extra pairs go between the currency and the closing event name, and the flag is written as
  // "True".
  EXPECT_EQ(
      logs[2],
      R"(MSG 42["log",{"source":"house","revenue":"0.25","currency":"EUR","unit":"reward","ok":"True","event":"ad_revenue"}])");
}

TEST_F(ServerLoggerTest, FacadeRequestsWaitForStartUpAndEveryCallbackHearsEveryLaterReply) {
  int early = 0;
  // Before start-up the callback gets a null reply within the call, so the later callbacks may
  // read their reply only because Start has run by then.
  QuenloSdk::GetMyRank(1, {}, [&](const SCMyRank* reply) { early += reply == nullptr; });
  EXPECT_EQ(early, 1) << "called at once with nothing before start-up";
  Start();
  ServerLogger& logger = StartLogger();
  logger.Register(&logger);  // already registered: its handlers stay single
  std::vector<std::string> heard;
  // Callbacks stay registered after their own reply. No frame runs between the two requests, so
  // both are in place when the replies for boards 4 and 5 come in, which makes four entries: a4,
  // b4, a5, b5.
  QuenloSdk::GetMyRank(4, {"coins"},
                       [&](const SCMyRank* r) { heard.push_back("a" + std::to_string(r->leaderBoardId)); });
  QuenloSdk::GetNearbyMyRank(5, 2, 3, {},
                             [&](const SCMyRank* r) { heard.push_back("b" + std::to_string(r->leaderBoardId)); });
  std::vector<std::string> top;
  QuenloSdk::GetTopRank(2, 3, {}, [&](const SCLeaderBoard* r) {
    for (const UserInfo& u : r->userInfos) top.push_back(u.id);
  });
  std::string who;
  QuenloSdk::GetUserInfo(std::string("p7"), {"coins"}, [&](const SCUserInfo* r) { who = r->userInfo.id; });
  QuenloSdk::UpdateUserInfo({std::string("name"), std::string("Ann")});
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 4 && top.size() == 3 && !who.empty(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"a4", "b4", "a5", "b5"}));
  EXPECT_EQ(top, (std::vector<std::string>{"p0", "p1", "p2"}));
  EXPECT_EQ(who, "p7");
  EXPECT_EQ(Last("MSG 42[\"my_rank\""), R"(MSG 42["my_rank",{"leaderBoardId":5,"above":2,"below":3,"properties":[]}])");
  // The top three are asked for as a range from 0 to 3 whose end is not included: p0, p1 and p2.
  EXPECT_EQ(Last("MSG 42[\"leader_board\""),
            R"(MSG 42["leader_board",{"leaderBoardId":2,"from":0,"to":3,"properties":[]}])");
  EXPECT_EQ(Last("MSG 42[\"update_property\""),
            R"(MSG 42["update_property",{"keyValues":{"name":"Ann"},"properties":[]}])");
}

TEST_F(ServerLoggerTest, MalformedAndOversizedFramesAreRefusedAndTheClientReconnects) {
  ServerLogger& logger = StartLogger();
  std::vector<int> boards;
  logger.OnMyRank.Add([&](const SCMyRank& r) { boards.push_back(r.leaderBoardId); });
  // Makes the server answer with its set of broken frames, among them one valid reply for board 9.
  logger.Send("bad_frames", engine::Data::Map());
  // The oversized message closes the connection; the client comes back and opens a session again.
  ASSERT_TRUE(RunUntil([&] { return Count("GET ") == 2 && Count("MSG 42[\"init_session\"") == 2; }));
  ASSERT_TRUE(RunUntil([&] { return logger.IsConnected(); }));
  EXPECT_EQ(boards, std::vector<int>{9}) << "only the one well-formed reply reached the listeners";
  EXPECT_EQ(engine::Log::ErrorCount(), 2) << "the two replies that do not read as records";
  // The error count above covers just the two unreadable replies, so the size limit message is
  // logged without counting as an error.
  EXPECT_NE(logText.find("over the size limit"), std::string::npos);
  // The second session opens on the new connection (a heartbeat answer may come before or after it).
  const std::vector<std::string> lines = Lines();
  // Gives the index of the last matching line, or -1. The test in the loop comes before the
  // decrement, so the unsigned index stops at 0 without wrapping. Both searches use one snapshot
  // of the lines, which keeps their indexes comparable.
  auto lastWith = [&](std::string_view prefix) {
    for (size_t i = lines.size(); i-- > 0;)
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(lastWith("MSG 42[\"init_session\""), lastWith("GET ")) << Dump();
  engine::Log::ResetCounts();
}

TEST_F(ServerLoggerTest, WithNoAddressNothingConnectsAndNothingIsSent) {
  QuenloConfig::CONFIG()->socketAddress.clear();
  engine::SceneObject& o = engine::Engine().ActiveScene().CreateObject("ServerLogger");
  ServerLogger& logger = o.AddComponent<ServerLogger>();
  Frames(5);
  logger.Log("a", {std::string("a"), 1});
  logger.GetMyRank(1, 0, 0, {});
  Frames(5);
  EXPECT_EQ(logger.GetSocketManager(), nullptr);
  EXPECT_FALSE(logger.IsConnected());
  // The fixture's server is running during this test, so an empty record means the client never
  // dialled it.
  EXPECT_TRUE(Lines().empty());
}

// Serves the self-signed certificate that the server start writes to cert.pem, which the client
// refuses unless it is told to trust that file.
class ServerLoggerTlsTest : public ServerLoggerTest {
  bool UseTls() const override { return true; }
};

TEST_F(ServerLoggerTlsTest, AnUntrustedCertificateIsRefusedBeforeAnythingIsSent) {
  // StartLogger would not do here, as it waits for a session that must not open.
  ServerLogger& logger = CreateLogger();
  ASSERT_TRUE(RunUntil([&] { return logText.find("secure handshake failed") != std::string::npos; })) << Dump();
  Frames(5);
  EXPECT_FALSE(logger.IsConnected());
  EXPECT_TRUE(Lines().empty()) << "nothing got past the handshake";
}

TEST_F(ServerLoggerTlsTest, ATrustedCertificateCarriesTheSession) {
  // The test's own certificate stands in for an authority the device trusts.
  ::setenv("SSL_CERT_FILE", (dataDir / "cert.pem").c_str(), 1);
  // The variable belongs to the whole process, so it is set only until the connection stands and
  // cannot make later tests trust this certificate.
  StartLogger();
  ::unsetenv("SSL_CERT_FILE");
  EXPECT_TRUE(RunUntil([] { return RemotePref::Instance().AccessToken == "tok-1"; })) << Dump();
}

/// The same client against a server it was not written beside: the packaged socket.io server library, over ws
/// and wss.
class PackagedServerTest : public ServerLoggerTest, public testing::WithParamInterface<bool> {
 protected:
  bool UseTls() const override { return GetParam(); }
  bool Packaged() const override { return true; }
  // The certificate exists only after the base SetUp has started the server. No client has been
  // created yet, so the trust is in place before the first handshake.
  void SetUp() override {
    ServerLoggerTest::SetUp();
    // The test's own certificate stands in for an authority the device trusts.
    if (UseTls()) ::setenv("SSL_CERT_FILE", (dataDir / "cert.pem").c_str(), 1);
  }
  // The trust lasts for the whole test because a reconnection makes a new handshake. Clearing a
  // variable that was not set, as in the ws run, does no harm.
  void TearDown() override {
    ::unsetenv("SSL_CERT_FILE");
    ServerLoggerTest::TearDown();
  }
};

TEST_P(PackagedServerTest, OpensASessionAnswersHeartbeatsAndEveryRequestHearsItsReply) {
  ServerLogger& logger = StartLogger();
  EXPECT_EQ(Lines()[0].rfind("GET /socket.io/?EIO=4&transport=websocket", 0), 0u) << Lines()[0];
  ASSERT_TRUE(RunUntil([] { return RemotePref::Instance().AccessToken == "tok-1"; })) << Dump();
  EXPECT_EQ(RemotePref::Instance().UserInfo.GetIntProperty("coins", 0), 12);
  EXPECT_EQ(logText.find("tok-1"), std::string::npos) << "the access token reached the log";
  EXPECT_TRUE(RunUntil([&] { return Count("PONG") >= 3; })) << "the server's heartbeats are answered";

  // All listeners write to one list, so a single comparison checks the contents of the replies and
  // their order.
  std::vector<std::string> heard;
  logger.OnMyRank.Add([&](const SCMyRank& r) { heard.push_back("my_rank " + std::to_string(r.leaderBoardId)); });
  logger.OnLeaderBoard.Add([&](const SCLeaderBoard& r) {
    heard.push_back("leader_board " + std::to_string(r.userInfos.size()) + " " + r.userInfos.back().id);
  });
  logger.OnRangeBoard.Add([&](const SCRangeBoard& r) {
    heard.push_back("range_board " + std::to_string(r.offset) + " " + r.userInfos.front().id);
  });
  logger.OnUpdateRank.Add([&](const SCUpdateRank& r) {
    heard.push_back("update_rank " + r.id + " " + std::to_string(r.rank) + "/" + std::to_string(r.total));
  });
  logger.OnRankNotify.Add([&](const SCRankNotify& r) { heard.push_back("rank_notify " + r.above.id); });
  logger.OnUserInfo.Add([&](const SCUserInfo& r) { heard.push_back("user_info " + r.userInfo.id); });
  logger.Log("level_end", {std::string("level"), 3});
  logger.GetMyRank(4, 1, 2, {"coins"});
  logger.GetLeaderBoard(2, 0, 3, {});
  logger.GetRangeBoard(6, 1.5, true, 9.5, false, 2, 2, {});
  logger.FetchRank(3, "p7");
  logger.GetUserInfo("p7", {});
  // No id asks for the player's own record: it is sent as null and answered with "me".
  logger.GetUserInfo(std::nullopt, {});
  logger.UpdateProperty({std::string("name"), std::string("Ann")});
  // Sends the play session whose reply sets the session id awaited next.
  runtime->SetFocus(false);
  // Six of the requests are answered but seven entries are expected, since a rank_notify follows
  // the update_rank reply. Log and UpdateProperty add nothing to the list.
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 7 && logger.SessionId() == "gs-1"; })) << Dump();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"my_rank 4", "leader_board 3 p2", "range_board 2 r2", "update_rank p7 7/120",
                                      "rank_notify p6", "user_info p7", "user_info me"}));
  // The two range_board pieces have no comma between them and join into one text. Each text runs
  // to the closing bracket, so a match covers the whole message.
  for (const char* sent : {
           R"(MSG 42["log",{"level":"3","event":"level_end"}])",
           R"(MSG 42["my_rank",{"leaderBoardId":4,"above":1,"below":2,"properties":["coins"]}])",
           R"(MSG 42["leader_board",{"leaderBoardId":2,"from":0,"to":3,"properties":[]}])",
           R"(MSG 42["range_board",{"leaderBoardId":6,"startScore":1.5,"startScoreInclusive":true,"endScore":9.5,)"
           R"("endScoreInclusive":false,"offset":2,"count":2,"properties":[]}])",
           R"(MSG 42["fetch_rank",{"leaderBoardId":3,"userId":"p7"}])",
           R"(MSG 42["user_info",{"userId":"p7","properties":[]}])",
           R"(MSG 42["user_info",{"userId":null,"properties":[]}])",
           R"(MSG 42["update_property",{"keyValues":{"name":"Ann"},"properties":[]}])",
       })
    EXPECT_EQ(Count(sent), 1u) << sent << "\n" << Dump();
  EXPECT_EQ(Count("MSG 42[\"game_session\""), 1u);
  EXPECT_TRUE(logger.IsConnected());
  EXPECT_EQ(engine::Log::ErrorCount(), 0) << logText;
}

TEST_P(PackagedServerTest, ComesBackAfterTheServerRestartsOnTheSamePortAndSendsWhatWaited) {
  ServerLogger& logger = StartLogger();
  ASSERT_TRUE(RunUntil([] { return RemotePref::Instance().AccessToken == "tok-1"; })) << Dump();
  // A copy, because port itself is cleared and read again during the restart.
  const std::string before = port;
  server.Stop();
  // The client must have noticed the loss before the next call, so that the message is logged
  // while disconnected and has to wait.
  ASSERT_TRUE(RunUntil([&] { return !logger.IsConnected(); })) << Dump();
  logger.Log("while_down", {std::string("k"), std::string("v")});
  // The condition never holds, so this simply runs 40 frames, 4 s of engine time, and its result
  // is not needed.
  RunUntil([] { return false; }, 40);  // a few refused attempts, each waiting longer than the last
  // A restart keeps the earlier certificate, so the wss run can still verify the server.
  ASSERT_NO_FATAL_FAILURE(server.Restart());
  EXPECT_EQ(port, before);
  ASSERT_TRUE(RunUntil([&] { return logger.IsConnected() && Count("MSG 42[\"init_session\"") == 2; })) << Dump();
  ASSERT_TRUE(RunUntil([&] { return Count(R"(MSG 42["log",{"k":"v","event":"while_down"}])") == 1; })) << Dump();
  std::vector<std::string> gets;
  for (const std::string& l : Lines())
    if (l.rfind("GET ", 0) == 0) gets.push_back(l);
  // The refused attempts reached no server and left no line, so only the first connection and the
  // successful return are recorded.
  ASSERT_EQ(gets.size(), 2u) << Dump();
  EXPECT_NE(gets[1].find("&session="), std::string::npos) << "the reconnection carries its socket id: " << gets[1];
  std::string again = Last("MSG 42[\"init_session\"");
  EXPECT_EQ(again.rfind(R"(MSG 42["init_session",{"accessToken":"tok-1",)", 0), 0u) << again;
}

// Runs each test of the fixture twice, with false named ws and true named wss.
INSTANTIATE_TEST_SUITE_P(WsAndWss, PackagedServerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "wss" : "ws"; });

}  // namespace quenlo::test
