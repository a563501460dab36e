// The store review prompt against the local review service: a launch uses prepared information once, a newer
// call cancels the running one, and every failure ends on the store page instead.

#include "framework/presentation/store/app_store.h"

#include <gtest/gtest.h>

#include "framework/core/c_factory.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel {
namespace {

class AppStoreTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    service = std::make_shared<engine::LocalStoreReview>();
    AppStore::SetService(service);
  }
  std::shared_ptr<engine::LocalStoreReview> service;
};

TEST_F(AppStoreTest, ALaunchUsesThePreparedInformationOnceAndTheNextRequestsAgain) {
  AppStore::Init();
  Frames(2);
  ASSERT_TRUE(AppStore::s_reviewInfo().has_value());
  AppStore::Review();
  Frames(2);
  EXPECT_EQ(service->requests, 1);
  EXPECT_EQ(service->launches, (std::vector<std::string>{"review-1"}));
  EXPECT_FALSE(AppStore::s_reviewInfo().has_value());
  AppStore::Review();
  Frames(3);
  EXPECT_EQ(service->requests, 2);
  EXPECT_EQ(service->launches, (std::vector<std::string>{"review-1", "review-2"}));
  EXPECT_TRUE(service->storePages.empty());
}

TEST_F(AppStoreTest, AReviewBeforeThePreparationAnsweredCancelsItAndRequestsAgain) {
  service->holdAnswers = true;
  AppStore::Init();
  Frames(1);
  AppStore::Review();
  Frames(1);
  EXPECT_EQ(service->requests, 2);
  service->AnswerHeld();
  Frames(2);
  // The first answer went to a cancelled request; the launch took the second.
  ASSERT_EQ(service->launches, (std::vector<std::string>{"review-2"}));
  service->AnswerHeld();
  Frames(2);
  EXPECT_TRUE(service->storePages.empty());
  EXPECT_FALSE(AppStore::s_reviewInfo().has_value());
}

TEST_F(AppStoreTest, FailuresOpenTheStorePage) {
  const std::string page = CFactory::StorePageAddress();
  EXPECT_EQ(page.rfind("https://", 0), 0u);
  EXPECT_NE(page.find("?id="), std::string::npos);
  EXPECT_NE(page.find("?id=") + 4, page.size());  // the identifier follows

  service->requestFailures = 2;  // Init's request, and the launch's own
  AppStore::Init();
  Frames(2);
  EXPECT_FALSE(AppStore::s_reviewInfo().has_value());
  AppStore::Review();
  Frames(3);
  EXPECT_TRUE(service->launches.empty());
  EXPECT_EQ(service->storePages, (std::vector<std::string>{page}));

  service->launchFailures = 1;
  AppStore::Review();
  Frames(3);
  EXPECT_EQ(service->launches.size(), 1u);
  EXPECT_EQ(service->storePages, (std::vector<std::string>{page, page}));
}

}  // namespace
}  // namespace ostrel
