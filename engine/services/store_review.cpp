/*
 * Hands out operations that callers poll, and records each request, launch and store page. Both
 * flows use up one injected failure if there is any, then either go through Answer at once or wait
 * in `held` for AnswerHeld.
 */
#include "engine/services/store_review.h"

namespace engine {

namespace {
constexpr const char* kRequestError = "the review flow could not be requested";
constexpr const char* kLaunchError = "the review dialog could not be shown";
}  // namespace

std::shared_ptr<StoreReviewOperation> LocalStoreReview::RequestReviewFlow() {
  auto operation = std::make_shared<StoreReviewOperation>();
  ++requests;
  bool fails = requestFailures > 0;
  if (fails) --requestFailures;
  std::string error = fails ? kRequestError : "";
  // Failed requests are counted too: if the first fails, the second gets "review-2".
  if (!fails) operation->reviewInfo = "review-" + std::to_string(requests);
  if (holdAnswers) {
    // The token is already filled in while the operation is held, so callers must wait for `done`
    // before reading it.
    held.push_back(operation);
    operation->error = error;  // kept until answered; done stays false
  } else {
    Answer(*operation, error);
  }
  return operation;
}

std::shared_ptr<StoreReviewOperation> LocalStoreReview::LaunchReviewFlow(const std::string& reviewInfo) {
  auto operation = std::make_shared<StoreReviewOperation>();
  launches.push_back(reviewInfo);
  bool fails = launchFailures > 0;
  if (fails) --launchFailures;
  if (holdAnswers) {
    held.push_back(operation);
    operation->error = fails ? kLaunchError : "";
  } else {
    Answer(*operation, fails ? kLaunchError : "");
  }
  return operation;
}

bool LocalStoreReview::OpenStorePage(const std::string& address) {
  storePages.push_back(address);
  // Without an opener the page counts as opened.
  return opener ? opener(address) : true;
}

void LocalStoreReview::AnswerHeld(const std::string& error) {
  auto operations = std::move(held);
  held.clear();
  for (auto& operation : operations) {
    std::string kept = operation->error;
    // A given error replaces the one kept from an injected failure; an empty one leaves each
    // operation its own outcome.
    Answer(*operation, error.empty() ? kept : error);
  }
}

void LocalStoreReview::Answer(StoreReviewOperation& operation, std::string error) {
  // An error never goes out together with a token.
  if (!error.empty()) operation.reviewInfo.clear();
  operation.error = std::move(error);
  operation.done = true;
}

}  // namespace engine
