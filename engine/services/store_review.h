#pragma once
// The store's in-app review service: a request for the review flow, answered later with the flow's information
// or an error, and a launch of the rating dialog with that information, answered when the dialog has ended.
// Answers arrive on the main thread; callers poll the operation once a frame. The store page itself is opened
// through the service too, so a test can see it without starting a browser.
//
// LocalStoreReview is the local implementation: it answers each request at once, or holds it until the test
// answers, and pretends whatever failures a test sets. The desktop has no store dialog, so its launch succeeds
// without showing anything.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One request or launch: `done` once answered; `error` is empty on success.
struct StoreReviewOperation {
  bool done = false;
  std::string error;
  std::string reviewInfo;  ///< A request's answer: the token a launch needs.
};

class IStoreReview {
 public:
  virtual ~IStoreReview() = default;
  virtual std::shared_ptr<StoreReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<StoreReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) = 0;
  /// Opens the store's web page at `address` (http or https); false when it could not be opened.
  virtual bool OpenStorePage(const std::string& address) = 0;
};

class LocalStoreReview : public IStoreReview {
 public:
  /// `opener` opens web addresses; without one the store page is only recorded.
  explicit LocalStoreReview(std::function<bool(const std::string&)> opener = {}) : opener(std::move(opener)) {}

  std::shared_ptr<StoreReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<StoreReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override;
  bool OpenStorePage(const std::string& address) override;

  /// Answers every held operation (in order), with `error` when not empty.
  void AnswerHeld(const std::string& error = {});

  // What it pretends.
  bool holdAnswers = false;  ///< Leave operations unanswered until AnswerHeld.
  int requestFailures = 0;   ///< The next N requests answer with an error.
  int launchFailures = 0;    ///< The next N launches answer with an error.

  // What it was asked.
  int requests = 0;
  std::vector<std::string> launches;    ///< The review information of each launch.
  std::vector<std::string> storePages;  ///< Addresses opened.

 private:
  void Answer(StoreReviewOperation& operation, std::string error);
  std::function<bool(const std::string&)> opener;
  std::vector<std::shared_ptr<StoreReviewOperation>> held;
};

}  // namespace engine
