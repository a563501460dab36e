/*
 * Gates, counts and answers the rating prompt. Show asks CanShow, adds to the saved count and
 * pushes the view; the view's three buttons all end in Answer, which may write the saved flag that
 * CanShow reads next time.
 */
#include "game/foundation/rating.h"

#include "engine/ui/button.h"
#include "framework/presentation/store/app_store.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/data_records.h"
#include "game/foundation/factory_prefab.h"
#include "sdk/remote_config.h"

namespace game {

VANTER_TYPE(game::Rating, "Game.Rating", engine::Behaviour);

namespace {
constexpr int kMaxShowings = 2;
}

bool RatingHelper::CanShow() {
  // The remote switch is on until the remote configuration says otherwise.
  return quenlo::RemoteConfig::CONFIG().ratingEnabled && !DataMaster::RatingDone().value() &&
         DataMaster::RatingShowCount().value() < kMaxShowings;
}

void RatingHelper::Show() {
  if (!CanShow()) return;
  // Counted as the prompt is offered, not when it is answered, so closing it uses up a showing
  // too. Counts 0 and 1 pass CanShow; 2 does not.
  DataMaster::RatingShowCount().value(DataMaster::RatingShowCount().value() + 1);
  engine::AssetReference view = FactoryPrefab::RatingView();
  if (view.RuntimeKeyIsValid()) ostrel::ViewHelper::PushAsync(view).Forget();
}

void Rating::Describe(engine::Fields<Rating>& fields) {
  fields.Add("_btnRateGood", &Rating::_btnRateGood)
      .Add("_btnRateBad", &Rating::_btnRateBad)
      .Add("_btnClose", &Rating::_btnClose);
}

void Rating::OnStart() {
  // Both rating buttons end the prompt for good, but just the good one opens the store's review.
  // Close records nothing, so the prompt may return while showings remain.
  if (engine::Button* good = _btnRateGood.Get()) good->onClick.AddListener(*this, [this] { Answer(true, true); });
  if (engine::Button* bad = _btnRateBad.Get()) bad->onClick.AddListener(*this, [this] { Answer(true, false); });
  if (engine::Button* close = _btnClose.Get()) close->onClick.AddListener(*this, [this] { Answer(false, false); });
  ostrel::AppStore::Init();  // the store's review flow is ready by the time the player answers
}

void Rating::Answer(bool done, bool review) {
  if (review) ostrel::AppStore::Review();
  if (done) DataMaster::RatingDone().value(true);
  if (auto* view = GetComponent<ostrel::View>()) view->Close();
}

}  // namespace game
