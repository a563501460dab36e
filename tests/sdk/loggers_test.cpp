/*
 * Sends events through the log fan-out and reads back what each logger wrote to its own JSON lines
 * file. The fan-out passes a call to the loggers on its scene object, then each logger decides
 * whether and how to write it. Further loggers can be added by hand, and a destroyed one must no
 * longer be reached.
 */
#include <fstream>

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/analytics_logger.h"
#include "sdk/attribution_logger.h"
#include "sdk/quenlo_logger.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

/// The log fan-out on one object with an analytics and an attribution logger, the SDK started.
class LoggersTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The SDK is started before the loggers are made, so they can write as soon as a test logs.
    Start();
    engine::SceneObject& o = engine::Engine().ActiveScene().CreateObject("QuenloLogger");
    o.AddComponent<AnalyticsLogger>();
    auto& attribution = o.AddComponent<AttributionLogger>();
    // Attribution takes just the events listed here. The purchase has its own entry because LogIAP
    // reaches this logger as "in_app_purchase".
    attribution.eventToTokens = {{"level_up", "tk01"}, {"in_app_purchase", "iap1"}};
    fanOut = &o.AddComponent<QuenloLogger>();
  }
  // Opens the file afresh on each call, so lines added since the last call are seen.
  std::vector<std::string> Lines(const char* file) {
    std::ifstream in(dataDir / file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  QuenloLogger* fanOut = nullptr;
};

TEST_F(LoggersTest, EachLoggerOnTheObjectGetsTheEventItTakes) {
  ASSERT_EQ(QuenloLogger::Instance(), fanOut);
  size_t analyticsBefore = Lines("analytics.jsonl").size();
  fanOut->Log("level_up", {std::string("level"), int32_t{3}, std::string("mode"), std::string("fast")});
  // Three items cannot form key and value pairs. Analytics keeps the event and drops the list;
  // attribution drops the event, which has no token.
  fanOut->Log("unmapped", {std::string("odd"), int32_t{1}, std::string("lone")});
  fanOut->LogIAP("gems_100", 1.99, "USD", "receipt", {});

  auto analytics = Lines("analytics.jsonl");
  // Three calls but two new lines: the purchase goes to attribution and leaves no line in
  // analytics.
  ASSERT_EQ(analytics.size(), analyticsBefore + 2);
  // The number stays a number in the analytics JSON, without quotes.
  EXPECT_NE(analytics[analyticsBefore].find(R"("level":3)"), std::string::npos) << analytics[analyticsBefore];
  EXPECT_NE(analytics[analyticsBefore].find(R"("mode":"fast")"), std::string::npos);
  EXPECT_EQ(analytics[analyticsBefore + 1].find("odd"), std::string::npos);  // an odd list: the bare event

  auto attribution = Lines("attribution.jsonl");
  ASSERT_EQ(attribution.size(), 2u) << testing::PrintToString(attribution);  // the unmapped event is dropped
  EXPECT_NE(attribution[0].find(R"("token":"tk01")"), std::string::npos) << attribution[0];
  EXPECT_NE(attribution[0].find(R"(["mode","fast"])"), std::string::npos);
  EXPECT_NE(attribution[1].find(R"("token":"iap1")"), std::string::npos) << attribution[1];
  EXPECT_NE(attribution[1].find(R"(["product_id","gems_100"])"), std::string::npos);
  EXPECT_NE(attribution[1].find(R"("revenue":1.99)"), std::string::npos);
}

TEST_F(LoggersTest, AnAddedLoggerIsCalledInOrderAndADestroyedOneIsSkipped) {
  // Recorders share one list, so the order of calls across loggers can be compared, not just the
  // calls each one got.
  struct Recorder : ILogger {
    std::vector<std::string>* calls;
    std::string name;
    Recorder(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void Log(const std::string& e, const LogPairs&) override { calls->push_back(name + ":" + e); }
    void LogAdRevenue(const std::string& s, double, const std::string&, const LogPairs&) override {
      calls->push_back(name + ":" + s);
    }
    void LogIAP(const std::string&, double, const std::string&, const std::string&, const LogPairs&) override {}
  };
  std::vector<std::string> calls;
  Recorder first(&calls, "first"), second(&calls, "second");
  fanOut->AddLogger(first);
  fanOut->AddLogger(second);
  // Added a second time on purpose: duplicates are kept, so first is called twice per event,
  // before and after second.
  fanOut->AddLogger(first);
  fanOut->Log("e", {});
  fanOut->LogAdRevenue("house", 0.01, "USD", {});
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first:e", "second:e", "first:e", "first:house", "second:house", "first:house"}));

  size_t before = Lines("attribution.jsonl").size();
  engine::Engine().Destroy(fanOut->GetComponent<AttributionLogger>());
  // Lets a frame pass after Destroy before the next event is logged.
  Frames(1);
  // "level_up" has a token, so a logger still in reach would have added a line.
  fanOut->Log("level_up", {});
  EXPECT_EQ(Lines("attribution.jsonl").size(), before);
}

}  // namespace quenlo::test
