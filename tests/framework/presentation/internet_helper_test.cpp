// The connectivity check's probe against a loopback page, and the scope that paces its periodic form.

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "framework/core/safe_cancellation_scope.h"
#include "framework/presentation/internet/internet_helper.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/loopback_server.h"

namespace ostrel::test {

namespace {

class InternetHelperTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http = &runtime->AddModule(std::make_unique<engine::HttpClient>());
    ASSERT_NO_FATAL_FAILURE(server.Start(dataDir / "server", "support/probe_server.py", false));
  }
  std::string Address(const std::string& path) const { return "http://127.0.0.1:" + server.port + path; }
  /// Requests the page has answered so far.
  size_t Requests() const {
    std::ifstream in(dataDir / "server" / "lines");
    size_t count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
  }
  /// Runs frames, giving the transfer thread real time between them, until `done` or the cap.
  template <class Done>
  void FramesUntil(Done done, int cap = 600) {
    for (int i = 0; i < cap && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
  }
  engine::Task<bool> Probe(const std::string& address) {
    InternetHelper::SetProbeAddress(address);
    engine::Task<bool> probe = InternetHelper::CheckInternetWithoutView();
    FramesUntil([&] { return probe.IsCompleted(); });
    return probe;
  }

  engine::HttpClient* http = nullptr;
  vanter::test::LoopbackServer server;
};

engine::Task<> Pending(engine::CancellationToken token) {
  co_await engine::Seconds(100, token);
}
engine::Task<> Failing(engine::CancellationToken) {
  co_await engine::NextFrame{};
  throw std::runtime_error("boom");
}

}  // namespace

TEST_F(InternetHelperTest, OnlyAWholeSuccessfulAnswerCountsAsOnline) {
  struct Case {
    std::string path;
    bool online;
  } cases[] = {{"/", true}, {"/missing", false}, {"/broken", false}};
  for (const Case& c : cases) {
    engine::Task<bool> probe = Probe(Address(c.path));
    ASSERT_TRUE(probe.IsCompleted()) << c.path;
    EXPECT_EQ(probe.Result(), c.online) << c.path;
    EXPECT_EQ(InternetHelper::IsInternetAvailable(), c.online) << c.path;
  }
  const size_t answered = Requests();
  server.Stop();  // nobody listens on that port any more
  engine::Task<bool> refused = Probe(Address("/"));
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  EXPECT_EQ(answered, 3u);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);  // an unreachable page is not an error
}

TEST_F(InternetHelperTest, TheResultReadsFalseWhileAProbeIsInFlight) {
  ASSERT_TRUE(Probe(Address("/")).Result());
  engine::Task<bool> again = InternetHelper::CheckInternetWithoutView();
  EXPECT_FALSE(InternetHelper::IsInternetAvailable());
  FramesUntil([&] { return again.IsCompleted(); });
  EXPECT_TRUE(InternetHelper::IsInternetAvailable());
}

TEST_F(InternetHelperTest, AnEmptyAddressCountsAsOnlineWithoutARequest) {
  EXPECT_EQ(InternetHelper::ProbeAddress(), InternetHelper::kDefaultProbeAddress);
  engine::Task<bool> probe = Probe("");
  ASSERT_TRUE(probe.IsCompleted());
  EXPECT_TRUE(probe.Result());
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(InternetHelperTest, ThePeriodicCheckWaitsItsIntervalRunsOnceAtATimeAndStandsStillWhilePaused) {
  InternetHelper::SetProbeAddress(Address("/"));
  InternetHelper::CheckInternetAvailable();  // the first 5 s of game time
  FramesUntil([] { return false; }, 30);
  EXPECT_EQ(Requests(), 0u);

  Frames(5 * 60);
  server.Stop();  // offline: it retries every half second of game time for 5 s
  InternetHelper::CheckInternetAvailable();
  InternetHelper::CheckInternetAvailable();  // the second call does nothing while the first runs
  runtime->GetTime().timeScale = 0;
  FramesUntil([] { return false; }, 200);
  // Its spacing and window are game time: paused, the retries stand still and the run does not end.
  EXPECT_FALSE(InternetHelper::IsInternetAvailable());
  ASSERT_NO_FATAL_FAILURE(server.Start(dataDir / "again", "support/probe_server.py", false));
  InternetHelper::SetProbeAddress(Address("/"));
  InternetHelper::CheckInternetAvailable();  // still the same run
  FramesUntil([] { return false; }, 30);
  EXPECT_FALSE(InternetHelper::IsInternetAvailable());
  runtime->GetTime().timeScale = 1;
  FramesUntil([] { return InternetHelper::IsInternetAvailable(); });
  EXPECT_TRUE(InternetHelper::IsInternetAvailable());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

using SafeCancellationScopeTest = engine::test::EngineTest;

TEST_F(SafeCancellationScopeTest, RunsOneAtATimeKeepsItsSpacingAndSwallowsFailures) {
  std::vector<std::string> warnings;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  SafeCancellationScope scope;
  EXPECT_FALSE(scope.IsRunning());
  EXPECT_FALSE(scope.Token().CanBeCanceled());
  EXPECT_FALSE(scope.ShouldRun(5));  // counted from the start
  Frames(300);
  EXPECT_TRUE(scope.ShouldRun(5));

  scope.Run(Pending);
  const engine::CancellationToken first = scope.Token();
  EXPECT_TRUE(scope.IsRunning());
  EXPECT_FALSE(scope.ShouldRun(0));  // never while a run is pending
  scope.Run(Pending);                // cancels the first, quietly
  const engine::CancellationToken second = scope.Token();
  Frames(2);
  EXPECT_TRUE(first.IsCancellationRequested());
  EXPECT_FALSE(second.IsCancellationRequested());  // the first run's late end left it alone
  EXPECT_TRUE(scope.IsRunning());

  scope.CancelAndDispose();
  Frames(2);
  EXPECT_FALSE(scope.IsRunning());
  EXPECT_FALSE(scope.Token().CanBeCanceled());  // released when the run ended
  EXPECT_TRUE(warnings.empty());                // a cancellation is never reported

  scope.Run(Failing);
  Frames(3);
  EXPECT_FALSE(scope.IsRunning());
  EXPECT_EQ(warnings, (std::vector<std::string>{"[SafeCancellationScope] Exception: boom"}));
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  engine::Log::RemoveSink(sink);
}

}  // namespace ostrel::test
