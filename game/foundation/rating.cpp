#include "game/foundation/rating.h"

#include "engine/ui/button.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/data_records.h"
#include "game/foundation/factory_prefab.h"

namespace game {

VANTER_TYPE(game::Rating, "Game.Rating", engine::Behaviour);

namespace {
constexpr int kMaxShowings = 2;
}

bool RatingHelper::CanShow() {
  // The remote switch is on by default; it is not read until the SDK publishes its remote configuration.
  return !DataMaster::RatingDone().value() && DataMaster::RatingShowCount().value() < kMaxShowings;
}

void RatingHelper::Show() {
  if (!CanShow()) return;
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
  if (engine::Button* good = _btnRateGood.Get()) good->onClick.AddListener(*this, [this] { Answer(true); });
  if (engine::Button* bad = _btnRateBad.Get()) bad->onClick.AddListener(*this, [this] { Answer(true); });
  if (engine::Button* close = _btnClose.Get()) close->onClick.AddListener(*this, [this] { Answer(false); });
}

void Rating::Answer(bool done) {
  if (done) DataMaster::RatingDone().value(true);
  if (auto* view = GetComponent<ostrel::View>()) view->Close();
}

}  // namespace game
