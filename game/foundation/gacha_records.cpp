/*
 * Registers the saved fast-mode record and the hatch settings asset. The close curve is authored
 * as plain vectors and turned into a usable curve on initialization, so readers get the prepared
 * curve instead of rebuilding it.
 */
#include "game/foundation/gacha_records.h"

namespace game {

VANTER_RECORD(game::DataGacha, "Game.DataGacha");
VANTER_TYPE(game::FactoryGacha, "Game.FactoryGacha", engine::Asset);

void DataGacha::Describe(engine::Fields<DataGacha>& f) {
  f.Add("_isFastMode", &DataGacha::_isFastMode);
}

void FactoryGacha::Describe(engine::Fields<FactoryGacha>& f) {
  f.Add("_timeBetweenAutoHatch", &FactoryGacha::_timeBetweenAutoHatch)
      .Add("_gachaCloseDuration", &FactoryGacha::_gachaCloseDuration)
      .Add("_gachaCloseCurve", &FactoryGacha::_gachaCloseCurve);
}

void FactoryGacha::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  BuildCloseCurve();
}

// Must run after each change to _gachaCloseCurve, otherwise GachaCloseCurve keeps returning the
// old shape.
void FactoryGacha::BuildCloseCurve() {
  std::vector<engine::Keyframe> keys;
  for (const glm::vec4& k : _gachaCloseCurve) keys.push_back({k.x, k.y, k.z, k.w});
  _closeCurve = engine::Curve(std::move(keys));
}

void FactoryGacha::SetEaseInBackCurve() {
  // At time 0.3 the value is -0.2, so the motion first backs away from its start before running on
  // to 1.
  _gachaCloseCurve = {{0, 0, 0, 0}, {0.3f, -0.2f, 0, 0}, {1, 1, 0, 0}};
  BuildCloseCurve();
}

float FactoryGacha::TimeBetweenAutoHatch() {
  return Instance()->_timeBetweenAutoHatch;
}

float FactoryGacha::GachaCloseDuration() {
  return Instance()->_gachaCloseDuration;
}

const engine::Curve& FactoryGacha::GachaCloseCurve() {
  return Instance()->_closeCurve;
}

}  // namespace game
