#pragma once
// An engine on a manual wall clock with the shipped SDK settings, the local services and a fresh data folder.

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/preferences.h"
#include "engine/services/local_ads_mediation.h"
#include "sdk/analytics_manager.h"
#include "sdk/quenlo_sdk.h"
#include "tests/engine/engine_fixture.h"

namespace quenlo::test {

class SdkTest : public ::testing::Test {
 protected:
  static constexpr int64_t kStartMs = 1'800'000'000'000;  // the device's first start
  void SetUp() override {
    engine::Log::ResetCounts();
    dataDir =
        std::filesystem::temp_directory_path() / ("vanter-sdk-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    clock = std::make_shared<engine::ManualClock>(kStartMs);
    engine::RuntimeSettings settings;
    settings.dataDir = dataDir.string();
    settings.clock = clock;
    runtime = std::make_unique<engine::Runtime>(settings);
    mediation = std::make_shared<engine::LocalAdsMediation>();
    SdkServices services;
    services.mediation = mediation;
    SdkServices::Set(services);
  }
  void TearDown() override {
    mediation.reset();
    runtime.reset();
    std::filesystem::remove_all(dataDir);
  }
  /// Starts the SDK as the splash does, `secondsSinceFirstStart` after the device's first start.
  void Start(double secondsSinceFirstStart = 0) {
    engine::Preferences::SetString("pref_time_first_open", std::to_string(kStartMs / 1000));
    clock->Advance(secondsSinceFirstStart);
    QuenloSdk::InitOnStartup();
  }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) runtime->Frame(seconds);
  }
  std::unique_ptr<engine::Runtime> runtime;
  std::shared_ptr<engine::ManualClock> clock;
  std::shared_ptr<engine::LocalAdsMediation> mediation;
  std::filesystem::path dataDir;
};

}  // namespace quenlo::test
