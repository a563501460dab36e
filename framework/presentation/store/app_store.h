#pragma once
// The store review prompt: asks the store's in-app review service (engine/services/store_review.h) for its
// rating dialog, and opens the store's page of the application when that is not possible. Init prepares the
// review information in the background; Review launches the dialog with it (requesting it first when there is
// none). The information serves one launch. A newer Init or Review cancels the running one silently.

#include <memory>
#include <optional>
#include <string>

#include "engine/services/store_review.h"
#include "engine/tasks/task.h"

namespace ostrel {

class AppStore {
 public:
  /// Installs the review service for the run (reset with the engine); the local one is made on first use.
  static void SetService(std::shared_ptr<engine::IStoreReview> service);

  static void Init();
  static void Review();
  /// Opens the store's page of the application (the page address of CFactory followed by the identifier).
  static void OpenStore();

  /// The information of the last successful request, until a launch uses it.
  static const std::optional<std::string>& s_reviewInfo();

 private:
  static engine::Task<> InitAndroidReview(engine::CancellationToken token);
  static engine::Task<> LaunchAndroidReview(engine::CancellationToken token);
};

}  // namespace ostrel
