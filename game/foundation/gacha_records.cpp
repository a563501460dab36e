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

void FactoryGacha::BuildCloseCurve() {
  std::vector<engine::Keyframe> keys;
  for (const glm::vec4& k : _gachaCloseCurve) keys.push_back({k.x, k.y, k.z, k.w});
  _closeCurve = engine::Curve(std::move(keys));
}

void FactoryGacha::SetEaseInBackCurve() {
  _gachaCloseCurve = {{0, 0, 0, 0}, {0.3f, -0.2f, 0, 0}, {1, 1, 0, 0}};
  BuildCloseCurve();
}

float FactoryGacha::TimeBetweenAutoHatch() {
  FactoryGacha* f = Instance();
  return f ? f->_timeBetweenAutoHatch : 1.0f;
}

float FactoryGacha::GachaCloseDuration() {
  FactoryGacha* f = Instance();
  return f ? f->_gachaCloseDuration : 0.3f;
}

const engine::Curve& FactoryGacha::GachaCloseCurve() {
  static const engine::Curve none;
  FactoryGacha* f = Instance();
  return f ? f->_closeCurve : none;
}

}  // namespace game
