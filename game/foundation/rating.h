#pragma once
// The rating prompt: offered at most twice in the life of the saved data, never again once answered, and only
// while the remote switch allows it. Rating is the prompt view's component.

#include "framework/core/mono_cached.h"

namespace engine {
class Button;
}

namespace game {

class RatingHelper {
 public:
  static bool CanShow();
  /// Counts the showing and opens the view, without waiting for it.
  static void Show();
};

class Rating : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Rating>& fields);

 protected:
  void OnStart() override;

 private:
  /// `done` ends the prompt for good; `review` opens the store's review first.
  void Answer(bool done, bool review);
  engine::Ref<engine::Button> _btnRateGood;
  engine::Ref<engine::Button> _btnRateBad;
  engine::Ref<engine::Button> _btnClose;
};

}  // namespace game
