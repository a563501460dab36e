/*
 * Runs the review flow as background tasks that wait for a store operation to report that it is
 * done. Init and Review share one cancellation source, so starting either stops the other, and the
 * review information passes between them in the resettable state. A failure during Review ends at
 * the store page, while a failed Init only leaves the information empty.
 */
#include "framework/presentation/store/app_store.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/core/c_factory.h"
#include "framework/presentation/button/ui_button_base.h"

namespace ostrel {

namespace {
struct State {
  std::shared_ptr<engine::IStoreReview> s_reviewManager;
  std::optional<std::string> s_reviewInfo;
  std::shared_ptr<engine::CancellationSource> s_cts;
};
State& GetState() {
  return engine::ResettableState<State>();
}

engine::IStoreReview& Manager() {
  State& s = GetState();
  if (!s.s_reviewManager) s.s_reviewManager = std::make_shared<engine::LocalStoreReview>(&OpenURL);
  return *s.s_reviewManager;
}

/// Cancels the running request or launch and hands out the token of a new one.
engine::CancellationToken Restart() {
  State& s = GetState();
  if (s.s_cts) s.s_cts->Cancel();
  s.s_cts = std::make_shared<engine::CancellationSource>();
  return s.s_cts->Token();
}
}  // namespace

void AppStore::SetService(std::shared_ptr<engine::IStoreReview> service) {
  // Passing null makes the next use create the local service again.
  GetState().s_reviewManager = std::move(service);
}

const std::optional<std::string>& AppStore::s_reviewInfo() {
  return GetState().s_reviewInfo;
}

void AppStore::Init() {
  InitAndroidReview(Restart()).Forget();
}

void AppStore::Review() {
  LaunchAndroidReview(Restart()).Forget();
}

void AppStore::OpenStore() {
  std::string address = CFactory::StorePageAddress();
  if (!Manager().OpenStorePage(address)) engine::Log::Warning("the store page {} could not be opened", address);
}

engine::Task<> AppStore::InitAndroidReview(engine::CancellationToken token) {
  std::shared_ptr<engine::StoreReviewOperation> request = Manager().RequestReviewFlow();
  co_await engine::Until([request] { return request->done; }, token);
  // Fetched after the wait, since the state may have been reset in the meantime; a cancelled wait
  // does not get here.
  State& s = GetState();
  if (request->error.empty()) {
    s.s_reviewInfo = request->reviewInfo;
  } else {
    // A failed request also drops information left by an earlier one.
    s.s_reviewInfo.reset();
  }
}

engine::Task<> AppStore::LaunchAndroidReview(engine::CancellationToken token) {
  // The same token is passed on, so one cancel ends the request as well as the launch.
  if (!GetState().s_reviewInfo) co_await InitAndroidReview(token);
  if (!GetState().s_reviewInfo) {
    OpenStore();
    co_return;
  }
  std::shared_ptr<engine::StoreReviewOperation> launch = Manager().LaunchReviewFlow(*GetState().s_reviewInfo);
  co_await engine::Until([launch] { return launch->done; }, token);
  GetState().s_reviewInfo.reset();  // the information serves one launch
  if (!launch->error.empty()) OpenStore();
}

}  // namespace ostrel
